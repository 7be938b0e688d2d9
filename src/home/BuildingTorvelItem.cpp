/*
 * Shows one building as a background picture plus pooled parts that are laid over it by animation
 * name. A name is looked up in a loaded layout, each part entry found there takes an object from
 * the shared pool, and the part then animates itself. Two layouts can be in use, one for the
 * current building and one for a replay in an info view, and the trigger kind picks between them.
 * Most of the work runs as coroutines that span frames, so handles and the helper's layout
 * generation are checked again after waits. Parts of a replay are remembered so that they can be
 * handed back, and a replay must be cancelled before its parts are recycled.
 */
#include "home/BuildingTorvelItem.h"

#include <algorithm>
#include <cmath>

#include "app/ZelmorDebug.h"
#include "config/MetaGameTables.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "home/BuildPartItem.h"
#include "home/BuildResLoadHelper.h"
#include "player/PlayerSave_PlayerDataManager.h"

void BuildingTorvelItem::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }

// Untouched means that a current building exists, is not complete, has process 0 and has no
// completed task. One finished task is therefore enough to hide the site, even while the process
// is still 0.
void BuildingTorvelItem::RefreshSite() {
    eng::Image* site = siteRender.Get();
    if (!site) return;
    BuildAreaManager* model = BuildAreaManager::Instance();
    BuildResLoadHelper* res = BuildResLoadHelper::Instance();
    const bool untouched = model->currentbuildingItem && !model->CheckIsCompleteCurrentBuildItem() &&
                           model->currentBuildingProcess() == 0 && model->currentBuildCompleteTaskIds().empty();
    // The sprite is set before the visibility because the next line asks the image for it: an
    // atlas that is not loaded or has no "Site" picture keeps the node hidden.
    site->SetSprite(res->currentBuildBGAtlas ? res->currentBuildBGAtlas->GetSprite("Site") : nullptr);
    site->GetNode()->SetActive(untouched && site->GetSprite());
}

void BuildingTorvelItem::OnRefreshBuildingBG() {
    BuildResLoadHelper* res = BuildResLoadHelper::Instance();
    if (res->currentBuildBGAtlas && res->currentBuildSpriteAnimData)
        SetBg(res->currentBuildBGAtlas->GetSprite("BG"), *res->currentBuildSpriteAnimData, "BG");
    RefreshSite();
    // The start-up parts are laid out on the first refresh only. Later refreshes change the
    // background and the site and leave standing parts alone.
    if (!isInit) {
        isInit = true;
        InitBuildStartAnim().Forget();
    }
}

void BuildingTorvelItem::SetBg(std::shared_ptr<eng::Sprite> sprite, const BuildSpriteAnimData& layout,
                               const std::string&) {
    BuildAreaManager::Instance()->MatchLayoutRect(BuildBGRect.Get(), layout);
    if (eng::Image* img = BuildBGSpritRender.Get()) {
        img->SetSprite(std::move(sprite));
        // The parameter has been moved from by now, so the image itself is asked. With no sprite
        // the alpha drops to 0, so that no plain white rectangle is drawn.
        img->SetColor({1, 1, 1, img->GetSprite() ? 1.0f : 0.0f});
    }
}

// Rebuilds the parts that are already paid for, with the InitStart trigger. Parts handed out
// earlier are recycled first, otherwise they would stand twice.
eng::Task<void> BuildingTorvelItem::InitBuildStartAnim() {
    eng::Handle<BuildingTorvelItem> self(this);
    BuildResLoadHelper::Instance()->RecycleOutPartList();
    RefreshSite();
    BuildAreaManager* model = BuildAreaManager::Instance();
    // Each name runs as its own task, so different groups fill in side by side while the parts
    // inside one group keep their order.
    auto playAll = [&](const cfg::BuildingTask& task) {
        for (const std::string& name : task.CompleteTaskAnimName)
            PlayAnim(name, BuildPartAnimTriggerType::InitStart, {}).Forget();
    };
    if (const cfg::BuildingItem* building = model->currentbuildingItem) {
        if (model->CheckIsCompleteCurrentBuildItem()) {
            ZelmorDebug::LogWarning("初始化已完成背景");
            // Stages count from 1 up to and including MaxProcess. A stage without a row is logged
            // and skipped, so the remaining stages still appear.
            for (int stage = 1; stage <= building->MaxProcess; ++stage) {
                const auto* row = cfg::BuildingStageOf(*model->lb_BuildingItemStateConfig, building->Id, stage);
                if (!row) {
                    ZelmorDebug::LogError("InitBuildStartAnim出错");
                    continue;
                }
                for (const cfg::BuildingTask* task : row->CompleteTaskList_Ref)
                    if (task) playAll(*task);
            }
        } else {
            // An unfinished building shows just the tasks recorded as complete. An id with no row
            // in the task table is passed over.
            const std::vector<int> ids = model->currentBuildCompleteTaskIds();
            for (int id : ids)
                if (const cfg::BuildingTask* task = model->lb_BuildingTaskConfig->GetOrDefault(id)) playAll(*task);
        }
    }
    // Gives the started groups one frame. The task ending does not mean that all parts are in
    // place.
    co_await eng::NextFrame();
}

