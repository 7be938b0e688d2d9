/*
 * Moves the player through buildings, their stages and the tasks of each stage. The progress lives
 * in the player's building record, while the table rows it points at are cached here, so
 * InitBuildInfo has to run after the id or the stage changes. Paying the last open task of a stage
 * advances the stage, finishing the last stage makes the reward due, and UnlockNextBuild then
 * moves on to the next building. The rest plays the check mark of a paid task and fits building
 * pictures to the background area.
 */
#include "home/BuildAreaManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/ZelmorDebug.h"
#include "config/MetaGameTables.h"
#include "config/TabrelConfigController.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/Node.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "home/BuildSpriteAnimData.h"
#include "home/Panel_BuildAreaBG.h"
#include "player/BuildingAreaSaveData.h"
#include "player/GoldShower.h"
#include "player/ItemManager.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "ui/UIManager.h"

namespace {
// The canvas reference size, the area when no background window is there to measure.
constexpr eng::Vec2 kReferenceArea{1080, 1920};
}  // namespace

// The order matters: the tables come first, then a saved id without a row is corrected, then the
// rows are cached. The grant needs currentbuildingItem, which InitBuildInfo sets.
void BuildAreaManager::OnInit() {
    const auto& tables = *TabrelConfigController::Instance();
    lb_BuildingItemConfig = tables.GetLB_BuildingItemConfig();
    lb_BuildingItemStateConfig = tables.GetLB_BuildingItemStateConfig();
    lb_BuildingTaskConfig = tables.GetLB_BuildingTaskConfig();
    if (ClampUnknownBuilding()) SaveBuildingData();
    InitBuildInfo();
    // A run that ended between the completing payment and the grant (or an older record) is paid now; no
    // box follows that grant, so nothing is held back from the counters.
    GrantCompletedReward();
    ReleaseRewardGold();
}

BuildingAreaSaveData& BuildAreaManager::Record() {
    return PlayerSave_PlayerDataManager::Instance()->BuildingAreaSaveData();
}

int BuildAreaManager::currentBuildingID() { return Record().currentBuildingID; }
void BuildAreaManager::currentBuildingID(int value) { Record().currentBuildingID = value; }
int BuildAreaManager::currentBuildingProcess() { return Record().currentBuildingProcess; }
void BuildAreaManager::currentBuildingProcess(int value) { Record().currentBuildingProcess = value; }
std::vector<int>& BuildAreaManager::completeTaskIds() { return Record().completeTaskIds; }
std::vector<int>& BuildAreaManager::currentBuildCompleteTaskIds() { return Record().currentBuildCompleteTaskIds; }

int BuildAreaManager::LastBuildingId() const {
    if (!lb_BuildingItemConfig || lb_BuildingItemConfig->DataList().empty()) return 0;
    return lb_BuildingItemConfig->DataList().back().Id;
}

// With ids 1001 to 1010, a saved 1015 becomes 1010 with all its stages done, and a saved 0 becomes
// a fresh record on 1001. An id missing from the middle of the table also goes to the last
// building. The caller has to save when this returns true.
bool BuildAreaManager::ClampUnknownBuilding() {
    if (!lb_BuildingItemConfig || lb_BuildingItemConfig->DataList().empty()) return false;
    BuildingAreaSaveData& r = Record();
    if (lb_BuildingItemConfig->GetOrDefault(r.currentBuildingID)) return false;
    const auto& rows = lb_BuildingItemConfig->DataList();
    const int saved = r.currentBuildingID;
    // Below the first id nothing can have been built; anything else was past the table's end (it shrank).
    if (saved < rows.front().Id) {
        r = BuildingAreaSaveData{};
        r.currentBuildingID = rows.front().Id;
    } else {
        const cfg::BuildingItem& last = rows.back();
        r.currentBuildingID = last.Id;
        r.currentBuildingProcess = last.MaxProcess;
        r.completeTaskIds.clear();
        r.currentBuildCompleteTaskIds.clear();
        // The finished building's task list is rebuilt from its stage rows, so that it agrees with
        // the new progress.
        for (int stage = 1; stage <= last.MaxProcess; ++stage)
            if (const auto* row = cfg::BuildingStageOf(*lb_BuildingItemStateConfig, last.Id, stage))
                r.currentBuildCompleteTaskIds.insert(r.currentBuildCompleteTaskIds.end(), row->CompleteTaskList.begin(),
                                                     row->CompleteTaskList.end());
    }
    ZelmorDebug::LogError("没有此建筑" + std::to_string(saved) + ", moved to building " +
                          std::to_string(r.currentBuildingID) + " stage " + std::to_string(r.currentBuildingProcess));
    return true;
}

