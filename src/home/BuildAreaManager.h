#pragma once
#include <vector>

#include "app/SceneSingleton.h"
#include "config/MetaGameTables.h"
#include "config/cfg/TableClasses.h"
#include "engine/core/Math.h"
#include "engine/task/Task.h"

namespace eng {
class RectTransform;
class Node;
}  // namespace eng
struct BuildingAreaSaveData;
struct BuildSpriteAnimData;

// Why parts of a building are played.
enum class BuildPartAnimTriggerType { None = 0, InitStart = 1, InfoView = 2, CompleteView = 3, BuildPay = 4 };

// The building meta-game's progress: which building and stage the player is on, which tasks are open and what
// they cost. Every value lives in the player record's building record; the manager only keeps the table rows
// the record points at. Main thread only.
class BuildAreaManager : public SceneSingleton<BuildAreaManager> {
    ENG_COMPONENT(BuildAreaManager)
public:
    static constexpr const char* AnimPlayingLayerName = "pop";
    static constexpr const char* AnimPlayEndLayerName = "BG";
    static constexpr const char* AnimPlayViewLayerName = "Default";

    BuildAreaManager() = default;
    BuildAreaManager(const BuildAreaManager& other) : SceneSingleton(other) {}

    const cfg::LB_BuildingItemConfig* lb_BuildingItemConfig = nullptr;
    const cfg::LB_BuildingItemStateConfig* lb_BuildingItemStateConfig = nullptr;
    const cfg::LB_BuildingTaskConfig* lb_BuildingTaskConfig = nullptr;

    const cfg::BuildingItem* currentbuildingItem = nullptr;
    const cfg::BuildingItemState* currentBuildingItemState = nullptr;
    const std::vector<const cfg::BuildingTask*>* currentStateBuildingTasks = nullptr;
    std::vector<const cfg::BuildingTask*> taskMissions;
    std::vector<const cfg::BuildingTask*> currentBuildTasksComplete;
    eng::Vec2 ScreenSize{0, 0};
    float adaptScale = 1;

    // The record's fields (the lists by reference; setters do not save).
    int currentBuildingID();
    void currentBuildingID(int value);
    int currentBuildingProcess();
    void currentBuildingProcess(int value);
    std::vector<int>& completeTaskIds();
    std::vector<int>& currentBuildCompleteTaskIds();

    bool CheckIsCompleteCurrentBuildItem();
    bool CheckIsCompleteAllBuildItem();
    bool IsUnLockBuildArea();
    static int GetCurrentBuildIndex(const cfg::BuildingItem& building) { return cfg::BuildingAreaNumber(building.Id); }
    int GetCompleteBuildCount();
    static std::string GetBuildingItemSprite(const cfg::BuildingItem& building, bool isComplete);
    int GetTaskMissionsMaxNeedStar() const;
    int GetCompleteCurrentBuildRemainStart();
    const std::vector<const cfg::BuildingTask*>& GetCurrentBuildCompletedTask();
    static float GetAnimSpeedOffset(BuildPartAnimTriggerType) { return 0; }
    // The id of the last building row in file order (0 without rows).
    int LastBuildingId() const;
    // Whether the task is one of the current stage's open tasks (a paid or foreign task is not).
    bool IsTaskOpen(int taskId) const;

    void InitBuildInfo();
    void InitBuild() { InitBuildInfo(); }
    void RefreshTaskMissions();

    // Records one paid open task; a task that is not open is refused with a log and changes nothing.
    // With save false the caller saves the player record itself (the star payment that goes with it).
    bool CompleteOneTask(const cfg::BuildingTask& task, bool save = true);
    void CompleteCurrentBuildAllTask();
    // Grants the finished current building's whole reward (acquisition Build) once, recorded in the
    // building record; the reward window only shows it. False when there was nothing to grant.
    bool GrantCompletedReward();
    // The counters leave a building's gold out from its grant until its treasure box is collected.
    void ReleaseRewardGold();
    void UnlockNextBuild();
    void SaveBuildingData();
    void CompleteCurrentBuilding();
    void CompleteAllBuilding();
    // Debug jump to n finished stages of the current building (neither saves nor refreshes).
    void JumpProcess(int n);

    // Turns a build button into a check mark; completes 800 ms after it starts.
    static eng::Task<void> PlayBuildTaskBtnComplete(eng::Node* buildBtnTran, eng::Node* chenckImgTran);

    // Cover fit of a building picture to the home background's picture area.
    void InitMatchLayoutModel(float designWidth, float designHeight);
    void MatchLayoutRect(eng::RectTransform* rectTransform, const BuildSpriteAnimData& layout);
    // The area the fit covers (the home background window's picture area); none: the canvas reference size.
    static eng::Vec2 BackgroundAreaSize();
    // The cover scale of a design size in an area: the larger of the two ratios.
    static float CoverScale(float designWidth, float designHeight, eng::Vec2 area);

protected:
    void OnInit() override;

private:
    int heldRewardGold_ = 0;
    BuildingAreaSaveData& Record();
    // A saved id without a row is moved to the nearest valid state (true when it moved).
    bool ClampUnknownBuilding();
};
