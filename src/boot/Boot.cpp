#include "boot/Boot.h"

#include <memory>

#include "engine/core/Event.h"
#include "home/HomeEntries.h"
#include "home/PanelWelcomeData.h"
#include "home/Panel_Welcome.h"
#include "level/Panel_LevelEnter.h"
#include "level/Panel_MainGame_Level.h"
#include "player/GlobalDataManager.h"
#include "player/PlayerSoundSettings.h"
#include "play/Panel_Lose.h"
#include "ranking/Panel_Rank.h"
#include "ranking/Panel_RankUp.h"
#include "ui/LocalizationMgr.h"
#include "ui/UIManager.h"

namespace {

void InstallLevelLinks() {
    HomeEntries::Set(HomeEntry::Level, [] {
        if (UIManager* ui = UIManager::Instance())
            ui->ShowWindow<Panel_LevelEnter>(std::make_shared<UIWindowContextData>("level", GlobalDataManager::Instance()->curCheckPoint));
    });
    static eng::Subscription enter, back;
    if (enter.Active()) return;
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
            ui->ShowWindow<Panel_Welcome>(UIWindowContextData::Make("welcome", PanelWelcomeData{.isShowBuildAreaBG = false}));
    });
    rankUpClosed = Panel_RankUp::onClosed.Subscribe([] {
        if (UIManager* ui = UIManager::Instance()) ui->ShowWindow<Panel_Lose>();
    });
}

}  // namespace

void Boot::InstallLinks() {
    LocalizationMgr::ReceiveTableTexts();
    PlayerSoundSettings::Install();
    Panel_Welcome::ListenForExitToHome();
    InstallLevelLinks();
    InstallRankLinks();
}