// Caches the rows for the record's building and stage. The progress counts finished stages, so the
// stage being worked on is one higher: progress 2 of 5 loads stage 3, and progress 5 finds no
// stage 6.
void BuildAreaManager::InitBuildInfo() {
    if (!lb_BuildingItemConfig) return;
    const int id = currentBuildingID();
    currentbuildingItem = lb_BuildingItemConfig->GetOrDefault(id);
    if (!currentbuildingItem) {
        ZelmorDebug::LogError("没有此建筑" + std::to_string(id));
        currentBuildingItemState = nullptr;
        return;
    }
    const cfg::BuildingItemState* stage =
        cfg::BuildingStageOf(*lb_BuildingItemStateConfig, id, currentBuildingProcess() + 1);
    if (stage) {
        currentBuildingItemState = stage;
        currentStateBuildingTasks = &stage->CompleteTaskList_Ref;
        RefreshTaskMissions();
    } else {
        // When the last stage has just closed, currentStateBuildingTasks still points at it and
        // completeTaskIds is already empty. Calling RefreshTaskMissions here would therefore list
        // its paid tasks as open again.
        currentBuildingItemState = nullptr;
    }
}

// Open tasks are those of the stage whose ids are not in completeTaskIds, kept in table order.
// Null entries are left out, which lets the other methods use the pointers in taskMissions
// unchecked.
void BuildAreaManager::RefreshTaskMissions() {
    std::vector<const cfg::BuildingTask*> open;
    if (currentStateBuildingTasks) {
        const std::vector<int>& done = completeTaskIds();
        for (const cfg::BuildingTask* task : *currentStateBuildingTasks)
            if (task && std::find(done.begin(), done.end(), task->Id) == done.end()) open.push_back(task);
    }
    taskMissions = std::move(open);
}

bool BuildAreaManager::CheckIsCompleteCurrentBuildItem() {
    return currentbuildingItem && currentBuildingProcess() >= currentbuildingItem->MaxProcess;
}

bool BuildAreaManager::CheckIsCompleteAllBuildItem() {
    return CheckIsCompleteCurrentBuildItem() && currentBuildingID() >= LastBuildingId();
}

// False while a finished building has a successor waiting to be unlocked. It is true during
// construction and also after the last building is finished.
bool BuildAreaManager::IsUnLockBuildArea() {
    return !(CheckIsCompleteCurrentBuildItem() && currentBuildingID() < LastBuildingId());
}

// Counts from id 1001 and relies on ids without gaps: on building 1003 the result is 2 while it is
// being built and 3 once it is finished.
int BuildAreaManager::GetCompleteBuildCount() {
    return currentBuildingID() - 1001 + (CheckIsCompleteCurrentBuildItem() ? 1 : 0);
}

std::string BuildAreaManager::GetBuildingItemSprite(const cfg::BuildingItem& building, bool isComplete) {
    return building.BuildResName + (isComplete ? "Complete" : "Temp");
}

// Gives 0 when no task is open.
int BuildAreaManager::GetTaskMissionsMaxNeedStar() const {
    int most = 0;
    for (const cfg::BuildingTask* task : taskMissions) most = std::max(most, task->NeedStar);
    return most;
}

// Adds the open tasks of the stage in progress to the stars of the stages after it. With progress
// 1 of 5, stage 2 is in progress and its unpaid tasks are summed here, so the table sum starts at
// 1 + 2 = stage 3 and runs to stage 5.
int BuildAreaManager::GetCompleteCurrentBuildRemainStart() {
    int sum = 0;
    for (const cfg::BuildingTask* task : taskMissions) sum += task->NeedStar;
    if (currentbuildingItem && lb_BuildingItemStateConfig)
        sum += static_cast<int>(cfg::StarsOfStages(*lb_BuildingItemStateConfig, currentbuildingItem->Id,
                                                   currentBuildingProcess() + 2, currentbuildingItem->MaxProcess));
    ZelmorDebug::LogWarning("当前场景剩余完成的所需星星数" + std::to_string(sum));
    return sum;
}

// Returns a member list that is rebuilt on each call, so a reference from an earlier call sees the
// new contents. Finished stages come first, then the paid tasks of the stage in progress.
const std::vector<const cfg::BuildingTask*>& BuildAreaManager::GetCurrentBuildCompletedTask() {
    currentBuildTasksComplete.clear();
    if (!currentbuildingItem) return currentBuildTasksComplete;
    const int done = currentBuildingProcess();
    for (int stage = 1; stage <= done; ++stage)
        if (const auto* row = cfg::BuildingStageOf(*lb_BuildingItemStateConfig, currentbuildingItem->Id, stage))
            for (const cfg::BuildingTask* task : row->CompleteTaskList_Ref)
                if (task) currentBuildTasksComplete.push_back(task);
    // Both are checked because currentBuildingItemState becomes null after the last stage while
    // currentStateBuildingTasks can still point at that stage.
    if (currentStateBuildingTasks && currentBuildingItemState) {
        const std::vector<int>& ids = completeTaskIds();
        for (const cfg::BuildingTask* task : *currentStateBuildingTasks)
            if (task && std::find(ids.begin(), ids.end(), task->Id) != ids.end())
                currentBuildTasksComplete.push_back(task);
    }
    return currentBuildTasksComplete;
}

