/*
 * Drives the home screen and hands the player on to other windows. OnInit binds the controls,
 * wires the tabs and subscribes to events. Each show then runs OnBeforeShow, which refreshes the
 * texts, starts a wait for the window to be on top (OnFocus) and, unless a guide is pending, a
 * delayed start of the popup queue. Clicks arrive at listeners set in OnInit or by node name in
 * OnClickCollider. Callbacks and coroutines that need the window hold a handle and check it,
 * because the window can go away while they wait.
 */
#include "home/Panel_Welcome.h"

#include <any>
#include <string>

#include "app/GameResponse.h"
#include "app/ZelmorDebug.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasTweens.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/Toggle.h"
#include "engine/scene/Node.h"
#include "engine/tween/Ease.h"
#include "home/AreaButton.h"
#include "home/BuildAreaManager.h"
#include "home/ChildPanel_Build.h"
#include "home/ChildPanel_Shop.h"
#include "home/ChildPanel_Shop_Normal.h"
#include "home/HomeEntries.h"
#include "home/Panel_BuildArea.h"
#include "home/Panel_BuildAreaBG.h"
#include "home/Panel_GuideBuild.h"
#include "home/Panel_Player.h"
#include "home/Panel_Rating.h"
#include "home/Panel_Setting.h"
#include "play/Panel_MainGame.h"
#include "player/AvatarLoader.h"
#include "player/GlobalDataManager.h"
#include "player/GoldShower.h"
#include "player/PlayerSave_LevelManager.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "player/PlayerSave_ScoreManager.h"
#include "player/StaminaShower.h"
#include "player/UpdataManager.h"
#include "services/AnalyticsSDKManager.h"
#include "services/PlumoraEvent.h"
#include "services/ServerParamSync.h"
#include "ui/Finder.h"
#include "ui/GRadioButton.h"
#include "ui/GSwitcher.h"
#include "ui/LoadingHelper.h"
#include "ui/LocalizationMgr.h"
#include "ui/MessageBoxHealper.h"
#include "ui/UIManager.h"
#include "ui/UIManagerExtension.h"

namespace {

using Click = S_firstten_panelwel_btn_click_Enum;

eng::Handle<eng::Node> NodeNamed(eng::Node* root, std::string_view name) { return Finder::Bind<eng::Node>(root, name); }

void SetActive(const eng::Handle<eng::Node>& node, bool on) {
    if (eng::Node* n = node.Get()) n->SetActive(on);
}

}  // namespace

// Uses the manager only if it already exists, so asking for the button does not create one. The
// result is null without a manager, a home window or a bound button, and callers have to check it.
AreaButton* Panel_Welcome::HomeAreaButton() {
    UIManager* ui = UIManager::InstanceNotAutoCreate();
    Panel_Welcome* home = ui ? ui->GetWindow<Panel_Welcome>() : nullptr;
    return home ? home->areaButton.Get() : nullptr;
}

void Panel_Welcome::OnInitProperty(UIWindowProperty& property) { property.windowType = UIWindowType::Normal; }

