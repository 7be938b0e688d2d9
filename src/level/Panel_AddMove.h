#pragma once
#include <functional>
#include <vector>

#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "ui/BaseWindow.h"

// The continue offer of a level attempt, shown with UIWindowContextData("isAddMoveMode", flag): the limit ran
// out (add-moves mode, true) or a piece stayed above the dead line (dead-line mode, false). It shows what is
// still missing of the targets and offers 1000 gold, a rewarded video or closing. Paying continues the attempt
// with 10 more steps or 20 more seconds (and in dead-line mode clears the line); closing loses it. One choice
// per show: after a choice the buttons do nothing until the next show.
class Panel_AddMove : public BaseWindow {
    UI_WINDOW(Panel_AddMove)
    UI_RES_PATH("UITemplates/Level/Panel_AddMove")
public:
    static constexpr const char* kAdPlacement = "adBuyExtraStamin";
    static constexpr float kDeadLineTipScale = 0.6f;

    Panel_AddMove() = default;
    Panel_AddMove(const Panel_AddMove& other);

    // Set in the template.
    eng::Handle<eng::Node> targetItemParent;
    eng::Handle<eng::Node> tipImg;
    eng::Handle<eng::Text> dieLineModeTipTxt;

    // The revive action the level window sets before a dead-line offer.
    std::function<void()> onRewardDieMode;
    int buyConsumeGoldCount = 1000;
    bool isAddMoveMode = true;
    bool isClickClose = false;

    void SetPanelMode(bool addMoveMode) { isAddMoveMode = addMoveMode; }
    // Whether this show still takes a choice.
    bool AwaitsChoice() const { return !chosen_; }

    void OnClickClose();
    void OnClickBuyCoin();
    void OnClickRewardAd();
    void RewardToContinue();

    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.targetItemParent, s.tipImg, s.dieLineModeTipTxt, s.buyConsumeGoldCount);
    }

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnShow(const UIWindowContextDataPtr& showData) override;
    void OnClickCollider(eng::Node* clicked) override;

private:
    void DrawTargets();

    std::vector<eng::Handle<eng::Node>> icons_;
    bool chosen_ = false;
    // Counts the shows, so that a video answered after the window moved on pays nothing.
    int showSerial_ = 0;
};