bool BuildAreaManager::IsTaskOpen(int taskId) const {
    return std::any_of(taskMissions.begin(), taskMissions.end(),
                       [taskId](const cfg::BuildingTask* t) { return t->Id == taskId; });
}

// For a stage of 3 tasks at progress 1 of 4, the first two payments are just recorded. The third
// brings the count to 3, so the stage's ids are cleared, the progress becomes 2 and InitBuildInfo
// loads stage 3.
bool BuildAreaManager::CompleteOneTask(const cfg::BuildingTask& task, bool save) {
    // A second tap or a stale row must not pay twice or close a stage early.
    if (!currentbuildingItem || !IsTaskOpen(task.Id)) {
        ZelmorDebug::LogError("BuildAreaManager: task " + std::to_string(task.Id) + " is not open; not recorded");
        return false;
    }
    // The first list holds the current stage's paid tasks and is emptied when the stage closes;
    // the second keeps collecting for the whole building.
    completeTaskIds().push_back(task.Id);
    currentBuildCompleteTaskIds().push_back(task.Id);
    RefreshTaskMissions();
    const std::size_t stageSize = currentStateBuildingTasks ? currentStateBuildingTasks->size() : 0;
    if (completeTaskIds().size() >= stageSize) {
        ZelmorDebug::LogWarning("完成一个进度");
        completeTaskIds().clear();
        const int max = currentbuildingItem->MaxProcess;
        // The limit keeps the progress from going past MaxProcess.
        if (currentBuildingProcess() + 1 <= max) currentBuildingProcess(currentBuildingProcess() + 1);
        if (currentBuildingProcess() >= max) {
            if (currentBuildingID() < LastBuildingId())
                CompleteCurrentBuilding();
            else
                CompleteAllBuilding();
        }
        InitBuildInfo();
    }
    // With save false the reward is not granted here either. GrantCompletedReward then has to be
    // called separately, or OnInit grants it at the next start.
    if (save) {
        SaveBuildingData();
        GrantCompletedReward();
    }
    return true;
}

// The grant checks the progress, so the progress has to be raised first.
void BuildAreaManager::CompleteCurrentBuildAllTask() {
    if (!currentbuildingItem) return;
    currentBuildingProcess(currentbuildingItem->MaxProcess);
    SaveBuildingData();
    GrantCompletedReward();
}

bool BuildAreaManager::GrantCompletedReward() {
    BuildingAreaSaveData& r = Record();
    if (!currentbuildingItem || !CheckIsCompleteCurrentBuildItem() || r.rewardGranted) return false;
    // Marked first, so that the grants' own saves carry the mark and no restart grants it twice.
    r.rewardGranted = true;
    ZelmorDebug::LogWarning("发放建筑奖励" + std::to_string(currentbuildingItem->Id));
    RewardsDataPtr granted = ItemManager::Instance()->AddReward(currentbuildingItem->Reward, 1, AcquisitionMethod::Build);
    if (granted) {
        // The same amount goes into both totals, so ReleaseRewardGold gives back exactly what was
        // held. It is added up, so a second grant before a release loses nothing.
        heldRewardGold_ += granted->Gold();
        GoldShower::HoldBack(granted->Gold());
    }
    SaveBuildingData();
    return true;
}

// The held amount is set to zero as it is read, so a second call releases 0.
void BuildAreaManager::ReleaseRewardGold() { GoldShower::Release(std::exchange(heldRewardGold_, 0)); }

// InitBuildInfo reads the id and progress from the record, so it has to follow NextBuilding.
void BuildAreaManager::UnlockNextBuild() {
    Record().NextBuilding();
    InitBuildInfo();
    SaveBuildingData();
}

// Callers change the record in place through references, so it is handed back to its own setter
// here.
void BuildAreaManager::SaveBuildingData() {
    PlayerSave_PlayerDataManager* player = PlayerSave_PlayerDataManager::Instance();
    player->BuildingAreaSaveData(player->BuildingAreaSaveData());
}

void BuildAreaManager::CompleteCurrentBuilding() { ZelmorDebug::LogWarning("完成一个建筑"); }
void BuildAreaManager::CompleteAllBuilding() { ZelmorDebug::LogWarning("完成了所有建筑"); }