void Panel_Welcome::Bind() {
    eng::Node* root = GetNode();
    radioBtn_Welcome = Finder::Bind<GRadioButton>(root, "radioBtn_Welcome");
    radioBtn_Shop = Finder::Bind<GRadioButton>(root, "radioBtn_Shop");
    radioBtn_Build = Finder::Bind<GRadioButton>(root, "radioBtn_Build");
    bg_Top_Wel = NodeNamed(root, "bg_Top_Wel");
    bg_Top_Shop = NodeNamed(root, "bg_Top_Shop");
    btn_Start = Finder::Bind<eng::Button>(root, "btn_Start");
    btn_Level = Finder::Bind<eng::Button>(root, "btn_Level");
    btn_Online = Finder::Bind<eng::Button>(root, "btn_Online");
    btn_VIPshop = Finder::Bind<eng::Button>(root, "btn_VIPshop");
    btn_Continue = Finder::Bind<eng::Button>(root, "btn_Continue");
    btn_Online_Switcher = Finder::Bind<GSwitcher>(root, "btn_Online_Switcher");
    txt_highest = Finder::Bind<eng::Text>(root, "txt_highest");
    bestScoreText = Finder::Bind<eng::Text>(root, "bestScoreText");
    txt_passLvl = Finder::Bind<eng::Text>(root, "txt_passLvl");
    // Other parts of the window (the shop's tabs) carry texts of the same name.
    eng::Node* card = NodeNamed(root, "btn_Player").Get();
    // Looks inside the player card, and in the whole window only when there is no card.
    txt_Name = Finder::Bind<eng::Text>(card ? card : root, "txt_Name");
    avatar_Loader = Finder::Bind<AvatarLoader>(card ? card : root, "avatar");
    LogoObj = NodeNamed(root, "LogoObj");
    LogoObj_EN = NodeNamed(root, "LogoObj_EN");
    LogoObj_KR = NodeNamed(root, "LogoObj_KR");
    safeArea = Finder::Bind<eng::RectTransform>(root, "safeArea");
    clickMask = NodeNamed(root, "clickMask");
    trans_Counters = NodeNamed(root, "trans_Counters");
    starShowerParent = NodeNamed(root, "starShowerParent");
    TopTran = Finder::Bind<eng::RectTransform>(root, "TopTran");
    LeftTran = Finder::Bind<eng::RectTransform>(root, "LeftTran");
    RightTran = Finder::Bind<eng::RectTransform>(root, "RightTran");
    BottomTran = Finder::Bind<eng::RectTransform>(root, "BottomTran");
    BottomTran2 = Finder::Bind<eng::RectTransform>(root, "BottomTran2");
    _合成特效 = Finder::Bind<eng::Toggle>(root, "_合成特效");
    _曲线特效 = Finder::Bind<eng::Toggle>(root, "_曲线特效");
    // Without a shop page in the home window, the shop tab opens the shop window instead.
    childPanel_Shop = Finder::Named<ChildPanel_Shop>(root, "childPanel_Shop");
    areaButton = Finder::Bind<AreaButton>(root, "areaButton");
    areaButton_Area = areaButton;
    childPanel_Build = Finder::Bind<ChildPanel_Build>(root, "childPanel_Build");
}

void Panel_Welcome::OnInit() {
    Bind();
    if (eng::Toggle* t = _合成特效.Get()) {
        // The switch takes on the stored value before its listener is added and without notifying,
        // so opening the window neither logs nor raises onValueChange.
        t->SetIsOnWithoutNotify(合成特效);
        t->onValueChanged.AddListener([](bool on) {
            合成特效 = on;
            ZelmorDebug::Log(std::string("effect switch: merge ") + (on ? "on" : "off"));
            onValueChange.Invoke();
        });
    }
    if (eng::Toggle* t = _曲线特效.Get()) {
        // Same pattern for the flight effect. Neither value is held per window, as the listeners
        // write them without capturing one, so the choice outlives this window.
        t->SetIsOnWithoutNotify(曲线特效);
        t->onValueChanged.AddListener([](bool on) {
            曲线特效 = on;
            ZelmorDebug::Log(std::string("effect switch: flight ") + (on ? "on" : "off"));
            onValueChange.Invoke();
        });
    }
    if (eng::RectTransform* rect = safeArea.Get()) OpeniPhoneX(rect, true);
    if (eng::Node* mask = clickMask.Get()) mask->SetActive(false);

    ZelmorDebug::Log("本机UserID:" + GlobalDataManager::Instance()->UserID());
    if (eng::Text* t = txt_highest.Get()) t->SetText(std::to_string(GlobalDataManager::Instance()->highest_score()));
    UpdatePassLvl();
    eng::Handle<Panel_Welcome> self(this);
    m_passLvlToken = UpdataManager::UpdatePassLvl.Subscribe([self] {
        if (Panel_Welcome* w = self.Get()) w->UpdatePassLvl();
    });

    if (AreaButton* area = areaButton_Area.Get())
        area->onClick = [] { PlumoraEvent::s_firstten_panelwel_btn_click(Click::areaButton); };
    // The page is set up and hidden before the tabs are wired, so it stays out of sight until the
    // build tab is chosen.
    if (ChildPanel_Build* page = childPanel_Build.Get()) {
        page->Init();
        page->GetNode()->SetActive(false);
    }
    InitTabs();

    m_goldToken = Finder::Bind<GoldShower>(GetNode(), "goldShowerBigTirggerArea")->onClickAdd.Subscribe([] {
        PlumoraEvent::HomePage_GoldBar();
    });

    if (eng::Button* b = btn_Start.Get())
        b->onClick.AddListener([self] {
            if (Panel_Welcome* w = self.Get()) w->OnClickBtnStart();
        });
    if (eng::Button* b = btn_VIPshop.Get())
        b->onClick.AddListener([] {
            HomeEntries::Open(HomeEntry::MonthCard);
            PlumoraEvent::s_HomePage_MonthCardClick();
            PlumoraEvent::s_firstten_panelwel_btn_click(Click::btn_MonthCardShop);
        });

    HomeEntries::RunDailyPopups();

    // Subscribed before the wait for remote values starts, so an answer that comes quickly is not
    // missed.
    m_serverParamToken = GameResponse::OnGetServerParam.Subscribe([self] {
        if (Panel_Welcome* w = self.Get()) w->OnGetServerParam();
    });
    StartRoutine(ServerParamSync::WaitForRemoteValues());
}

