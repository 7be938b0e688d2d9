/*
 * Matches game events against the current guide row. StartLevelGuide opens the window when the
 * show type fits; CompleteGuide, on the fitting completion type, advances the stage, tells the
 * window, runs the row's action and clears the flag. Both do nothing unless isNeedGuide is set and
 * a row is present.
 */
#include "level/LevelGuideManager.h"

#include <string>

#include "app/ZelmorDebug.h"
#include "config/LevelModeTables.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "level/Cloud_Level.h"
#include "level/Panel_LevelGuide.h"
#include "level/Panel_MainGame_Level.h"
#include "player/GlobalDataManager.h"
#include "ui/UIManager.h"

void LevelGuideManager::OnInit() { LB_LevelGuideConfig = TabrelConfigController::Instance()->GetLB_LevelGuideConfig(); }

// currentLevelGuideData keeps its old row; the cleared flag is what stops that row from being
// shown or completed.
void LevelGuideManager::InitCheckLevelGuide() {
    isNeedGuide = false;
    currentLevelStage = 1;
}

bool LevelGuideManager::CheckLevelIsNeedGuide() const {
    if (!LB_LevelGuideConfig) return false;
    return GuideStepOf(*LB_LevelGuideConfig, GlobalDataManager::Instance()->curCheckPoint, 0) != nullptr;
}

void LevelGuideManager::StartLevelGuide(cfg::GuideShowType guideShowType) {
    if (!isNeedGuide || !currentLevelGuideData || guideShowType != currentLevelGuideData->GuideShowType) return;
    ShowGuidePanel();
}

void LevelGuideManager::ShowGuidePanel() {
    if (UIManager* ui = UIManager::Instance()) ui->ShowWindow<Panel_LevelGuide>();
}

Panel_LevelGuide* LevelGuideManager::panel_LevelGuide() const {
    UIManager* ui = UIManager::InstanceNotAutoCreate();
    return ui ? ui->GetWindow<Panel_LevelGuide>(false, false) : nullptr;
}

// The flag is cleared last, so one raised during OnCompleteGuide or the action does not survive. A
// repeated call then stops at the guard, and the stage rises once per step, say from 1 to 2.
void LevelGuideManager::CompleteGuide(cfg::GuideCompleteType guideCompleteType) {
    if (!isNeedGuide || !currentLevelGuideData || guideCompleteType != currentLevelGuideData->GuideCompleteType) return;
    const char* name = cfg::EnumName(guideCompleteType);
    ZelmorDebug::LogWarning(std::string("完成引导") + (name ? name : ""));
    ++currentLevelStage;
    // A window never made has nothing to hide.
    if (Panel_LevelGuide* window = panel_LevelGuide()) window->OnCompleteGuide();
    ExcuteGuideAction();
    isNeedGuide = false;
}

void LevelGuideManager::ExcuteGuideAction() {
    if (!currentLevelGuideData) return;
    const char* name = cfg::EnumName(currentLevelGuideData->GuideActionType);
    ZelmorDebug::LogWarning(std::string("执行引导完成事件") + (name ? name : ""));
    // Other action types end here, having only been logged.
    if (currentLevelGuideData->GuideActionType != cfg::GuideActionType::DropPM) return;
    UIManager* ui = UIManager::InstanceNotAutoCreate();
    Panel_MainGame_Level* game = ui ? ui->GetWindow<Panel_MainGame_Level>(false, false) : nullptr;
    // A missing UI manager, game window or cloud ends in null, and the drop is skipped.
    if (Cloud_Level* cloud = game ? game->cloud.Get() : nullptr) cloud->DropPM();
}
