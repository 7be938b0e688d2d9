#include "boot/Boot.h"

#include <memory>

#include "engine/core/Event.h"
#include "engine/task/Task.h"
#include "home/HomeEntries.h"
#include "home/Panel_BuildArea.h"
#include "home/Panel_Welcome.h"
#include "level/Panel_LevelEnter.h"
#include "level/Panel_MainGame_Level.h"
#include "player/GlobalDataManager.h"
#include "player/PlayerSoundSettings.h"
#include "ui/GRadioButton.h"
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

// The tab's own selection finishes after its opener runs, so home is selected again a frame later.
eng::Task<void> SelectHomeTabLater() {
    co_await eng::NextFrame();
    if (UIManager* ui = UIManager::InstanceNotAutoCreate())
        if (Panel_Welcome* home = ui->GetWindow<Panel_Welcome>())
            if (GRadioButton* welcome = home->radioBtn_Welcome.Get()) welcome->Click_NoOnSelectedAction();
}

// Until the build tab exists, its tab opens the task window and home stays the selected tab.
void InstallBuildLinks() {
    HomeEntries::Set(HomeEntry::Build, [] {
        UIManager* ui = UIManager::Instance();
        if (!ui) return;
        ui->ShowWindow<Panel_BuildArea>();
        SelectHomeTabLater().Forget();
    });
}

}  // namespace

void Boot::InstallLinks() {
    LocalizationMgr::ReceiveTableTexts();
    PlayerSoundSettings::Install();
    Panel_Welcome::ListenForExitToHome();
    InstallLevelLinks();
    InstallBuildLinks();
}