// Takes a part from the pool and places it under the background rectangle, or under this node if
// there is none. Returns null when the pool is absent or gives nothing, so callers must check.
BuildPartItem* BuildingTorvelItem::GetBuildPartItemObj(BuildSinglePartData& partData,
                                                       BuildPartAnimTriggerType triggerKind) {
    BuildResLoadHelper* res = BuildResLoadHelper::Instance();
    if (!res->BuildPartItemPool) return nullptr;
    BuildPartItem* part = res->BuildPartItemPool->GetObj();
    if (!part) return nullptr;
    part->GetNode()->SetParent(BuildBGRect ? BuildBGRect->GetNode() : GetNode(), false);
    part->GetNode()->SetLocalScale(1);
    part->GetNode()->SetActive(true);
    // Writes the default start position into the layout entry itself: a part at (10, 100) starts
    // from (10, 192). Callers wanting another start must set it after this call.
    partData.startAnchorPos = {partData.x, partData.y + 92};
    // Replay parts are listed here so that RecycleViewOutPart can find them. Parts of the current
    // building are not.
    if (triggerKind == BuildPartAnimTriggerType::InfoView) viewPartItemPool.emplace_back(part);
    return part;
}

void BuildingTorvelItem::SortParts() {
    eng::RectTransform* rect = BuildBGRect.Get();
    if (!rect) return;
    eng::Node* holder = rect->GetNode();
    // The children are collected before anything moves, because SetAsLastSibling shifts the
    // indices that the loop above it walks.
    std::vector<std::pair<int, eng::Node*>> parts;
    for (int i = 0; i < holder->ChildCount(); ++i) {
        eng::Node* child = holder->GetChild(i);
        if (auto* p = child->GetComponent<BuildPartItem>()) parts.emplace_back(p->sortingOrder, child);
    }
    std::stable_sort(parts.begin(), parts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Moving each part to the end in ascending order leaves them sorted: orders 5, 3, 3 become 3,
    // 3, 5, with the two equal ones in their former sequence. Children that are not parts end up
    // in front of them in the list, so they are drawn first.
    for (auto& [order, node] : parts) node->SetAsLastSibling();
}

int BuildingTorvelItem::ShownPartCount() const {
    eng::RectTransform* rect = BuildBGRect.Get();
    if (!rect) return 0;
    int n = 0;
    eng::Node* holder = rect->GetNode();
    // Inactive children do not count, nor do children without a BuildPartItem.
    for (int i = 0; i < holder->ChildCount(); ++i)
        if (holder->GetChild(i)->ActiveSelf() && holder->GetChild(i)->GetComponent<BuildPartItem>()) ++n;
    return n;
}

// Plays one named group from the layout that the trigger kind selects. A layout that is not loaded
// ends the task silently, an unknown name is logged. How the parts overlap in time depends on the
// group's animation type.
eng::Task<void> BuildingTorvelItem::PlayAnim(std::string animationName, BuildPartAnimTriggerType triggerKind,
                                             eng::CancellationToken token) {
    // The component can be destroyed while a part is animating, so the code after a wait goes
    // through this handle.
    eng::Handle<BuildingTorvelItem> self(this);
    BuildResLoadHelper* res = BuildResLoadHelper::Instance();
    auto& layout = triggerKind == BuildPartAnimTriggerType::InfoView ? res->viewBuildSpriteAnimData
                                                                     : res->currentBuildSpriteAnimData;
    if (!layout) co_return;
    auto it = layout->buildSpriteAnimData.find(animationName);
    if (it == layout->buildSpriteAnimData.end()) {
        ZelmorDebug::LogError("检查配置表或数据，其中之一没有这个动画" + animationName);
        co_return;
    }
    // A new building's load replaces the layout between frames: each step checks that it still stands.
    const int generation = res->layoutGeneration;
    std::vector<BuildSinglePartData>& parts = it->second.buildSinglePartDatas;
    const std::size_t n = parts.size();
    // Fetches the part for entry i, or null when the view or helper is gone, the layout was
    // replaced or the pool has nothing. The checks come first because parts refers into the layout
    // and may be read only while that layout stands. Callers skip the entry on null.
    auto take = [&](std::size_t i) -> BuildPartItem* {
        BuildingTorvelItem* view = self.Get();
        BuildResLoadHelper* r = BuildResLoadHelper::InstanceNotAutoCreate();
        if (!view || !r || r->layoutGeneration != generation) return nullptr;
        return view->GetBuildPartItemObj(parts[i], triggerKind);
    };
    // Start-up ignores the group's own type and gives each part None, one after another.
    if (triggerKind == BuildPartAnimTriggerType::InitStart) {
        for (std::size_t i = 0; i < n; ++i)
            if (BuildPartItem* p = take(i))
                co_await p->PlayAnim(self.Get(), nullptr, parts[i], BuildPartItemAnimType::None, i == n - 1,
                                     triggerKind, token);
        co_return;
    }
    const BuildPartItemAnimType kind = it->second.buildPartItemAnimType;
    switch (kind) {
        case BuildPartItemAnimType::None:
        case BuildPartItemAnimType::group:
        case BuildPartItemAnimType::single:
            for (std::size_t i = 0; i < n; ++i)
                if (BuildPartItem* p = take(i))
                    co_await p->PlayAnim(self.Get(), nullptr, parts[i], kind, i == n - 1, triggerKind, token);
            break;
        case BuildPartItemAnimType::yun:
            for (std::size_t i = 0; i < n; ++i) {
                BuildPartItem* part = take(i);
                if (!part) continue;
                BuildingTorvelItem* view = self.Get();
                BuildSinglePartData& p = parts[i];
                // Runs after take(), which has just written the default start. With x = 200 the
                // first three names start at 170 and "10-5-yun" at 230, both at their final y;
                // other names keep the y + 92 start.
                if (p.name == "10-3-yun" || p.name == "10-4-yun" || p.name == "10-6-yun")
                    p.startAnchorPos = {p.x - 30, p.y};
                else if (p.name == "10-5-yun")
                    p.startAnchorPos = {p.x + 30, p.y};
                eng::Task<void> t =
                    part->PlayAnim(view, nullptr, p, BuildPartItemAnimType::group, true, triggerKind, token);
                // The parts move together: all but the last are let go, and the wait on the last
                // one holds the group's task open.
                if (i == n - 1)
                    co_await std::move(t);
                else
                    std::move(t).Forget();
            }
            break;
        case BuildPartItemAnimType::chair: {
            ZelmorDebug::LogWarning("之前buildSinglePartDatas.Count" + std::to_string(n));
            // The table has to stand before the chairs, which are placed relative to it. Without
            // an entry of this name the group is not played at all.
            auto table = std::find_if(parts.begin(), parts.end(),
                                      [](const BuildSinglePartData& p) { return p.name == "7-5-chair"; });
            if (table == parts.end()) {
                ZelmorDebug::LogError("检查桌子的名字");
                co_return;
            }
            const std::size_t tableIndex = static_cast<std::size_t>(table - parts.begin());
            if (BuildPartItem* p = take(tableIndex))
                co_await p->PlayAnim(self.Get(), nullptr, parts[tableIndex], BuildPartItemAnimType::single, false,
                                     triggerKind, token);
            // The wait above may have outlived the layout, so it is checked again before the
            // table's position is read.
            if (res != BuildResLoadHelper::InstanceNotAutoCreate() || res->layoutGeneration != generation) co_return;
            const eng::Vec2 c{parts[tableIndex].x, parts[tableIndex].y};
            for (std::size_t i = 0; i < n; ++i) {
                if (i == tableIndex) continue;
                BuildPartItem* part = take(i);
                if (!part) continue;
                BuildingTorvelItem* view = self.Get();
                BuildSinglePartData& p = parts[i];
                eng::Vec2 d{p.x - c.x, p.y - c.y};
                const float len = std::sqrt(d.x * d.x + d.y * d.y);
                // Each chair starts 50 units further out on the line from the table through its
                // own place. With the table at (0, 0) and a chair at (30, 40), the length is 50,
                // the direction (0.6, 0.8) and the start (60, 80). A chair exactly on the table
                // gets a zero direction, which avoids dividing by 0.
                eng::Vec2 dir = len > 0.00001f ? eng::Vec2{d.x / len, d.y / len} : eng::Vec2{0, 0};
                p.startAnchorPos = {p.x + dir.x * 50, p.y + dir.y * 50};
                co_await part->PlayAnim(view, nullptr, p, BuildPartItemAnimType::chair, i == n - 1, triggerKind, token);
            }
            ZelmorDebug::LogWarning("之前buildSinglePartDatas.Count" + std::to_string(n));
            break;
        }
        case BuildPartItemAnimType::sameTime: {
            // Marked entries play together when the first of them is reached, the others wait
            // their turn. With entries 0 to 4 and marks on 1 and 3: 0 plays alone, 1 and 3 start
            // together, 2 follows once 1 is done, 3 is skipped as already started, then 4 plays.
            bool started = false;
            for (std::size_t i = 0; i < n; ++i) {
                const bool marked = parts[i].BuildPartItemAnimType == BuildPartItemAnimType::sameTime;
                if (!marked) {
                    if (BuildPartItem* p = take(i))
                        co_await p->PlayAnim(self.Get(), nullptr, parts[i], BuildPartItemAnimType::group, i == n - 1,
                                             triggerKind, token);
                } else if (!started) {
                    started = true;
                    for (std::size_t j = i + 1; j < n; ++j)
                        if (parts[j].BuildPartItemAnimType == BuildPartItemAnimType::sameTime)
                            if (BuildPartItem* p = take(j))
                                p->PlayAnim(self.Get(), nullptr, parts[j], BuildPartItemAnimType::single, false,
                                            triggerKind, token)
                                    .Forget();
                    if (BuildPartItem* p = take(i))
                        co_await p->PlayAnim(self.Get(), nullptr, parts[i], BuildPartItemAnimType::single, true,
                                             triggerKind, token);
                }
            }
            break;
        }
        default:
            break;
    }
}

eng::Task<void> BuildingTorvelItem::PlayCurrentBuildItmeTorvel(std::vector<std::string> animationNameList) {
    // The first paid task clears the site away for its parts.
    if (eng::Image* site = siteRender.Get(); site && site->GetNode()->ActiveSelf()) site->GetNode()->SetActive(false);
    // All groups start at once and just the last is awaited. An empty list finishes right after
    // the site is hidden.
    for (std::size_t i = 0; i < animationNameList.size(); ++i) {
        eng::Task<void> t = PlayAnim(animationNameList[i], BuildPartAnimTriggerType::BuildPay, {});
        if (i + 1 == animationNameList.size())
            co_await std::move(t);
        else
            std::move(t).Forget();
    }
}

eng::Task<void> BuildingTorvelItem::PlayCurrentBuildItmeView(const cfg::BuildingItem* building,
                                                             BuildPartAnimTriggerType triggerKind,
                                                             float animIntervalTime) {
    eng::Handle<BuildingTorvelItem> self(this);
    // Each replay gets its own source. The previous one is replaced, not cancelled, so a caller
    // must call CancelViewTokenSource before starting over.
    cancellationTokenSource = std::make_shared<eng::CancellationTokenSource>();
    eng::CancellationToken token = cancellationTokenSource->Token();
    if (!building) co_return;
    const auto* stages = BuildAreaManager::Instance()->lb_BuildingItemStateConfig;
    // The delay takes whole units, so a fraction is rounded up: 250.2 becomes 251.
    const int interval = static_cast<int>(std::ceil(animIntervalTime));
    for (int s = 1; s <= building->MaxProcess; ++s) {
        const auto* row = cfg::BuildingStageOf(*stages, building->Id, s);
        if (!row) continue;
        for (const cfg::BuildingTask* task : row->CompleteTaskList_Ref) {
            if (!task) continue;
            const auto& names = task->CompleteTaskAnimName;
            for (std::size_t k = 0; k < names.size(); ++k) {
                BuildingTorvelItem* view = self.Get();
                if (!view) co_return;
                eng::Task<void> t = view->PlayAnim(names[k], triggerKind, token);
                // For a task with names a, b and c, a and b start without waiting. In an earlier
                // stage c starts too and the next task follows after the interval; in the last
                // stage c is awaited, so the replay ends with its animation.
                if (k + 1 < names.size()) {
                    std::move(t).Forget();
                } else if (s < building->MaxProcess) {
                    std::move(t).Forget();
                    co_await eng::Delay(interval, eng::DelayType::GameTime, token);
                } else {
                    co_await std::move(t);
                }
            }
        }
    }
}

void BuildingTorvelItem::CancelViewTokenSource() {
    if (cancellationTokenSource) cancellationTokenSource->Cancel();
}

void BuildingTorvelItem::RecycleViewOutPart() {
    BuildResLoadHelper* res = BuildResLoadHelper::InstanceNotAutoCreate();
    for (auto& h : viewPartItemPool)
        if (BuildPartItem* p = h.Get()) {
            // The animation is stopped before the part goes back, since the pool may hand the same
            // object out again. The helper is not created just for this, so with no helper the
            // parts are merely forgotten.
            p->KillAnim();
            if (res && res->BuildPartItemPool) res->BuildPartItemPool->RecycleObj(p);
        }
    viewPartItemPool.clear();
}
