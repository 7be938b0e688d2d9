#pragma once
#include <cstdint>

#include "app/SceneSingleton.h"
#include "config/cfg/Enums.h"

namespace cfg {
class LB_LevelGuideConfig;
class LevelGuide;
}  // namespace cfg
class Panel_LevelGuide;

// Decides when a level guide step shows and what completing it does. The level game calls it when a level
// starts, after merges, when a piece gets a buff, when the dropper makes its next piece and when the task
// banner closes. Nothing in the game chooses a step yet (isNeedGuide is only ever cleared), so no guide
// shows until something sets currentLevelGuideData and isNeedGuide. Main thread only.
class LevelGuideManager : public SceneSingleton<LevelGuideManager> {
    ENG_COMPONENT(LevelGuideManager)
public:
    LevelGuideManager() = default;
    LevelGuideManager(const LevelGuideManager& other) : SceneSingleton(other) {}

    const cfg::LB_LevelGuideConfig* LB_LevelGuideConfig = nullptr;
    int currentLevelStage = 1;
    const cfg::LevelGuide* currentLevelGuideData = nullptr;
    bool isNeedGuide = false;

    // A level (re)starts: no step pending, the first stage.
    void InitCheckLevelGuide();
    void LoadLevelData() { isNeedGuide = false; }
    // Whether the table has a row for the current level at stage 0.
    bool CheckLevelIsNeedGuide() const;
    void StartLevelGuide(cfg::GuideShowType guideShowType);
    void ShowGuidePanel();
    void CompleteGuide(cfg::GuideCompleteType guideCompleteType);
    void ExcuteGuideAction();
    const cfg::LevelGuide* GetLevelGuide() const { return currentLevelGuideData; }
    // The guide window as the window manager holds it, or null.
    Panel_LevelGuide* panel_LevelGuide() const;

protected:
    void OnInit() override;
};