void Panel_Welcome::ShowWelcomePage(bool on) {
    for (const char* name : {"trans_Centre", "BottomTran", "LeftTran", "RightTran"})
        Finder::Bind<eng::Node>(GetNode(), name)->SetActive(on);
}

// Opens the shop at a chosen section. With a page in this window the tab is clicked first, which
// shows and refreshes the page through the listener from InitShopTab, and then the position is
// set. Without one the shop window opens instead and shopFocus is not used.
void Panel_Welcome::GoShopPanel(ShopFocus shopFocus) {
    ChildPanel_Shop* shop = childPanel_Shop.Get();
    if (!shop) {
        HomeEntries::Open(HomeEntry::Shop);
        return;
    }
    if (GRadioButton* tab = radioBtn_Shop.Get()) tab->Click();
    if (ChildPanel_Shop_Normal* normal = shop->childPanel_Shop_Normal.Get())
        normal->FocusPoint(static_cast<int>(shopFocus));
}

// Does nothing unless both page and tab are there. The page shares the gold and stamina displays
// of the home window, so they are handed over before Init. It is then filled and hidden, ready for
// the first selection.
void Panel_Welcome::InitShopTab() {
    ChildPanel_Shop* shop = childPanel_Shop.Get();
    GRadioButton* tab = radioBtn_Shop.Get();
    if (!shop || !tab) return;
    eng::Node* root = GetNode();
    shop->goldShower = Finder::Bind<GoldShower>(root, "goldShowerBigTirggerArea");
    shop->staminaShower = Finder::Bind<StaminaShower>(root, "StaminaShower");
    shop->Init();
    shop->Refresh();
    shop->SetActive(false);
    eng::Handle<Panel_Welcome> self(this);
    tab->Init();
    tab->AddListener_OnSelected(
        [self] {
            Panel_Welcome* w = self.Get();
            ChildPanel_Shop* page = w ? w->childPanel_Shop.Get() : nullptr;
            if (!page) return;
            // The shop page covers the Welcome tab's parts; the build tab still opens a window of its own.
            w->ShowWelcomePage(false);
            page->SetActive(true);
            page->Refresh();
            PlumoraEvent::HomePage_Shop();
            PlumoraEvent::s_firstten_panelwel_btn_click(Click::radioBtn_Shop);
            if (BaseUIManagerCore* ui = w->Manager()) ui->HideWindow<Panel_BuildAreaBG>(true);
            SetActive(w->bg_Top_Shop, true);
        },
        false);
    tab->AddListener_OnExit(
        [self] {
            Panel_Welcome* w = self.Get();
            if (!w) return;
            // Leaves the Welcome parts hidden; the Welcome tab's own listener turns them back on.
            if (ChildPanel_Shop* page = w->childPanel_Shop.Get()) page->SetActive(false);
            SetActive(w->bg_Top_Shop, false);
        },
        false);
}

