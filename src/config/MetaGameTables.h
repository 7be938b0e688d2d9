#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "config/cfg/TableClasses.h"

// Lookups of the meta-game tables (avatars, daily check-in, season rewards, buildings) that the home screen,
// the economy and the leaderboards share. Answers point into the tables, which are read-only after start-up.
// Main thread only.
namespace cfg {

// The avatar window's grid of one kind: the rows of that kind by ascending Sort (equal Sort keeps file order).
std::vector<const AvatarsData*> AvatarGrid(const LB_AvatarsConfig& avatars, AvatarType kind);

// The default part of a kind, drawn for a portrait without a part of that kind: the first row of the kind, in
// file order, marked isDefault; null when none is.
const AvatarsData* DefaultAvatarOf(const LB_AvatarsConfig& avatars, AvatarType kind);

// Reward of a final season place: the place's own row, else the row with id -1; null when neither exists.
inline constexpr std::int32_t kSeasonOtherPlaces = -1;
const SeasonRewardData* SeasonRewardForPlace(const LB_SeasonRewardConfig& rewards, std::int32_t place);

inline constexpr std::size_t kCheckInDaysPerPage = 7;

// One page of the check-in calendar: the days from position `first` of the table's row list.
struct CheckInPage {
    std::size_t first = 0;
    std::span<const DailyCheckIn> days;
};

// The page the check-in window shows after `checkInsDone` check-ins: the week holding the next check-in, or
// the table's last whole week once that week starts past the end. Empty for an empty table; a negative count
// counts as 0.
CheckInPage CheckInPageOf(const TabrelDailyCheckInConfig& calendar, std::int32_t checkInsDone);

// The day that the next check-in grants (row position checkInsDone); null once the calendar is used up.
const DailyCheckIn* NextCheckInDay(const TabrelDailyCheckInConfig& calendar, std::int32_t checkInsDone);

inline constexpr std::int32_t kFirstBuildingId = 1001;

// Area number shown for a building: id - 1000 (1001 is area 1).
constexpr std::int32_t BuildingAreaNumber(std::int32_t buildingId) { return buildingId - (kFirstBuildingId - 1); }

// Whether the building is the final one (the last row in file order); false for an id the table lacks.
bool IsLastBuilding(const LB_BuildingItemConfig& buildings, std::int32_t buildingId);

// The stage row of a building's stage number (counted from 1); null when the building has no such stage.
const BuildingItemState* BuildingStageOf(const LB_BuildingItemStateConfig& stages, std::int32_t buildingId,
                                         std::int32_t stage);

// Stars that the tasks of a building's stages firstStage..lastStage cost together; stages and task ids
// without rows add nothing.
std::int64_t StarsOfStages(const LB_BuildingItemStateConfig& stages, std::int32_t buildingId, std::int32_t firstStage,
                           std::int32_t lastStage);

}  // namespace cfg
