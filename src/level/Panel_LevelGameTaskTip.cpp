/*
 * Shows the level's targets as a banner, flies their icons to the target bar and then lets the
 * game begin. InitPanel resets the visuals and builds the icons, and ShowSequence waits, starts
 * one FlyUpAnim per icon that has a slot, and hides the panel. The last of these flights calls
 * Landed, which fires OnCompleteAnim. show_ changes on show and on hide, and the routines compare
 * it with the number they began with, so those of an earlier show stop without effect.
 */
#include "level/Panel_LevelGameTaskTip.h"

#include <string>

#include "app/ZelmorDebug.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasTweens.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Format.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tweens.h"
#include "level/Cloud_Level.h"
#include "level/LevelGuideManager.h"
#include "level/Panel_MainGame_Level.h"
#include "level/TargetItem.h"
#include "play/BezierParticleContainer.h"
#include "play/SimpleBezier.h"
#include "player/GlobalDataManager.h"
#include "ui/LocalizationMgr.h"
#include "ui/UIAnimationHelper.h"

// The callback, the icons and the show number are not in Fields, so a copy starts with none of
// them.
Panel_LevelGameTaskTip::Panel_LevelGameTaskTip(const Panel_LevelGameTaskTip& other) : BaseWindow(other) {
    eng::CopyFields(*this, other);
}

void Panel_LevelGameTaskTip::RemapReferences(const eng::CloneMap& map) {
    BaseWindow::RemapReferences(map);
    eng::RemapFields(*this, map);
}

void Panel_LevelGameTaskTip::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Normal;
    property.bgMaskMode = UIWindowBgMaskMode::None;
}

void Panel_LevelGameTaskTip::OnInit() {
    BaseWindow::OnInit();
    if (eng::Node* cell = targetItem.Get()) cell->SetActive(false);
}

void Panel_LevelGameTaskTip::OnAfterShow(const UIWindowContextDataPtr&) {
    // Raised before InitPanel, because the sequence started there takes this number as its own.
    ++show_;
    InitPanel();
}

void Panel_LevelGameTaskTip::OnAfterHide(const UIWindowContextDataPtr&) {
    // Hidden early (the player left the level): nothing of this show lands any more.
    ++show_;
    // Dropped so that a banner hidden early does not start the game later. After a normal run
    // Landed has already emptied it.
    OnCompleteAnim = nullptr;
}

void Panel_LevelGameTaskTip::InitPanel() {
    if (titleTxt)
        titleTxt->SetText(
            eng::Format("{0} {1}", LocalizationMgr::GetString("Level"), GlobalDataManager::Instance()->curCheckPoint));
    if (eng::CanvasGroup* group = mask.Get()) {
        // A fade left from an earlier show would go on pulling the alpha down, so it is stopped
        // before the mask is made opaque.
        eng::tween::KillTweensOf(group);
        group->alpha = 1;
    }
    UIAnimationHelper::PopIn(GetNode()->DeepFind("tra_animation"));
    if (eng::Node* free = NoMask.Get()) {
        free->SetLocalScale(0);
        eng::tween::Scale(NoMask, 1, UIAnimationHelper::kPopInTime);
    }
    InitTargets();
}

// Works through the handles in the list, so it also removes icons that a flight has moved under
// NoMask.
void Panel_LevelGameTaskTip::ClearTargets() {
    for (auto& cell : targetslist)
        if (cell) {
            ReleaseTargetItem(cell.Get());
            eng::Node::Destroy(cell.Get());
        }
    targetslist.clear();
}

void Panel_LevelGameTaskTip::InitTargets() {
    ClearTargets();
    Panel_MainGame_Level* game = GlobalDataManager::mainGameLevel();
    Cloud_Level* cloud = game ? game->cloud.Get() : nullptr;
    eng::Node* parent = targetItemParent.Get();
    eng::Node* cellTemplate = targetItem.Get();
    // When something is missing the list stays empty, but the sequence below still runs and lets
    // the game begin.
    if (cloud && parent && cellTemplate) {
        const int n = static_cast<int>(cloud->currentTargetData.size());
        for (int i = 0; i < n; ++i) {
            // The order of the entries matters: ShowSequence uses the same index to find an icon's
            // slot in the target bar.
            const TargetEntry& entry = cloud->currentTargetData[static_cast<std::size_t>(i)];
            eng::Node* cell = eng::Node::Instantiate(cellTemplate, parent);
            cell->SetName("tipItem_" + std::to_string(i));
            cell->SetActive(true);
            const eng::Vec2 pos = Cloud_Level::TargetIconPos(i + 1, n);
            if (auto* rect = cell->GetComponent<eng::RectTransform>())
                rect->SetAnchoredPosition({pos.x * 3, pos.y * 2.4f});
            ShowTargetItem(cell, entry.data.targetSetting, entry.data.targetSetting.TargetCount);
            targetslist.emplace_back(cell);
        }
    }
    StartRoutine(ShowSequence(show_));
}

