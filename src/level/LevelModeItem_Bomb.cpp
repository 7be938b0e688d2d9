#include "level/LevelModeItem_Bomb.h"

#include <algorithm>

#include "config/ConfigController.h"
#include "config/PlumoraSizeConfig.h"
#include "engine/core/Format.h"
#include "engine/canvas/Image.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Node.h"
#include "engine/task/Task.h"
#include "engine/tween/Tweens.h"
#include "level/Damage.h"
#include "level/IBomb.h"

namespace {

float LevelOneSize() {
    const PlumoraSizeConfig* sizes = (ConfigController::Instance() ? ConfigController::Instance()->GetPlumoraLevelSizeConfig() : nullptr);
    if (!sizes) return 1;
    auto it = sizes->plumoraSizeDic.find(1);
    return it != sizes->plumoraSizeDic.end() && it->second.size > 0 ? it->second.size : 1;
}

}  // namespace

struct BombBlast {
    static eng::Task<void> Run(eng::Handle<LevelModeItem_Bomb> self, int index, bool last) {
        LevelModeItem_Bomb* item = self.Get();
        if (!item) co_return;
        eng::Node* picture = item->node().FindChild(eng::Format("img_Blast{0}", index % LevelModeItem_Bomb::kBlastPictures));
        eng::Handle<eng::Node> pic(picture);
        if (picture) {
            const float r1 = eng::Random::Range(0.0f, LevelModeItem_Bomb::kDrift);
            const float r2 = eng::Random::Range(0.0f, LevelModeItem_Bomb::kDrift);
            picture->SetPosition({item->tempPos.x + r1 * index, item->tempPos.y + r2 * index, 0});
            picture->SetActive(true);
            picture->SetLocalScale(0.2f);
            const float scale = item->tempRadius_Local / LevelOneSize() * 1.1f;
            eng::tween::Scale(pic, scale, LevelModeItem_Bomb::kHitDelayMs / 1000.0f);
            if (auto* img = picture->GetComponent<eng::Image>()) {
                eng::Color c = img->GetColor();
                c.a = 0.85f;
                img->SetColor(c);
            }
        }
        co_await eng::Delay(LevelModeItem_Bomb::kHitDelayMs);
        item = self.Get();
        if (!item || !item->isRun()) co_return;
        const int hits = item->Hit();
        if (eng::Node* p = pic.Get()) p->SetActive(false);
        if (LevelModeItem_Bomb::onBlastHit) LevelModeItem_Bomb::onBlastHit(item, hits);
        if (last) item->Recycle();
    }

    static eng::Task<void> Sequence(eng::Handle<LevelModeItem_Bomb> self) {
        for (int i = 0;; ++i) {
            LevelModeItem_Bomb* item = self.Get();
            if (!item || i >= item->bombTime) co_return;
            Run(self, i, i == item->bombTime - 1).Forget();
            co_await eng::Delay(LevelModeItem_Bomb::kBlastGapMs);
            item = self.Get();
            if (!item || !item->isRun()) co_return;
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

void LevelModeItem_Bomb::OnRun() { BombBlast::Sequence(eng::Handle<LevelModeItem_Bomb>(this)).Forget(); }

void LevelModeItem_Bomb::OnRecycle() {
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
        d.SetValue(1, 100, GetNode());
        target->Hurt(d);
        ++hits;
    }
    return hits;
}