// With n = 2 the building's list gets the tasks of stages 1 and 2, the progress becomes 2, and
// stage 3 is next with none of its tasks paid. The cached rows stay old until InitBuildInfo runs.
void BuildAreaManager::JumpProcess(int n) {
    BuildingAreaSaveData& r = Record();
    r.currentBuildCompleteTaskIds.clear();
    if (currentbuildingItem)
        for (int stage = 1; stage <= n; ++stage)
            if (const auto* row = cfg::BuildingStageOf(*lb_BuildingItemStateConfig, currentbuildingItem->Id, stage))
                r.currentBuildCompleteTaskIds.insert(r.currentBuildCompleteTaskIds.end(), row->CompleteTaskList.begin(),
                                                     row->CompleteTaskList.end());
    r.currentBuildingProcess = n;
    r.completeTaskIds.clear();
}

eng::Task<void> BuildAreaManager::PlayBuildTaskBtnComplete(eng::Node* buildBtnTran, eng::Node* chenckImgTran) {
    eng::Handle<eng::Node> button(buildBtnTran), check(chenckImgTran);
    if (button) {
        button->SetLocalScale({1, 1, 1});
        eng::Sequence seq = eng::tween::NewSequence();
        seq.Append(eng::tween::Scale(button, 0.2f, 0.3f));
        seq.AppendCallback([button, check] {
            if (check) {
                check->SetActive(true);
                check->SetLocalScale({1.8f, 1.8f, 1.8f});
            }
            if (button) button->SetActive(false);
        });
        if (check) {
            seq.Append(eng::tween::Scale(check, 0.8f, 0.3f));
            seq.Append(eng::tween::Scale(check, 1.0f, 0.2f));
        }
        // The hidden button gets its full size back, so it does not appear shrunken when it is
        // shown again.
        seq.AppendCallback([button, check] {
            if (button) button->SetLocalScale({1, 1, 1});
            if (check) check->SetLocalScale({1, 1, 1});
        });
        seq.SetTarget(button);
    }
    co_await eng::Delay(800);
}

// In an area of 1080 x 1920, a 1000 x 2000 design is narrower (0.5 against 0.5625) and is scaled
// by width: 1.08, giving 1080 x 2160. A 2000 x 2000 design is scaled by height: 0.96, giving 1920
// x 1920. Either way the area is covered and the excess runs over the edges. A design without a
// size gives 1.
float BuildAreaManager::CoverScale(float designWidth, float designHeight, eng::Vec2 area) {
    if (designWidth <= 0 || designHeight <= 0) return 1;
    if (area.y > 0 && designWidth / designHeight < area.x / area.y) return area.x / designWidth;
    return area.y / designHeight;
}

void BuildAreaManager::InitMatchLayoutModel(float designWidth, float designHeight) {
    const eng::Vec2 area = BackgroundAreaSize();
    ZelmorDebug::LogWarning("当前屏幕分辨率Screen.width [" + std::to_string(area.x) + "]Screen.height[" +
                            std::to_string(area.y));
    ZelmorDebug::LogWarning("当前建造背景分辨率Screen.width [" + std::to_string(designWidth) + "]Screen.height[" +
                            std::to_string(designHeight));
    ScreenSize = area;
    adaptScale = CoverScale(designWidth, designHeight, area);
    ZelmorDebug::LogWarning("adaptScale" + std::to_string(adaptScale));
}

// The rect keeps the design's own size and the scale does the fitting, so children placed in
// design units stay in proportion. ScreenSize and adaptScale are updated even when there is no
// rect.
void BuildAreaManager::MatchLayoutRect(eng::RectTransform* rectTransform, const BuildSpriteAnimData& layout) {
    InitMatchLayoutModel(layout.designWidth, layout.designHeight);
    if (!rectTransform) return;
    rectTransform->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Horizontal, layout.designWidth);
    rectTransform->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Vertical, layout.designHeight);
    rectTransform->GetNode()->SetLocalScale({adaptScale, adaptScale, adaptScale});
}

eng::Vec2 BuildAreaManager::BackgroundAreaSize() {
    UIManager* ui = UIManager::InstanceNotAutoCreate();
    Panel_BuildAreaBG* bg = ui ? ui->GetWindow<Panel_BuildAreaBG>() : nullptr;
    eng::RectTransform* area = bg ? bg->BuildArearBGTran.Get() : nullptr;
    if (!area) return kReferenceArea;
    // The layout is brought up to date before it is measured, since a window that has just opened
    // may still report an old or zero size.
    area->ForceUpdateRectTransforms();
    const eng::Vec2 size = area->GetSize();
    return size.x > 0 && size.y > 0 ? size : kReferenceArea;
}
