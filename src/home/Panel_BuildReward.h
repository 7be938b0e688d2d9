#pragma once
#include <functional>
#include <memory>

#include "app/GObjPool.h"
#include "engine/anim/Animator.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/task/Task.h"
#include "home/BuildRewardShowItem.h"
#include "ui/BaseWindow.h"

// Shown by the task window when the current building is finished: a treasure box opens, the entries of the
// building's reward spread out of it and float, a tap sends them flying home, and the last one's landing
// closes the window, which starts the replay of the finished building behind home. The reward itself is
// granted by the building model at completion; this window only shows it.
class Panel_BuildReward : public BaseWindow {
    UI_WINDOW(Panel_BuildReward)
    UI_RES_PATH("UITemplates/Panel_BuildReward/Panel_BuildReward")
public:
    static constexpr const char* kStartState = "BuildRewardGift_Start";
    static constexpr const char* kEndState = "BuildRewardGift_End2";
    static constexpr int kOpenHalfMs = 750;
    static constexpr int kSettleMs = 500;
    static constexpr int kTipMs = 100;
    static constexpr float kSpread = 700;  // canvas units between the outer entries
    static constexpr float kDrop = 200;    // canvas units the outer entries sink
    static constexpr float kSpreadTime = 0.4f;

    Panel_BuildReward() = default;
    Panel_BuildReward(const Panel_BuildReward& other) : BaseWindow(other) {}

    eng::Handle<eng::Button> clickMaskBtn;
    eng::Handle<eng::Node> rewardItemTran, treasureOpenTran, panelTran;
    eng::Handle<eng::Text> tipTxt, goldNumTxt;
    eng::Handle<BuildRewardShowItem> showItemGo;
    eng::Handle<eng::Animator> BuildRewardAnim;
    std::unique_ptr<GObjPool<BuildRewardShowItem>> rewardShowItemPools;
    std::function<void()> onPanelClose;
    // Entries laid out by the last OnReward (tests, screenshots).
    std::vector<eng::Handle<BuildRewardShowItem>> shownItems;

    // Where entry c of n (1-based) settles, relative to the box's mouth.
    static eng::Vec2 EntryOffset(int c, int n);

    void RefreshPanel();
    eng::Task<void> PlayBoxStartAnim();
    void OnReward();
    eng::Task<void> PlayBoxEndAnim();
    void OnClickMaskBtn();
    void OnRewardPanelHide();
    void Find();

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnAfterShow(const UIWindowContextDataPtr& showData) override;
    void OnAfterHide(const UIWindowContextDataPtr& hideData) override;
};
