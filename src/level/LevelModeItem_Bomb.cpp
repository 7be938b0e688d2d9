/*
 * Plays a series of circle blasts at one point and hurts what they reach. SetData stores the
 * place, radii and count before Run; OnRun then starts BombBlast::Sequence, which launches each
 * blast without waiting for its end. Blasts therefore overlap in time, and both coroutines carry
 * the run index so that a step left over from an earlier run stops.
 */
#include "level/LevelModeItem_Bomb.h"

#include <algorithm>

#include "config/ConfigController.h"
#include "config/PlumoraSizeConfig.h"
#include "config/cfg/Records.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Node.h"
#include "engine/task/Task.h"
#include "engine/tween/Tweens.h"
#include "level/CommonEffect.h"
#include "level/Damage.h"
#include "level/IBomb.h"
#include "play/SimpleParticle.h"

namespace {

// EffectScale divides by this, so a missing config, a missing level-1 entry or a size not above 0
// gives 1 instead.
float LevelOneSize() {
    const PlumoraSizeConfig* sizes =
        (ConfigController::Instance() ? ConfigController::Instance()->GetPlumoraLevelSizeConfig() : nullptr);
    if (!sizes) return 1;
    auto it = sizes->plumoraSizeDic.find(1);
    return it != sizes->plumoraSizeDic.end() && it->second.size > 0 ? it->second.size : 1;
}

}  // namespace

struct BombBlast {
    static eng::Task<void> Run(eng::Handle<LevelModeItem_Bomb> self, int run, int index, bool last) {
        LevelModeItem_Bomb* item = self.Get();
        if (!item) co_return;
        const float r1 = eng::Random::Range(0.0f, LevelModeItem_Bomb::kDrift);
        const float r2 = eng::Random::Range(0.0f, LevelModeItem_Bomb::kDrift);
        // The drift grows with the index: blast 0 sits on the centre, blast 2 is moved by up to 2
        // * 38.4 = 76.8 on each axis.
        const eng::Vec3 shown{item->tempPos.x + r1 * index, item->tempPos.y + r2 * index, 0};
        eng::Handle<SimpleParticle> effect(PlaceCommonEffect(item->EffectName(), shown, item->node().GetParent()));
        // Blast 3 takes picture 0 again, 900 ms after blast 0 showed and 300 ms after its hit hid
        // the picture.
        eng::Node* picture =
            item->node().FindChild(eng::Format("img_Blast{0}", index % LevelModeItem_Bomb::kBlastPictures));
        eng::Handle<eng::Node> pic(picture);
        if (picture) {
            picture->SetPosition(shown);
            picture->SetActive(true);
            picture->SetLocalScale(0.2f);
            // The growth lasts as long as the wait before the hit, so the ring reaches full size
            // as the damage falls.
            eng::tween::Scale(pic, item->EffectScale(), LevelModeItem_Bomb::kHitDelayMs / 1000.0f);
        }
        co_await eng::Delay(LevelModeItem_Bomb::kHitDelayMs);
        item = self.Get();
        // Recycled meanwhile: the effect plays out, nothing is hurt.
        if (!item || !item->Running(run)) co_return;
        item->Hit();
        if (SimpleParticle* e = effect.Get(); e && e->node().ActiveInHierarchy())
            e->node().SetLocalScale(item->EffectScale());
        if (eng::Node* p = pic.Get()) p->SetActive(false);
        if (last) item->Recycle();
    }

    static eng::Task<void> Sequence(eng::Handle<LevelModeItem_Bomb> self, int run) {
        for (int i = 0;; ++i) {
            LevelModeItem_Bomb* item = self.Get();
            if (!item || i >= item->bombTime) co_return;
            // Not awaited: the gap is 300 ms and the hit comes after 600 ms, so blast 1 shows
            // before blast 0 has hit.
            Run(self, run, i, i == item->bombTime - 1).Forget();
            co_await eng::Delay(LevelModeItem_Bomb::kBlastGapMs);
            item = self.Get();
            if (!item || !item->Running(run)) co_return;
        }
    }
};

void LevelModeItem_Bomb::SetData(eng::Vec2 position, float radius_Local, float radius_World, int blasts) {
    tempPos = position;
    tempRadius_Local = radius_Local;
    tempRadius_World = radius_World;
    // A sequence without a blast would never recycle the item.
    bombTime = std::max(1, blasts);
}

void LevelModeItem_Bomb::OnRun() { BombBlast::Sequence(eng::Handle<LevelModeItem_Bomb>(this), runIndex()).Forget(); }

std::string LevelModeItem_Bomb::EffectName() const {
    if (!data()) return {};
    const std::string* name = data()->ParamsDic.Find(kParticleKey);
    return name ? *name : std::string();
}

// For example, a local radius of 200 and a level-1 size of 100 give 200 / 100 * 1.1 = 2.2.
float LevelModeItem_Bomb::EffectScale() const { return tempRadius_Local / LevelOneSize() * 1.1f; }

void LevelModeItem_Bomb::OnRecycle() {
    // A blast cut off by the recycle returns before hiding its picture, so all of them are hidden
    // here.
    for (int i = 0; i < kBlastPictures; ++i)
        if (eng::Node* p = node().FindChild(eng::Format("img_Blast{0}", i))) p->SetActive(false);
}

int LevelModeItem_Bomb::Hit() {
    int hits = 0;
    for (eng::Collider2D* c : eng::PhysicsWorld::Of(node()).OverlapCircleAll(tempPos, tempRadius_World)) {
        if (!c || !c->IsEnabled()) continue;
        IBomb* target = c->node().GetComponent<IBomb>();
        if (!target) continue;
        Damage& d = Damage::GetTempDamage();
        // Set again for each target, so a change made by an earlier Hurt does not carry over.
        d.SetValue(1, 100, GetNode());
        target->Hurt(d);
        ++hits;
    }
    return hits;
}