// Wires the tabs that exist and then selects Welcome. The shop tab has two forms: with a page in
// this window InitShopTab connects it, otherwise wireTab makes it open the shop entry.
void Panel_Welcome::InitTabs() {
    eng::Handle<Panel_Welcome> self(this);
    GRadioButton* welcome = radioBtn_Welcome.Get();
    if (welcome) {
        welcome->Init();
        welcome->AddListener_OnSelected(
            [self] {
                Panel_Welcome* w = self.Get();
                if (!w) return;
                PlumoraEvent::HomePage();
                // The shop and build pages inside this window hide the background window when
                // selected, so Welcome has to show it again.
                w->Manager()->ShowWindow<Panel_BuildAreaBG>();
                SetActive(w->bg_Top_Wel, true);
                w->ShowWelcomePage(true);
            },
            false);
        welcome->AddListener_OnExit(
            [self] {
                Panel_Welcome* w = self.Get();
                if (!w) return;
                SetActive(w->bg_Top_Wel, false);
            },
            false);
    }
    // The shop and build pages open through their entries; until they exist the Welcome tab stays selected.
    auto wireTab = [self](GRadioButton* tab, HomeEntry entry, std::function<void()> events) {
        if (!tab) return;
        tab->Init();
        tab->AddListener_OnSelected(
            [self, entry, events] {
                Panel_Welcome* w = self.Get();
                if (!w) return;
                // The events are sent before the entry is tried, so they count taps that open
                // nothing as well. When Open returns false the selection goes back to Welcome
                // without its selected action, so HomePage is not reported a second time.
                events();
                if (!HomeEntries::Open(entry))
                    if (GRadioButton* back = w->radioBtn_Welcome.Get()) back->Click_NoOnSelectedAction();
            },
            false);
    };
    if (childPanel_Shop.Get())
        InitShopTab();
    else
        wireTab(radioBtn_Shop.Get(), HomeEntry::Shop, [] {
            PlumoraEvent::HomePage_Shop();
            PlumoraEvent::s_firstten_panelwel_btn_click(Click::radioBtn_Shop);
        });
    if (GRadioButton* build = radioBtn_Build.Get()) {
        build->Init();
        build->AddListener_OnSelected(
            [self] {
                Panel_Welcome* w = self.Get();
                if (!w) return;
                PlumoraEvent::s_Area();
                PlumoraEvent::F_Area_21();
                PlumoraEvent::s_firstten_panelwel_btn_click(Click::radioBtn_Build);
                if (ChildPanel_Build* page = w->childPanel_Build.Get()) {
                    page->GetNode()->SetActive(true);
                    page->Refresh();
                }
                w->Manager()->HideWindow<Panel_BuildAreaBG>(true);
            },
            false);
        build->AddListener_OnExit(
            [self] {
                if (Panel_Welcome* w = self.Get())
                    if (ChildPanel_Build* page = w->childPanel_Build.Get()) page->GetNode()->SetActive(false);
            },
            false);
    }
    // Comes last because the click runs the Welcome listener, which must already be in place to
    // show the background and the page parts.
    if (welcome) welcome->Click();
}

void Panel_Welcome::OnGetServerParam() {
    ServerParamSync::OnGetServerParam();
    Refresh();
}

void Panel_Welcome::Refresh() {
    if (GSwitcher* s = btn_Online_Switcher.Get())
        s->MultipleChoice(PlayerSave_PlayerDataManager::Instance()->isPVP() ? "bg_CanPVP" : "bg_CantPVP");
}

// With passCP at 12 and English text the label reads "Level 12". OnInit, the UpdatePassLvl event
// and a language change all lead here.
void Panel_Welcome::UpdatePassLvl() {
    if (eng::Text* t = txt_passLvl.Get())
        t->SetText(LocalizationMgr::GetString("Level") + " " + std::to_string(GlobalDataManager::Instance()->passCP()));
}

void Panel_Welcome::OnRefreshLanguage() { UpdatePassLvl(); }

void Panel_Welcome::RefreshPlayerCard() {
    if (eng::Text* t = txt_Name.Get()) t->SetText(GlobalDataManager::Instance()->UserName().value_or(""));
    if (AvatarLoader* a = avatar_Loader.Get()) a->Refresh();
}

void Panel_Welcome::OnBeforeShow(const UIWindowContextDataPtr& showData) {
    PlumoraEvent::GF_Home_10();
    // Stays empty when nothing was passed or the data is of another type; OnFocus then leaves the
    // task window closed.
    std::optional<PanelWelcomeData> data;
    if (showData)
        if (const auto* d = std::any_cast<PanelWelcomeData>(&showData->data)) data = *d;
    Manager()->ShowWindow<Panel_BuildAreaBG>();
    InitShowOnFocus(data);
    Refresh();
    // All three logos go off first, because the language may have changed since the last show, and
    // then one comes on. A language other than Japanese and Korean gets LogoObj_EN.
    SetActive(LogoObj, false);
    SetActive(LogoObj_EN, false);
    SetActive(LogoObj_KR, false);
    if (LocalizationMgr::IsJapanese())
        SetActive(LogoObj, true);
    else if (LocalizationMgr::IsKorea())
        SetActive(LogoObj_KR, true);
    else
        SetActive(LogoObj_EN, true);
    const std::vector<std::string>& best = PlayerSave_ScoreManager::Instance()->rankData_All_Personal();
    if (!best.empty())
        if (eng::Text* t = bestScoreText.Get()) t->SetText(best.front());
    RefreshPlayerCard();
}

void Panel_Welcome::OnAfterShow(const UIWindowContextDataPtr&) {
    if (eng::Button* b = btn_Continue.Get()) b->GetNode()->SetActive(false);
}

// Takes the background along, as it is a window of its own and would otherwise stay shown. Does
// nothing once there is no manager.
void Panel_Welcome::OnAfterHide(const UIWindowContextDataPtr&) {
    BaseUIManagerCore* ui = Manager();
    if (!ui) return;
    ui->HideWindow<Panel_BuildAreaBG>(true);
    // Leaving home during the guide's first step ends that step: its overlay must not stay over the next screen.
    if (Panel_GuideBuild* guide = ui->GetWindow<Panel_GuideBuild>();
        guide && guide->guideStep == 0 && ui->IsWindowShown<Panel_GuideBuild>())
        guide->ComPleteOneGuide();
}

// Prepares what may open by itself on this show: it queues the rating request when due, starts the
// wait for focus and, unless a building guide is pending, schedules the popup queue.
void Panel_Welcome::InitShowOnFocus(std::optional<PanelWelcomeData> data) {
    PlayerSave_PlayerDataManager* record = PlayerSave_PlayerDataManager::Instance();
    // Asked for once: a gameRounds of 1 is too early, 2 or more queues the popup. The flag is set
    // right away, so later shows skip it.
    if (record->gameRounds() > 1 && !record->isScoreFiltering()) {
        record->isScoreFiltering(true);
        GlobalDataManager::Instance()->isNeedRating(1);
        UIManagerExtension::EnqueueUI<Panel_Rating>(UIManager::Instance(), nullptr);
    }
    eng::Handle<Panel_Welcome> self(this);
    FocusWait(self, data).Forget();
    // Counted before the guide check, so that a start pending from an earlier show stands down.
    const int serial = ++m_showSerial;
    // A guide whose saved step ran past its end (a restart during its last step) ends here, so the popups
    // are not held back until the next build.
    if (Panel_GuideBuild::IsOverdue()) record->isGuideBuild(false);
    // A pending building guide starts the queue itself when it ends.
    if (record->isGuideBuild() && HomeEntries::Has(HomeEntry::BuildGuide)) return;
    QueueStart(self, serial).Forget();
}

// Checks every kFocusCheckFrames frames until home is the top window, then calls OnFocus once and
// ends. It stops as well when the window is gone. The handle is resolved again on each round, as a
// pointer kept across the wait could be stale.
eng::Task<void> Panel_Welcome::FocusWait(eng::Handle<Panel_Welcome> self, std::optional<PanelWelcomeData> data) {
    while (true) {
        Panel_Welcome* w = self.Get();
        if (!w) co_return;
        if (w->CheckSelfIsTopPanel()) {
            w->OnFocus(data);
            co_return;
        }
        co_await eng::DelayFrame(kFocusCheckFrames);
    }
}

// Starts the popup queue if the show that asked for it is still current. Say the first show has
// serial 1 and the player leaves and returns within the delay: the second show raises m_showSerial
// to 2, so the first start compares 1 with 2 and quits, and the second one goes on.
eng::Task<void> Panel_Welcome::QueueStart(eng::Handle<Panel_Welcome> self, int showSerial) {
    co_await eng::Delay(kQueueDelayMs);
    Panel_Welcome* w = self.Get();
    // The player may have left home meanwhile (a classic game): the popups then wait for the next show.
    if (!w || !w->IsShown() || showSerial != w->m_showSerial || !w->CheckSelfIsTopPanel()) co_return;
    UIManagerExtension::StartDequeueUI(UIManager::Instance());
}

// Runs when home has become the top window. A building guide still at step 0 has priority and ends
// the method, so the task window is not opened along with it.
void Panel_Welcome::OnFocus(std::optional<PanelWelcomeData> data) {
    ++focusCount;
    PlayerSave_PlayerDataManager* record = PlayerSave_PlayerDataManager::Instance();
    if (record->currentGuidBuildStep() == 0 && record->isGuideBuild() && HomeEntries::Has(HomeEntry::BuildGuide)) {
        HomeEntries::Open(HomeEntry::BuildGuide);
        ZelmorDebug::LogWarning("展示引导");
        return;
    }
    // With stars for the first building's dearest open task, the task window opens by itself.
    BuildAreaManager* model = BuildAreaManager::Instance();
    const cfg::BuildingItem* building = model->currentbuildingItem;
    // All conditions must hold: the building is unfinished and first in order, the caller passed
    // data with isShowBuildAreaBG set, and the stars cover the largest need. If that need is 3,
    // then 3 stars are enough and 2 are not. The null checks on building and data stand before the
    // reads they protect.
    if (building && !model->CheckIsCompleteCurrentBuildItem() &&
        BuildAreaManager::GetCurrentBuildIndex(*building) == 1 && data &&
        record->star() >= model->GetTaskMissionsMaxNeedStar() && data->isShowBuildAreaBG)
        Manager()->ShowWindow<Panel_BuildArea>();
}

bool Panel_Welcome::CheckSelfIsTopPanel() {
    BaseUIManagerCore* ui = Manager();
    return ui && ui->GetCurrentTopWindow() == this;
}

// Routes clicks by node name, so renaming a node in the layout cuts its button off; unknown names
// are ignored. The start and month card buttons are not listed because OnInit gives them listeners
// of their own.
void Panel_Welcome::OnClickCollider(eng::Node* clicked) {
    const std::string& name = clicked->GetName();
    BaseUIManagerCore* ui = Manager();
    if (name == "btn_Online") {
        OnClickOnline();
        PlumoraEvent::s_firstten_panelwel_btn_click(Click::btn_Online);
    } else if (name == "btn_PlumoraAltasSetting") {
        HomeEntries::Open(HomeEntry::PictureSet);
    } else if (name == "btn_setting") {
        ui->ShowWindow<Panel_Setting>();
        PlumoraEvent::s_firstten_panelwel_btn_click(Click::btn_Setting);
    } else if (name == "btn_lvl") {
        HomeEntries::Open(HomeEntry::LevelMap);
    } else if (name == "btn_LevelSelect") {
        HomeEntries::Open(HomeEntry::LevelSelect);
    } else if (name == "btn_Daily") {
        HomeEntries::Open(HomeEntry::DailyCheckIn);
        PlumoraEvent::s_firstten_panelwel_btn_click(Click::btn_Daily);
    } else if (name == "btn_Level") {
        PlumoraEvent::LevelBtnClick();
        PlumoraEvent::s_firstten_panelwel_btn_click(Click::btn_Level);
        HomeEntries::Open(HomeEntry::Level);
    } else if (name == "btn_Player") {
        ui->ShowWindow<Panel_Player>();
        PlumoraEvent::s_firstten_panelwel_btn_click(Click::btnPlayer);
    } else if (name == "btn_rank") {
        PlumoraEvent::HomePage_RankClick();
        HomeEntries::Open(HomeEntry::Rank);
        PlumoraEvent::s_firstten_panelwel_btn_click(Click::btn_Rank);
    }
}

void Panel_Welcome::OnClickOnline() {
    // Sent before the check below, so taps are counted while the mode is closed too.
    PlumoraEvent::HomePage_Online_1();
    if (!PlayerSave_PlayerDataManager::Instance()->isPVP()) {
        MessageBoxHealper::Show_OneButtonMSGBos(
            LocalizationMgr::GetString("The test for the battle mode has ended, thank you for your support."), nullptr,
            true);
        return;
    }
    HomeEntries::Open(HomeEntry::Online);
}

void Panel_Welcome::ClickBtn_Level() {
    if (eng::Button* b = btn_Level.Get()) b->Click();
}

void Panel_Welcome::ClickBtn_Online() {
    if (eng::Button* b = btn_Online.Get()) b->Click();
}

// Switches straight to the game, without the loading screen and delays of StartGame. The level
// data is cleaned only when no fruits are saved; otherwise it is left as it is for the game
// window.
void Panel_Welcome::StartClassicGame() {
    PlayerSave_LevelManager* save = PlayerSave_LevelManager::Instance();
    if (save->data().fruitDatas.empty()) save->CleanChallengeLevelData();
    Manager()->ShowWindow<Panel_MainGame>();
    Hide(false);
}

void Panel_Welcome::OnClickBtnStart() {
    PlumoraEvent::s_firstten_panelwel_btn_click(Click::btnStart);
    if (AnalyticsSDKManager* analytics = AnalyticsSDKManager::InstanceNotAutoCreate())
        analytics->SendZelmorSessionEvent();
    PlayerSave_LevelManager* save = PlayerSave_LevelManager::Instance();
    if (save->data().fruitDatas.empty()) save->CleanChallengeLevelData();
    StartGame().Forget();
}

// Covers the change of windows with the loading screen, which stays for about 502 ms of delays (1
// + 1 + 500). The game window is shown before home hides, so there is no gap between them. After
// the first wait this window may be gone, which is why the global manager is used and the handle
// is checked; the loading screen is taken down either way.
eng::Task<void> Panel_Welcome::StartGame() {
    eng::Handle<Panel_Welcome> self(this);
    LoadingHelper::Show();
    co_await eng::Delay(1);
    UIManager::Instance()->ShowWindow<Panel_MainGame>();
    co_await eng::Delay(1);
    if (Panel_Welcome* w = self.Get()) w->Hide(true);
    co_await eng::Delay(500);
    LoadingHelper::Hide();
}

eng::Task<void> Panel_Welcome::PlayOutScreenAnim() { return Slide(eng::Handle<Panel_Welcome>(this), true); }
eng::Task<void> Panel_Welcome::PlayInScreenAnim() { return Slide(eng::Handle<Panel_Welcome>(this), false); }

// Out: the sides first (back-in), then top and bottom; in: top and bottom first (linear), then the sides.
// Each group moves relative to where it stands, so in after out restores the layout.
eng::Task<void> Panel_Welcome::Slide(eng::Handle<Panel_Welcome> self, bool out) {
    const eng::Ease ease = out ? eng::Ease::InBack : eng::Ease::Linear;
    // The target is the current position plus the shift. If kSlide were 300, a left panel at x 40
    // would go out to -260 and come back to 40. A slide begun while another still runs would start
    // from a position in between and end off the layout, so let one finish first.
    auto moveX = [&](const eng::Handle<eng::RectTransform>& rect, float dx) {
        if (eng::RectTransform* r = rect.Get())
            eng::tween::AnchorPosX(rect, r->GetAnchoredPosition().x + dx, kSlideTime).SetEase(ease);
    };
    auto moveY = [&](const eng::Handle<eng::RectTransform>& rect, float dy) {
        if (eng::RectTransform* r = rect.Get())
            eng::tween::AnchorPosY(rect, r->GetAnchoredPosition().y + dy, kSlideTime).SetEase(ease);
    };
    Panel_Welcome* w = self.Get();
    if (!w) co_return;
    if (out) {
        moveX(w->LeftTran, -kSlide);
        moveX(w->RightTran, kSlide);
    } else {
        moveY(w->TopTran, -kSlide);
        moveY(w->BottomTran, kSlide);
        moveY(w->BottomTran2, kSlide);
    }
    // Staggers the two groups: the second starts 200 ms after the first on the way out, 100 ms on
    // the way in.
    co_await eng::Delay(out ? 200 : 100);
    w = self.Get();
    if (!w) co_return;
    if (out) {
        moveY(w->TopTran, kSlide);
        moveY(w->BottomTran, -kSlide);
        moveY(w->BottomTran2, -kSlide);
    } else {
        moveX(w->LeftTran, kSlide);
        moveX(w->RightTran, -kSlide);
    }
    // Gives the second group time to move before the task ends, so a caller that awaits it resumes
    // about 700 ms after an out slide began and 600 ms after an in slide.
    co_await eng::Delay(500);
}

// The subscription is static and belongs to no window, so leaving the game can bring home back
// even when no home window exists. Repeated calls return early while it is active, which keeps it
// to one ShowWindow per exit.
void Panel_Welcome::ListenForExitToHome() {
    static eng::Subscription exitToHome;
    if (exitToHome.Active()) return;
    exitToHome = Panel_MainGame::onExitToHome.Subscribe([] {
        if (UIManager* ui = UIManager::Instance()) ui->ShowWindow<Panel_Welcome>();
    });
}
