/*
 * Shows the first open building tasks in a fixed set of row cells. A refresh waits two frames,
 * drops out if a newer one has started, and then hands at most kShown tasks to the cells. Cells
 * left without a task are hidden and lose their task pointer.
 */
#include "home/BuildAreaTaskScrollview.h"

#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "home/BuildTaskItem.h"

namespace BuildScrollview {

void BuildAreaTaskScrollview::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }

void BuildAreaTaskScrollview::RefreshScrollview(const std::vector<const cfg::BuildingTask*>& tasks) {
    if (tasks.empty()) return;
    RefreshLater(eng::Handle<BuildAreaTaskScrollview>(this), tasks).Forget();
}

// The handle and the task list are taken by value because they must outlast the call that started
// the wait.
eng::Task<void> BuildAreaTaskScrollview::RefreshLater(eng::Handle<BuildAreaTaskScrollview> self,
                                                      std::vector<const cfg::BuildingTask*> tasks) {
    // Each refresh takes the next number; if calls 1 and 2 are both waiting, call 1 finds
    // refreshSerial_ at 2 and stops.
    const int serial = self ? ++self->refreshSerial_ : 0;
    co_await eng::DelayFrame(2);
    BuildAreaTaskScrollview* list = self.Get();
    // A later refresh wins over one still waiting.
    if (!list || serial != list->refreshSerial_) co_return;
    list->buildingTasksShow.clear();
    for (const cfg::BuildingTask* t : tasks) {
        if (list->buildingTasksShow.size() >= kShown) break;
        if (t) list->buildingTasksShow.push_back(t);
    }
    list->OnDataRetrieved(list->buildingTasksShow);
}

void BuildAreaTaskScrollview::OnDataRetrieved(const std::vector<const cfg::BuildingTask*>& tasks) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        BuildTaskItem* cell = cells[i].Get();
        if (!cell) continue;
        if (i < tasks.size()) {
            cell->RefrehItem(*tasks[i]);
            cell->GetNode()->SetActive(true);
        } else {
            // Clearing the task keeps ShownCells from returning this row, even if something else
            // activates it.
            cell->buildingTask = nullptr;
            cell->GetNode()->SetActive(false);
        }
    }
}

std::vector<BuildTaskItem*> BuildAreaTaskScrollview::ShownCells() const {
    std::vector<BuildTaskItem*> out;
    for (const auto& c : cells)
        if (BuildTaskItem* cell = c.Get(); cell && cell->buildingTask && cell->GetNode()->ActiveSelf())
            out.push_back(cell);
    return out;
}

}  // namespace BuildScrollview
