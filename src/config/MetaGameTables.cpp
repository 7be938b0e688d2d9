/*
 * Answers the meta-game's table questions by scanning rows in file order or searching the tables'
 * indexes, with no state of its own. CheckInPageOf and NextCheckInDay both treat the number of
 * finished check-ins as a zero-based row position, so the page and the next day agree. The
 * building functions rely on file order for the last building and on the (building, stage) index
 * for the stages.
 */
#include "config/MetaGameTables.h"

#include <algorithm>

namespace cfg {

std::vector<const AvatarsData*> AvatarGrid(const LB_AvatarsConfig& avatars, AvatarType kind) {
    std::vector<const AvatarsData*> grid;
    for (const auto& row : avatars.DataList())
        if (row.AvatarType == kind) grid.push_back(&row);
    // Stable, because a plain sort could swap rows of equal Sort and change the grid's order.
    std::stable_sort(grid.begin(), grid.end(),
                     [](const AvatarsData* a, const AvatarsData* b) { return a->Sort < b->Sort; });
    return grid;
}

const AvatarsData* DefaultAvatarOf(const LB_AvatarsConfig& avatars, AvatarType kind) {
    for (const auto& row : avatars.DataList())
        if (row.AvatarType == kind && row.IsDefault) return &row;
    return nullptr;
}

// The shared row is looked up only after the place's own row is missing, so a specific reward
// wins.
const SeasonRewardData* SeasonRewardForPlace(const LB_SeasonRewardConfig& rewards, std::int32_t place) {
    if (const SeasonRewardData* own = rewards.GetOrDefault(place)) return own;
    return rewards.GetOrDefault(kSeasonOtherPlaces);
}

CheckInPage CheckInPageOf(const TabrelDailyCheckInConfig& calendar, std::int32_t checkInsDone) {
    const auto& rows = calendar.DataList();
    if (rows.empty()) return {};
    std::size_t done = checkInsDone < 0 ? 0 : static_cast<std::size_t>(checkInsDone);
    // Integer division rounds down to the start of a week: 9 check-ins done give 9 / 7 * 7 = 7.
    std::size_t first = done / kCheckInDaysPerPage * kCheckInDaysPerPage;
    // Past the end the window shows the table's last whole week (its start when it has less than one).
    if (first >= rows.size())
        first = rows.size() < kCheckInDaysPerPage ? 0 : (rows.size() / kCheckInDaysPerPage - 1) * kCheckInDaysPerPage;
    // Shortens the last page. With 10 rows, 8 done shows the 3 days from position 7, but 14 done
    // starts past the end and falls back to the 7 days from position 0.
    std::size_t count = std::min(kCheckInDaysPerPage, rows.size() - first);
    return {first, std::span<const DailyCheckIn>(rows).subspan(first, count)};
}

const DailyCheckIn* NextCheckInDay(const TabrelDailyCheckInConfig& calendar, std::int32_t checkInsDone) {
    const auto& rows = calendar.DataList();
    std::size_t done = checkInsDone < 0 ? 0 : static_cast<std::size_t>(checkInsDone);
    return done < rows.size() ? &rows[done] : nullptr;
}

bool IsLastBuilding(const LB_BuildingItemConfig& buildings, std::int32_t buildingId) {
    const auto& rows = buildings.DataList();
    // The empty test must come first, since back() on an empty list is undefined.
    return !rows.empty() && rows.back().Id == buildingId;
}

const BuildingItemState* BuildingStageOf(const LB_BuildingItemStateConfig& stages, std::int32_t buildingId,
                                         std::int32_t stage) {
    const auto* row = stages.DataMapBuildingItemState_Process().Find({buildingId, stage});
    return row ? *row : nullptr;
}

std::int64_t StarsOfStages(const LB_BuildingItemStateConfig& stages, std::int32_t buildingId, std::int32_t firstStage,
                           std::int32_t lastStage) {
    std::int64_t stars = 0;
    // Walks the index rather than the stage numbers, so any range costs one pass over the stages.
    for (const auto& [key, row] : stages.DataMapBuildingItemState_Process()) {
        // Both ends of the stage range count; a first stage above the last one matches nothing and
        // sums to 0.
        if (key.first != buildingId || key.second < firstStage || key.second > lastStage) continue;
        for (const BuildingTask* task : row->CompleteTaskList_Ref)
            if (task) stars += task->NeedStar;
    }
    return stars;
}

}  // namespace cfg
