/*
 * Shows the star count, updated by the player record's change event, and flies stars from the
 * counter's icon to a target. FlyAnim_Line fans pooled images out around the icon and queues them
 * in starAnims, then sends them off one after another. Each arrival returns its image to the pool,
 * and the last one reports completion.
 */
#include "player/StarShower.h"

#include <string>

#include "app/SoundManager.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "player/PlayerSave_PlayerDataManager.h"

namespace {

float WidthOf(const eng::Component* c) {
    // A missing component or rect yields 0, which callers take as "width unknown" and answer with
    // a scale of 1.
    auto* rect = c ? c->GetNode()->GetComponent<eng::RectTransform>() : nullptr;
    return rect ? rect->GetWidth() : 0.0f;
}

}  // namespace

void StarShower::Start() {
    if (PlayerSave_PlayerDataManager* player = PlayerSave_PlayerDataManager::Instance())
        starSubscription_ = player->onStarValueChange.Subscribe([this] { RefreshShow(); });
    pop.curve = ScalePopAnim::DesignerCurve("overshoot");
    pop.minScale = 1;
    RefreshShow();
    if (StarImg) starImgPool = std::make_unique<GObjPool<eng::Image>>(GetNode(), StarImg.Get(), 0);
}

void StarShower::RefreshShow() {
    if (!GetNode()->ActiveSelf() || !txt_StarNum) return;
    if (PlayerSave_PlayerDataManager* player = PlayerSave_PlayerDataManager::Instance())
        txt_StarNum->SetText(std::to_string(player->star()));
}

void StarShower::DoScaleAnime() {
    if (!pop.Play(*this)) return;
    if (const auto* sounds = TabrelConfigController::Instance()->GetSoundConfig())
        SoundManager::Instance()->PlaySound2D(sounds->GetStar());
}

eng::Vec3 StarShower::GetGoldImgPos() const {
    return StarImg ? StarImg->GetNode()->GetPosition() : GetNode()->GetPosition();
}

eng::Task<void> StarShower::FlyAnim_Line(int starCount, eng::Image* EndPosImg, std::function<void()> onComplete) {
    // The component and the target may be destroyed during the waits below, so after the first one
    // both are reached through handles only.
    eng::Handle<StarShower> self(this);
    eng::Handle<eng::Image> target(EndPosImg);
    // Read once: all stars aim at where the target stood at the call, even if it moves meanwhile.
    eng::Vec3 end = EndPosImg ? EndPosImg->GetNode()->GetPosition() : GetGoldImgPos();
    // Covers a flight requested before Start has built the pool.
    if (!starImgPool && StarImg) starImgPool = std::make_unique<GObjPool<eng::Image>>(GetNode(), StarImg.Get(), 0);
    for (int i = 0; i < starCount && starImgPool; ++i) {
        eng::Image* star = starImgPool->GetObj();
        if (!star) break;
        starAnims.emplace_back(star);
        eng::Vec3 icon = GetGoldImgPos();
        star->GetNode()->SetPosition(icon);
        float starWidth = WidthOf(star);
        // Matches the star's drawn width to the icon: an icon 60 wide and a star 120 wide give
        // 0.5.
        star->GetNode()->SetLocalScale(starWidth > 0 ? WidthOf(StarImg.Get()) / starWidth : 1.0f);
        eng::tween::Move(
            eng::Handle<eng::Node>(star->GetNode()),
            {icon.x + kFanStep * static_cast<float>(i), icon.y + kFanStep - kFanDrop * static_cast<float>(i), icon.z},
            0.2f);
    }
    // Lets the 0.2 s fan-out finish before the first star leaves.
    co_await eng::Delay(200);
    while (self && !self->starAnims.empty()) {
        eng::Handle<eng::Image> star = self->starAnims.front();
        self->starAnims.pop_front();
        // Tested after the pop, so it is true for the star that empties the queue.
        bool last = self->starAnims.empty();
        if (eng::Image* s = star.Get()) {
            float starWidth = WidthOf(s);
            // Grows towards the target's width: 90 against a star of 60 gives 1.5.
            float grow = starWidth > 0 && target ? WidthOf(target.Get()) / starWidth : 1.0f;
            eng::Handle<eng::Node> node(s->GetNode());
            s->GetNode()->SetLocalScale(1.0f);
            eng::tween::Scale(node, grow, 0.6f);
            eng::tween::Move(node, end, 0.7f).OnComplete([self, star, last, onComplete] {
                // Recycling needs the component, its pool and the image to exist still; onComplete
                // below does not depend on them.
                if (StarShower* me = self.Get(); me && me->starImgPool && star) me->starImgPool->RecycleObj(star.Get());
                if (last && onComplete) onComplete();
            });
        }
        if (!self->starAnims.empty()) co_await eng::Delay(200);
    }
    // Spans the last star's 0.7 s move, so an awaiting caller resumes at about its arrival.
    co_await eng::Delay(700);
}

void StarShower::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }
