#include "boot/Boot.h"

#include <memory>

#include "app/GameManager.h"
#include "duel/DuelFlow.h"
#include "duel/DuelHome.h"
#include "duel/GameModeChooseCtr.h"
#include "duel/ItemSetupHelper.h"
#include "duel/PMRumoMgr.h"
#include "duel/Panel_OnlineMatch.h"
#include "duel/Panel_PVPInstruction.h"
#include "engine/canvas/Button.h"
#include "engine/core/Event.h"
#include "engine/task/Task.h"
#include "home/HomeEntries.h"
#include "home/PanelWelcomeData.h"
#include "home/Panel_BuildArea.h"
#include "home/Panel_GuideBuild.h"
#include "home/Panel_NewSkinTip.h"
#include "home/Panel_PlumoraAltasSetting.h"
#include "home/Panel_Welcome.h"
#include "level/Panel_LevelEnter.h"
#include "level/Panel_LevelSelect.h"
#include "level/Panel_MainGame_Level.h"
#include "level/Panel_MapCheckPoint.h"
#include "play/AnimManager.h"
#include "play/Panel_Lose.h"
#include "player/GlobalDataManager.h"
#include "player/GoldShower.h"
#include "player/ItemManager.h"
#include "player/NewSkinTipMark.h"
#include "player/Panel_DailyCheckIn.h"
#include "player/Panel_MonthCardUnlock.h"
#include "player/PlayerHomeHooks.h"
#include "player/PlayerSoundSettings.h"
#include "ranking/Panel_Rank.h"
#include "ranking/Panel_RankUp.h"
#include "services/PlumoraEvent.h"
#include "services/ServicesStartup.h"
#include "ui/Finder.h"
#include "ui/GRadioButton.h"
#include "ui/LocalizationMgr.h"
#include "ui/UIManager.h"
#include "ui/UIManagerExtension.h"

namespace {

void InstallLevelLinks() {
    HomeEntries::Set(HomeEntry::Level, [] {
        if (UIManager* ui = UIManager::Instance())
            ui->ShowWindow<Panel_LevelEnter>(
                std::make_shared<UIWindowContextData>("level", GlobalDataManager::Instance()->curCheckPoint));
    });
    HomeEntries::Set(HomeEntry::LevelMap, [] {
        if (UIManager* ui = UIManager::Instance()) ui->ShowWindow<Panel_MapCheckPoint>();
    });
    HomeEntries::Set(HomeEntry::LevelSelect, [] {
        UIManager* ui = UIManager::Instance();
        if (!ui) return;
        ui->HideWindow<Panel_Welcome>();
        ui->ShowWindow<Panel_LevelSelect>();
    });
    static eng::Subscription enter, back, selectBack;
    if (enter.Active()) return;
    selectBack = Panel_LevelSelect::onBack.Subscribe([] {
        if (UIManager* ui = UIManager::Instance()) ui->ShowWindow<Panel_Welcome>();
    });
    enter = Panel_LevelEnter::onEnterLevel.Subscribe([] {
        if (UIManager* ui = UIManager::Instance()) ui->HideWindow<Panel_Welcome>();
    });
    back = Panel_MainGame_Level::onBackToMenu.Subscribe([](bool showLevelEnter) {
        UIManager* ui = UIManager::Instance();
        if (!ui) return;
        Panel_Welcome* home = ui->ShowWindow<Panel_Welcome>();
        if (showLevelEnter && home) home->ClickBtn_Level();
    });
}

// The home screen's rank button opens the season leaderboards over a hidden home; back brings home again
// without its building backdrop.
void InstallRankLinks() {
    HomeEntries::Set(HomeEntry::Rank, [] {
        UIManager* ui = UIManager::Instance();
        if (!ui) return;
        ui->HideWindow<Panel_Welcome>();
        ui->ShowWindow<Panel_Rank>();
    });
    static eng::Subscription back, rankUpClosed;
    if (back.Active()) return;
    back = Panel_Rank::onBack.Subscribe([] {
        if (UIManager* ui = UIManager::Instance())
            ui->ShowWindow<Panel_Welcome>(
                UIWindowContextData::Make("welcome", PanelWelcomeData{.isShowBuildAreaBG = false}));
    });
    rankUpClosed = Panel_RankUp::onClosed.Subscribe([] {
        if (UIManager* ui = UIManager::Instance()) ui->ShowWindow<Panel_Lose>();
    });
}

Panel_Welcome* HomeWindow() {
    UIManager* ui = UIManager::InstanceNotAutoCreate();
    return ui ? ui->GetWindow<Panel_Welcome>() : nullptr;
}

// The guide's first step opens from home; the star notice's close runs the building window's pending action
// (the home popups held back during the guide), which it leaves set.
void InstallBuildLinks() {
    HomeEntries::Set(HomeEntry::BuildGuide, [] { Panel_GuideBuild::Show(0); });
    PlayerHomeHooks::onHideCallDaily = [] {
        UIManager* ui = UIManager::InstanceNotAutoCreate();
        Panel_BuildArea* building = ui ? ui->GetWindow<Panel_BuildArea>() : nullptr;
        if (building && building->OnHideCallDaily) building->OnHideCallDaily();
    };
}

// The shop tab and the start button of the home window, for the counters and notices below it; nothing
// while there is no home window.
void InstallHomeLinks() {
    PlayerHomeHooks::clickStart = [] {
        if (Panel_Welcome* home = HomeWindow()) home->OnClickBtnStart();
    };
    PlayerHomeHooks::goShopPanel = [](ShopFocus focus, bool onlyWhenShown) {
        Panel_Welcome* home = HomeWindow();
        if (home && (!onlyWhenShown || home->IsShown())) home->GoShopPanel(focus);
    };
}

// The home window's duel button, pressed once the window has slid in and takes taps again (at most 2 s).
eng::Task<void> PressOnlineWhenReady(eng::Handle<Panel_Welcome> home) {
    for (int frame = 0; frame < 120; ++frame) {
        // A window made by this show hooks its buttons at its first frame.
        co_await eng::NextFrame();
        Panel_Welcome* w = home.Get();
        if (!w || !w->IsShown()) co_return;
        eng::Button* button = w->btn_Online.Get();
        if (button && button->IsActiveAndEnabled() && button->IsInteractable() && !w->IsLock() &&
            !BaseWindow::touchQuick) {
            w->ClickBtn_Online();
            co_return;
        }
    }
}

// A duel kind from the home window: its analytics, the gadget setup, then the matchmaking window.
void EnterDuel(PMPVPMatchType kind, const char* name) {
    if (GameManager* game = GameManager::Instance()) game->NowPVPType = kind;
    PlumoraEvent::S_PVP_Click(name);
    ItemSetupHelper::Show([] {
        if (UIManager* ui = UIManager::Instance()) ui->ShowWindow<Panel_OnlineMatch>();
    });
    if (UIManager* ui = UIManager::Instance()) ui->HideWindow<Panel_Welcome>();
}

void InstallDuelLinks() {
    DuelFlow::Install();
    DuelHome::show = [] {
        if (UIManager* ui = UIManager::Instance()) ui->ShowWindow<Panel_Welcome>();
    };
    DuelHome::window = []() -> BaseWindow* {
        UIManager* ui = UIManager::Instance();
        return ui ? ui->GetWindow<Panel_Welcome>() : nullptr;
    };
    DuelHome::showWithChooser = [] {
        UIManager* ui = UIManager::Instance();
        Panel_Welcome* home = ui ? ui->ShowWindow<Panel_Welcome>() : nullptr;
        if (home) PressOnlineWhenReady(eng::Handle<Panel_Welcome>(home)).Forget();
    };
    PMRumoMgr::showWelcomeWindow = [] {
        UIManager* ui = UIManager::Instance();
        if (!ui) return;
        ui->HideAllWindow(false);
        ui->ShowWindow<Panel_Welcome>();
    };
    HomeEntries::Set(HomeEntry::Online, [] {
        UIManager* ui = UIManager::Instance();
        // The matchmaking window is pre-loaded; while it is missing or busy the chooser stays shut.
        Panel_OnlineMatch* match = ui ? ui->GetWindow<Panel_OnlineMatch>() : nullptr;
        if (!match || match->IsShown()) return;
        GameModeChooseCtr::OpenWithPvp([] { EnterDuel(PMPVPMatchType::Random, "Random"); },
                                       [] { EnterDuel(PMPVPMatchType::CreateRoom, "CreateRoom"); },
                                       [] { EnterDuel(PMPVPMatchType::JoinRoom, "JoinRoom"); },
                                       [] {
                                           UIManager* u = UIManager::Instance();
                                           if (!u) return;
                                           u->ShowWindow<Panel_PVPInstruction>();
                                           u->HideWindow<Panel_Welcome>();
                                       });
    });
}

// The check-in and month-card buttons, the day's popups (the VIP currency's window, then the check-in while
// today's claim is open) and the gold flights of their windows to home's gold counter.
void InstallDailyLinks() {
    HomeEntries::Set(HomeEntry::DailyCheckIn, [] { Panel_DailyCheckIn::Show(); });
    HomeEntries::Set(HomeEntry::MonthCard, [] {
        if (UIManager* ui = UIManager::Instance()) ui->ShowWindow<Panel_MonthCardUnlock>();
    });
    HomeEntries::AddDailyPopup(
        [] {
            ItemManager* items = ItemManager::Instance();
            auto [panel, data] =
                items ? items->TryGetVIPDailyReward(true) : std::pair<IUIManagerExtension*, UIWindowContextDataPtr>{};
            if (panel) UIManagerExtension::EnqueueUI(UIManager::Instance(), panel, data);
        },
        "DailyReward");
    HomeEntries::AddDailyPopup(
        [] {
            if (Panel_DailyCheckIn::IsClaimOpen())
                UIManagerExtension::EnqueueUI<Panel_DailyCheckIn>(UIManager::Instance(), nullptr);
        },
        "DailyCheckIn");
    PlayerHomeHooks::homeGoldShower = []() -> GoldShower* {
        Panel_Welcome* home = HomeWindow();
        eng::Node* n = home ? Finder::DeepFind(home->GetNode(), "goldShowerBigTirggerArea") : nullptr;
        return n ? n->GetComponent<GoldShower>() : nullptr;
    };
    PlayerHomeHooks::playGoldFly = [](int total, eng::Vec3 start, eng::Vec3 end, eng::Text* label, eng::Node* parent) {
        if (AnimManager* anim = AnimManager::Instance())
            anim->PlayGoldFlyAnim(total, start, end, label, parent, nullptr, false);
    };
}

void InstallSkinLinks() {
    HomeEntries::Set(HomeEntry::PictureSet, [] {
        if (UIManager* ui = UIManager::Instance()) ui->ShowWindow<Panel_PlumoraAltasSetting>();
    });
    // The pack the start-up found missing from an owned set is presented once, after the day's popups.
    HomeEntries::AddDailyPopup(
        [] {
            if (!NewSkinTipMark::wanted) return;
            NewSkinTipMark::wanted = false;
            UIManagerExtension::EnqueueUI<Panel_NewSkinTip>(UIManager::Instance(), nullptr);
        },
        "NewSkinTip");
}

}  // namespace

void Boot::InstallLinks() {
    // Before the global settings manager starts: its initialisation starts analytics.
    ServicesStartup::InstallPlayerHooks();
    LocalizationMgr::ReceiveTableTexts();
    PlayerSoundSettings::Install();
    Panel_Welcome::ListenForExitToHome();
    InstallLevelLinks();
    InstallRankLinks();
    InstallBuildLinks();
    InstallHomeLinks();
    InstallDuelLinks();
    InstallDailyLinks();
    InstallSkinLinks();
}
