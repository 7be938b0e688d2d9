#pragma once
#include <vector>

#include "config/cfg/TableClasses.h"
#include "engine/core/Handle.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Component.h"
#include "engine/task/Task.h"

class BuildTaskItem;

namespace BuildScrollview {

// The task window's list: the first two open tasks, one row each (a row without a task is hidden).
class BuildAreaTaskScrollview : public eng::Component {
    ENG_COMPONENT(BuildAreaTaskScrollview)
public:
    static constexpr std::size_t kShown = 2;

    BuildAreaTaskScrollview() = default;
    BuildAreaTaskScrollview(const BuildAreaTaskScrollview& other) : Component(other) { eng::CopyFields(*this, other); }

    std::vector<eng::Handle<BuildTaskItem>> cells;
    std::vector<const cfg::BuildingTask*> buildingTasksShow;

    // Shows the first two of the tasks two frames later; a missing or empty list leaves the rows as they are.
    void RefreshScrollview(const std::vector<const cfg::BuildingTask*>& tasks);
    void OnDataRetrieved(const std::vector<const cfg::BuildingTask*>& tasks);
    // The rows showing a task now.
    std::vector<BuildTaskItem*> ShownCells() const;

    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.cells);
    }

private:
    static eng::Task<void> RefreshLater(eng::Handle<BuildAreaTaskScrollview> self,
                                        std::vector<const cfg::BuildingTask*> tasks);
    int refreshSerial_ = 0;
};

}  // namespace BuildScrollview