// Takes the show number by value and compares it after the waits, since the panel can be hidden or
// shown again in between.
eng::Routine Panel_LevelGameTaskTip::ShowSequence(int show) {
    co_yield eng::WaitForSeconds{kWaitSeconds};
    if (show != show_) co_return;
    // Brings the layout up to date before the slot positions are read as flight ends.
    eng::Canvas::ForceUpdateCanvases();
    Panel_MainGame_Level* game = GlobalDataManager::mainGameLevel();
    eng::Handle<Panel_LevelGameTaskTip> self(this);
    std::size_t flying = 0;
    std::size_t last = 0;
    // A first pass finds the last icon that can fly, so that one landing reports the end. With
    // three targets and no slot for the third, flying is 2 and last is 1, and the second icon
    // carries the callback.
    for (std::size_t i = 0; i < targetslist.size(); ++i)
        if (targetslist[i] && game && game->TargetBarIcon(i)) last = i, ++flying;
    for (std::size_t i = 0; flying > 0 && i < targetslist.size(); ++i) {
        eng::Node* cell = targetslist[i].Get();
        eng::Node* slot = game ? game->TargetBarIcon(i) : nullptr;
        if (!cell || !slot) continue;
        std::function<void()> landed;
        // The flights share one duration, so a single callback stands for the whole group.
        if (i == last)
            landed = [self, show] {
                if (Panel_LevelGameTaskTip* me = self.Get(); me && me->show_ == show) me->Landed();
            };
        StartRoutine(FlyUpAnim(eng::Handle<eng::Node>(cell), slot->GetPosition(), {0, 0, 1}, std::move(landed), nullptr,
                               kFlySeconds));
        eng::Handle<eng::Node> h(cell);
        // Grows for 40 percent of the flight and shrinks back for the other 60, so the icon
        // arrives at its normal size.
        auto grow = eng::tween::NewSequence();
        grow.Append(eng::tween::Scale(h, kIconPopScale, kFlySeconds * 0.4f))
            .Append(eng::tween::Scale(h, 1, kFlySeconds * 0.6f));
    }
    if (mask) eng::tween::Fade(mask, 0, kFlySeconds);
    // The flights run as routines of their own, so this waits out their duration instead of
    // waiting for them.
    co_yield eng::WaitForSeconds{kFlySeconds};
    // A landing takes the frame after its time; give it that before the banner goes.
    co_yield nullptr;
    // The panel may have been hidden during the flight; then neither Hide nor the guide may
    // follow.
    if (show != show_) co_return;
    // Without targets no landing lets the game begin, so the fade's end does.
    if (flying == 0) Landed();
    // Comes after the landing, because OnAfterHide clears OnCompleteAnim and the game would not be
    // told to begin.
    Hide();
    LevelGuideManager::Instance()->StartLevelGuide(cfg::GuideShowType::EndTaskTip);
}

// The callback is moved out and the member emptied before the call. A second landing then does
// nothing, and the callback may hide the panel or set a new one without destroying the function
// that is running.
void Panel_LevelGameTaskTip::Landed() {
    std::function<void()> done = std::move(OnCompleteAnim);
    OnCompleteAnim = nullptr;
    if (done) done();
}

// Moves one icon along a curve to the given end. flySpeed is a duration in seconds, not a speed.
// The arguments are taken by value because the routine outlives the call that starts it.
eng::Routine Panel_LevelGameTaskTip::FlyUpAnim(eng::Handle<eng::Node> tran, eng::Vec3 end, eng::Vec3 crossDir,
                                               std::function<void()> OnComplete, std::function<void()> OnUpdate,
                                               float flySpeed) {
    ZelmorDebug::LogWarning("执行飞行动画");
    const int show = show_;
    // The parent changes before the start point is read, and the icon keeps its place on screen.
    if (eng::Node* icon = tran.Get(); icon && NoMask) icon->SetParent(NoMask.Get(), true);
    // With the icon already gone the routine still runs its time and calls OnComplete, so the
    // start of the game does not depend on it.
    const eng::Vec3 p0 = tran ? tran->GetPosition() : end;
    const eng::Vec3 d{end.x - p0.x, end.y - p0.y, end.z - p0.z};
    // The cross product of the path and crossDir gives a sideways direction as long as the path
    // when the two are perpendicular. For a path of (0, 3, 0) and crossDir (0, 0, 1) it is (3, 0,
    // 0).
    const eng::Vec3 bend{d.y * crossDir.z - d.z * crossDir.y, d.z * crossDir.x - d.x * crossDir.z,
                         d.x * crossDir.y - d.y * crossDir.x};
    // The control point lies a third of the way along, pushed aside by a fifth of the path's
    // length: in the same example at (0.6, 1, 0) from the start.
    const eng::Vec3 p1{p0.x + d.x / 3 + bend.x * 0.2f, p0.y + d.y / 3 + bend.y * 0.2f, p0.z + d.z / 3 + bend.z * 0.2f};
    const double start = eng::Time::realtimeSinceStartup();
    while (true) {
        // Leaves without OnComplete, so a flight from an earlier show cannot report a landing.
        if (show != show_) co_return;
        const float elapsed = static_cast<float>(eng::Time::realtimeSinceStartup() - start);
        if (elapsed > flySpeed) {
            if (OnComplete) OnComplete();
            co_return;
        }
        // The check above has already ended longer times, so t does not exceed 1.
        const float t = elapsed / flySpeed;
        if (eng::Node* n = tran.Get())
            n->SetPosition(SimpleBezier::Beziers({p0, p1, end}, BezierParticleContainer::CurveParameter(t)));
        if (OnUpdate) OnUpdate();
        co_yield nullptr;
    }
}
