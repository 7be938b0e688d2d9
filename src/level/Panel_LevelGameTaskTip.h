#pragma once
#include <functional>
#include <vector>

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "engine/task/Routine.h"
#include "ui/BaseWindow.h"

// The banner over the level game at every start: the level's number and targets, which after a moment fly
// along curves into their places in the game's target bar; the last landing lets the game begin
// (OnCompleteAnim), then the banner fades out, hides and hands over to the level guide. The level game shows
// it and sets OnCompleteAnim right after. Main thread; the flights run on real time.
class Panel_LevelGameTaskTip : public BaseWindow {
    UI_WINDOW(Panel_LevelGameTaskTip)
    UI_RES_PATH("UITemplates/MainGame/Panel_LevelGameTaskTip")
public:
    static constexpr float kWaitSeconds = 1.3f;  // the banner's stay before its icons fly
    static constexpr float kFlySeconds = 0.8f;   // an icon's flight, and the fade after it
    static constexpr float kIconPopScale = 1.3f;

    Panel_LevelGameTaskTip() = default;
    Panel_LevelGameTaskTip(const Panel_LevelGameTaskTip& other);

    eng::Handle<eng::Node> bg;
    eng::Handle<eng::Node> targetItemParent;
    // Outside the fading mask: parent of the cells while they fly.
    eng::Handle<eng::Node> NoMask;
    eng::Handle<eng::Node> targetItem;
    eng::Handle<eng::Text> titleTxt;
    eng::Handle<eng::CanvasGroup> mask;
    // The cells of this show, in target order.
    std::vector<eng::Handle<eng::Node>> targetslist;
    // Run when the last icon has landed.
    std::function<void()> OnCompleteAnim;

    // One icon's flight along a curve to `end` (world), `flySpeed` seconds of real time.
    eng::Routine FlyUpAnim(eng::Handle<eng::Node> tran, eng::Vec3 end, eng::Vec3 crossDir,
                           std::function<void()> OnComplete, std::function<void()> OnUpdate, float flySpeed);

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnAfterShow(const UIWindowContextDataPtr& showData) override;
    void OnAfterHide(const UIWindowContextDataPtr& hideData) override;
    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.bg, s.targetItemParent, s.NoMask, s.targetItem, s.titleTxt, s.mask);
    }

private:
    void InitPanel();
    void InitTargets();
    void ClearTargets();
    eng::Routine ShowSequence(int show);
    void Landed();

    int show_ = 0;  // this show; flights and fades of an earlier one do nothing
};
