#pragma once
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/task/Task.h"
#include "home/PanelWelcomeData.h"
#include "play/EffectSwitches.h"
#include "player/PlayerHomeHooks.h"
#include "ui/BaseWindow.h"

namespace eng {
class Button;
class Node;
class RectTransform;
class Text;
class Toggle;
}  // namespace eng
class AreaButton;
class AvatarLoader;
class ChildPanel_Shop;
class ChildPanel_Build;
class GRadioButton;
class GSwitcher;

// The home screen, from which every mode starts: the player card (avatar, name, level), the best score,
// the big classic / level / duel buttons, the side buttons (check-in, month card, picture set, leaderboards,
// settings) and the Shop / Welcome / Build tabs. Where a button leads is wired in HomeEntries; the gold and
// star counters sit in "trans_Counters". Each show queues the one-time rating request and, unless the
// building guide is pending, starts the popup queue 500 ms later while home is still the top window.
class Panel_Welcome : public BaseWindow {
    UI_WINDOW(Panel_Welcome)
    UI_RES_PATH("UITemplates/Welcome/Panel_Welcome")
public:
    // The queue starts this long after a show (ms), and the focus wait checks every this many frames.
    static constexpr int kQueueDelayMs = 500;
    static constexpr int kFocusCheckFrames = 5;
    // Screen animations: how far the edge groups slide (canvas units) and for how long.
    static constexpr float kSlide = 1000;
    static constexpr float kSlideTime = 0.3f;

    // The home toggles' names for the one pair of effect switches the particle manager follows.
    static inline bool& 合成特效 = EffectSwitches::mergeEffects;
    static inline bool& 曲线特效 = EffectSwitches::curveEffects;
    static inline eng::Event<>& onValueChange = EffectSwitches::onValueChange;

    Panel_Welcome() = default;
    // A copy is a new window: its parts are bound again when it is initialised.
    Panel_Welcome(const Panel_Welcome& other) : BaseWindow(other) {}

    // Parts, bound by name at creation.
    eng::Handle<GRadioButton> radioBtn_Welcome, radioBtn_Shop, radioBtn_Build;
    eng::Handle<eng::Node> bg_Top_Wel, bg_Top_Shop;
    eng::Handle<eng::Button> btn_Start, btn_Level, btn_Online, btn_VIPshop, btn_Continue;
    eng::Handle<GSwitcher> btn_Online_Switcher;
    eng::Handle<eng::Text> txt_highest, bestScoreText, txt_passLvl, txt_Name;
    eng::Handle<AvatarLoader> avatar_Loader;
    eng::Handle<eng::Node> LogoObj, LogoObj_EN, LogoObj_KR;
    eng::Handle<eng::RectTransform> safeArea;
    eng::Handle<eng::Node> clickMask;
    // Where the currency counters go (the gold counter and starShower with its home parent).
    eng::Handle<eng::Node> trans_Counters, starShowerParent;
    eng::Handle<eng::RectTransform> TopTran, LeftTran, RightTran, BottomTran, BottomTran2;
    eng::Handle<eng::Toggle> _合成特效, _曲线特效;
    eng::Handle<ChildPanel_Shop> childPanel_Shop;
    // The building's button (the guide and the building windows point at and animate it) and the Build tab page.
    eng::Handle<AreaButton> areaButton, areaButton_Area;
    // The home window's area button; null while there is no home window.
    static AreaButton* HomeAreaButton();
    eng::Handle<ChildPanel_Build> childPanel_Build;

    // The classic game at once (a snapshot without pieces is forgotten first); the start button goes
    // through StartGame's loading screen instead.
    void StartClassicGame();
    // From now on a classic game left for home shows this window. Harmless to call again.
    static void ListenForExitToHome();
    void OnClickBtnStart();
    eng::Task<void> StartGame();
    // A tap on the button, through the window's name dispatch and click gate.
    void ClickBtn_Level();
    void ClickBtn_Online();
    eng::Task<void> PlayOutScreenAnim();
    eng::Task<void> PlayInScreenAnim();
    bool CheckSelfIsTopPanel();
    // Selects the Shop tab and scrolls its normal page to the group.
    void GoShopPanel(ShopFocus shopFocus);
    // The duel button's look from the saved duel switch.
    void Refresh();
    void UpdatePassLvl();
    void OnGetServerParam();

    // Counts the focus checks that reached OnFocus (tests).
    int focusCount = 0;

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnBeforeShow(const UIWindowContextDataPtr& showData) override;
    void OnAfterShow(const UIWindowContextDataPtr& showData) override;
    void OnAfterHide(const UIWindowContextDataPtr& hideData) override;
    void OnClickCollider(eng::Node* clicked) override;
    void OnRefreshLanguage() override;

private:
    void Bind();
    void InitTabs();
    void InitShopTab();
    // The Welcome tab's own parts (the logo, the mode buttons and the side buttons) on or off.
    void ShowWelcomePage(bool on);
    void InitShowOnFocus(std::optional<PanelWelcomeData> data);
    void OnFocus(std::optional<PanelWelcomeData> data);
    void OnClickOnline();
    void RefreshPlayerCard();
    static eng::Task<void> FocusWait(eng::Handle<Panel_Welcome> self, std::optional<PanelWelcomeData> data);
    static eng::Task<void> QueueStart(eng::Handle<Panel_Welcome> self, int showSerial);
    static eng::Task<void> Slide(eng::Handle<Panel_Welcome> self, bool out);

    eng::Subscription m_passLvlToken, m_serverParamToken, m_goldToken;
    int m_showSerial = 0;
};
