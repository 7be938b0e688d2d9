#pragma once
#include <cstdint>
#include <functional>

#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "engine/task/Routine.h"
#include "ui/BaseWindow.h"

// The one window that ends a level. Shown with the boxed `true` it is the win banner: a short celebration that
// closes itself and then runs onHideCall (the rest of the win sequence). Shown without data (or `false`) it is
// the result panel: merges, player name, the won or failed group and the gold, with a video that multiplies
// the gold and the buttons next, retry and home. The gold is granted when the result panel hides, after the
// menu shows.
class Panel_Lose_Level : public BaseWindow {
    UI_WINDOW(Panel_Lose_Level)
    UI_RES_PATH("UITemplates/Lose/Panel_Lose_Level")
public:
    static constexpr const char* kAdPlacement = "levelWinMultipleGold";
    static constexpr float kWinFirstSeconds = 1.2f;
    static constexpr float kWinSecondSeconds = 0.8f;
    static constexpr float kBannerStaySeconds = 0.7f;
    static constexpr float kBannerShrinkSeconds = 0.4f;
    // A reward level pays the coins it collected plus this.
    static constexpr int kRewardLevelBase = 200;

    Panel_Lose_Level() = default;
    Panel_Lose_Level(const Panel_Lose_Level& other);

    // Set in the template (Find fills them from the object names).
    eng::Handle<eng::Node> safeArea;
    eng::Handle<eng::Node> winTran;
    eng::Handle<eng::Node> loseTran;
    eng::Handle<eng::Node> aheadTran;
    eng::Handle<eng::Node> winTranAhead;
    eng::Handle<eng::Node> ResultPanel;
    eng::Handle<eng::Node> loseTranAhead;
    eng::Handle<eng::Text> txt_score;
    eng::Handle<eng::Text> txt_Name;
    eng::Handle<eng::Text> rewardGoldTxt;
    eng::Handle<eng::Text> txt_ADMul;
    eng::Handle<eng::Button> doubleRewardBtn;
    eng::Handle<eng::Button> nextLevelBtn;
    eng::Handle<eng::Button> backHomeBtn;
    eng::Handle<eng::Button> retryPlayBtn;
    eng::Handle<eng::Node> OstrelGraphicUIWin;
    eng::Handle<eng::Node> OstrelGraphicOrvixWin;

    std::int32_t rewardGoldCoinCount = 0;
    std::function<void()> onHideCall;
    bool isShowAheadPanel = false;

    void Find();
    void SetHideCallBack(std::function<void()> callback) { onHideCall = std::move(callback); }
    void CloseSelf();
    // Multiplies the pending gold by the video multiplier (toward zero) and returns it.
    int GetRewardCoinNum();
    // Gold of a finished level: a reward level pays its collected coins + 200 when it counts coins; every
    // other level pays the won or lost amount.
    static int RewardFor(bool lost, bool rewardLevel, const int* collectedCoins, int winGold, int loseGold);

    void OnClickDoubleReward();
    void OnClickNext();
    void OnClickRetry();
    void OnClickHome();

    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.safeArea, s.winTran, s.loseTran, s.aheadTran, s.winTranAhead, s.ResultPanel, s.loseTranAhead,
                 s.txt_score, s.txt_Name, s.rewardGoldTxt, s.txt_ADMul, s.doubleRewardBtn, s.nextLevelBtn,
                 s.backHomeBtn, s.retryPlayBtn, s.OstrelGraphicUIWin, s.OstrelGraphicOrvixWin);
    }

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnAfterShow(const UIWindowContextDataPtr& data) override;
    void OnHide(const UIWindowContextDataPtr& data) override;
    void OnClickCollider(eng::Node* clicked) override;
    void OnAndroidBackDown() override {}

private:
    void InitPanel();
    void InitRewardCount();
    void Leave(bool showLevelEnter);
    eng::Routine BannerRoutine(int serial);

    bool choiceMade_ = false;
    int showSerial_ = 0;
};
