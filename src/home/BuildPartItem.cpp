/*
 * Shows one part of a building picture and moves it from its start position to its place. PlayAnim
 * resets whatever the pooled object did before, picks the sprite and drawing order, then hands
 * over to one of three animations or places the part at once. Each animation builds a tween
 * sequence in currentSequence and then waits on a separate game-time delay, so the waits and the
 * tween lengths have to be changed together.
 */
#include "home/BuildPartItem.h"

#include "app/ZelmorDebug.h"
#include "engine/canvas/CanvasTweens.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "home/BuildResLoadHelper.h"
#include "home/BuildingTorvelItem.h"

void BuildPartItem::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }

// Stops tweens by node, by sequence and by image, because the fade runs on the image and not on
// the node.
void BuildPartItem::KillAnim() {
    eng::tween::KillTweensOf(eng::Handle<eng::Node>(GetNode()));
    currentSequence.Kill();
    if (eng::Image* img = partRender.Get()) eng::tween::KillTweensOf(eng::Handle<eng::Image>(img));
}

// partData and view are read only before the first co_await below; whatever an animation needs
// later has to come from the fields set here.
eng::Task<void> BuildPartItem::PlayAnim(BuildingTorvelItem* view, eng::RectTransform*,
                                        const BuildSinglePartData& partData, BuildPartItemAnimType kind, bool last,
                                        BuildPartAnimTriggerType triggerKind, eng::CancellationToken token) {
    buildingTorvelItem = eng::Handle<BuildingTorvelItem>(view);
    buildSinglePartData = partData;
    isLastOne = last;
    buildPartAnimTriggerType = triggerKind;
    KillAnim();
    targetAnchorpos = {partData.x, partData.y};

    BuildResLoadHelper* res = BuildResLoadHelper::Instance();
    const auto& atlas =
        triggerKind == BuildPartAnimTriggerType::InfoView ? res->viewBuildBGAtlas : res->currentBuildBGAtlas;
    std::shared_ptr<eng::Sprite> sprite = atlas ? atlas->GetSprite(partData.name) : nullptr;
    if (!sprite) ZelmorDebug::LogError("部件图是空的" + partData.name);
    if (eng::Image* img = partRender.Get()) {
        img->SetSprite(sprite);
        if (sprite) img->SetNativeSize();
        // Without a sprite the image is made fully transparent, and the animations keep that by
        // fading to alpha 0 instead of 1.
        img->SetColor({1, 1, 1, sprite ? 1.0f : 0.0f});
    }
    GetNode()->SetLocalScale(1);
    // Set before SortParts is called, so the sort can use the new value. With no view the base is
    // 3: layerOrderIndex 4 gives 7.
    sortingOrder = partData.layerOrderIndex + (view ? view->partStartOrderIndex : 3);
    if (view) view->SortParts();
    if (eng::RectTransform* r = selfRect.Get()) r->SetAnchoredPosition(partData.startAnchorPos);

    // A first display shows the part already in place, whatever animation its group asks for.
    if (triggerKind == BuildPartAnimTriggerType::InitStart) kind = BuildPartItemAnimType::None;
    switch (kind) {
        case BuildPartItemAnimType::None:
            if (eng::RectTransform* r = selfRect.Get()) r->SetAnchoredPosition(targetAnchorpos);
            co_return;
        case BuildPartItemAnimType::group:
            co_await GropuAnim(token);
            co_return;
        case BuildPartItemAnimType::single:
            co_await SingleAnim(token);
            co_return;
        case BuildPartItemAnimType::chair:
            co_await ChairAnim(token);
            co_return;
        default:
            co_return;
    }
}

void BuildPartItem::StartGroupSequence() {
    eng::Handle<BuildPartItem> self(this);
    currentSequence = eng::tween::NewSequence();
    currentSequence.Append(eng::tween::AnchorPos(selfRect, targetAnchorpos, 0.5f));
    if (eng::Image* img = partRender.Get()) {
        const float alpha = img->GetSprite() ? 1.0f : 0.0f;
        img->SetColor({1, 1, 1, 0});
        currentSequence.Join(eng::tween::Fade(eng::Handle<eng::Graphic>(img), alpha, 0.2f));
    }
    currentSequence.SetTarget(eng::Handle<eng::Node>(GetNode()));
}

eng::Task<void> BuildPartItem::GropuAnim(eng::CancellationToken token) {
    StartGroupSequence();
    if (isLastOne) {
        // The move takes 0.5 s, so the last part reports its arrival 0.2 s after landing. The
        // other parts return after 0.2 s, while still moving, so a caller awaiting them in turn
        // gets an overlapping row.
        co_await eng::Delay(700, eng::DelayType::GameTime, token);
        co_await OnArriveTargetPos(token);
    } else {
        co_await eng::Delay(200, eng::DelayType::GameTime, token);
    }
}

eng::Task<void> BuildPartItem::ChairAnim(eng::CancellationToken token) {
    StartGroupSequence();
    // Parts other than the last return as soon as their tween has started, with no stagger between
    // them.
    if (isLastOne) {
        co_await eng::Delay(700, eng::DelayType::GameTime, token);
        co_await OnArriveTargetPos(token);
    }
}

eng::Task<void> BuildPartItem::SingleAnim(eng::CancellationToken token) {
    eng::Handle<eng::Node> node(GetNode());
    currentSequence = eng::tween::NewSequence();
    currentSequence.Append(eng::tween::AnchorPos(selfRect, targetAnchorpos, 0.5f));
    if (eng::Image* img = partRender.Get()) {
        const float alpha = img->GetSprite() ? 1.0f : 0.0f;
        img->SetColor({1, 1, 1, 0});
        currentSequence.Join(eng::tween::Fade(eng::Handle<eng::Graphic>(img), alpha, 0.5f));
    }
    // The squash as it lands, the bounce up and the settle.
    currentSequence.Insert(0.45f, eng::tween::Scale(node, eng::Vec3{1.03f, 0.98f, 1}, 0.05f));
    // Timeline: move 0 to 0.5 s with the squash in its last 0.05 s, rise of 20 units until 0.65 s,
    // settle until 1.0 s. The 1000 ms delay below matches that total.
    currentSequence.Append(eng::tween::Scale(node, eng::Vec3{1, 1, 1}, 0.15f));
    currentSequence.Join(eng::tween::AnchorPos(selfRect, targetAnchorpos + eng::Vec2{0, 20}, 0.15f));
    currentSequence.Append(eng::tween::AnchorPos(selfRect, targetAnchorpos, 0.35f));
    currentSequence.SetTarget(node);
    co_await eng::Delay(1000, eng::DelayType::GameTime, token);
    co_await OnArriveTargetPos(token);
}
