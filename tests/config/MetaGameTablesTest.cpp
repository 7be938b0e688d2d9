/*
 * Builds small config tables from JSON rows and checks the lookup functions that read them: avatar
 * grids, season rewards, check-in pages and building stages. A helper makes each kind of row, a
 * test gathers rows into an array, constructs a cfg table from it and compares what the lookups
 * return. Many lookups return pointers into the table, so the table must outlive the rows read
 * from it. The building test also resolves its stage table against a registry of the other tables
 * before it looks anything up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/MetaGameTables.h"
#include "config/cfg/TableClasses.h"

namespace {

using nlohmann::json;

json Reward(int gold) {
    return {{"id_SkinPacks", json::array()},
            {"id_Item", json::array()},
            {"Currency", {{"CurrencyType", 0}, {"need", gold}}}};
}

// The kind is written as a plain number; the grids below show that 0 is AvatarType::Avatar and 1
// is AvatarType::Frame.
json Avatar(int id, int kind, int sort, bool isDefault = false) {
    return {{"id", id},          {"name", "a"},    {"AvatarType", kind}, {"isDefault", isDefault},
            {"SpriteName", "s"}, {"isFree", true}, {"Sort", sort}};
}

// Keeps the order of the rows, which is what the grid checks compare. Each pointer is
// dereferenced, so none may be null.
std::vector<int> Ids(const std::vector<const cfg::AvatarsData*>& rows) {
    std::vector<int> ids;
    for (const auto* row : rows) ids.push_back(row->Id);
    return ids;
}

TEST(AvatarTables, GridsSortEachKindBySortAndDefaultsArePerKind) {
    // Kind 0 has Sort 3, 1, 2, 2 for ids 1, 2, 3, 4, which gives 2, 3, 4, 1. The tie between 3 and
    // 4 needs a stable order.
    cfg::LB_AvatarsConfig avatars(json::array({Avatar(1, 0, 3), Avatar(2, 0, 1, true), Avatar(10, 1, 5, true),
                                               Avatar(3, 0, 2), Avatar(4, 0, 2), Avatar(11, 1, 1)}));
    EXPECT_EQ(Ids(cfg::AvatarGrid(avatars, cfg::AvatarType::Avatar)), (std::vector<int>{2, 3, 4, 1}))
        << "ascending Sort, equal Sort in file order";
    // Being the default does not move a row up: id 10 has Sort 5 and stays behind id 11 with Sort
    // 1.
    EXPECT_EQ(Ids(cfg::AvatarGrid(avatars, cfg::AvatarType::Frame)), (std::vector<int>{11, 10}));
    EXPECT_TRUE(cfg::AvatarGrid(avatars, cfg::AvatarType::BG).empty());

    EXPECT_EQ(cfg::DefaultAvatarOf(avatars, cfg::AvatarType::Avatar)->Id, 2);
    EXPECT_EQ(cfg::DefaultAvatarOf(avatars, cfg::AvatarType::Frame)->Id, 10);
    // A kind without rows yields null and does not borrow the default of another kind.
    EXPECT_EQ(cfg::DefaultAvatarOf(avatars, cfg::AvatarType::BG), nullptr);
}

TEST(SeasonRewardTables, PlacesWithoutARowFallBackToTheMinusOneRow) {
    json rows = json::array();
    for (int place : {1, 2, 3, -1})
        rows.push_back(
            {{"id", place}, {"giftIconName", "gift" + std::to_string(place)}, {"reward", Reward(place * 100)}});
    cfg::LB_SeasonRewardConfig rewards(rows);
    const std::pair<int, const char*> cases[] = {{1, "gift1"},  {3, "gift3"},  {57, "gift-1"},
                                                 {4, "gift-1"}, {0, "gift-1"}, {-1, "gift-1"}};
    for (const auto& [place, icon] : cases) {
        SCOPED_TRACE(place);
        EXPECT_EQ(cfg::SeasonRewardForPlace(rewards, place)->GiftIconName, icon);
    }
    // Drops the last row, the one with id -1. Place 57 then has nothing to fall back to, while
    // place 2 still finds its own row.
    rows.erase(rows.size() - 1);
    cfg::LB_SeasonRewardConfig noFallback(rows);
    EXPECT_EQ(cfg::SeasonRewardForPlace(noFallback, 57), nullptr);
    EXPECT_EQ(cfg::SeasonRewardForPlace(noFallback, 2)->GiftIconName, "gift2");
}

// Ids start at 101, so a lookup that confused a row's id with its position would fail. With zero
// days the rows stay an empty array.
cfg::TabrelDailyCheckInConfig Calendar(int days) {
    json rows = json::array();
    for (int i = 1; i <= days; ++i)
        rows.push_back({{"id", 100 + i}, {"detial", "Day " + std::to_string(i)}, {"reward", Reward(i)}});
    return cfg::TabrelDailyCheckInConfig(rows);
}

TEST(CheckInTables, PagesAreWholeWeeksAndStayOnTheLastOnceUsedUp) {
    auto fourteen = Calendar(14);
    auto ten = Calendar(10);
    auto empty = Calendar(0);
    struct Case {
        const cfg::TabrelDailyCheckInConfig* calendar;
        int done;
        std::size_t first;
        std::size_t count;
    };
    // With 14 days, 9 done lies in the second week, so the page starts at 7; 14 done would start
    // at 14, where no row is left, so it stays at 7. With 10 days, 8 done shows the ragged week of
    // 3.
    const Case cases[] = {
        {&fourteen, 0, 0, 7},  {&fourteen, 6, 0, 7},  {&fourteen, 7, 7, 7}, {&fourteen, 9, 7, 7},
        {&fourteen, 13, 7, 7}, {&fourteen, 14, 7, 7},  // used up: one page back
        {&fourteen, 40, 7, 7},                         // far past the end: still the last week
        {&fourteen, -3, 0, 7}, {&ten, 8, 7, 3},       {&ten, 10, 7, 3},     {&empty, 0, 0, 0},
        {&empty, 5, 0, 0},     {&ten, 14, 0, 7},  // a week that starts past a ragged end: the last whole week, not the
                                                  // ragged one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.done);
        cfg::CheckInPage page = cfg::CheckInPageOf(*c.calendar, c.done);
        EXPECT_EQ(page.first, c.first);
        // Stops the test here on a wrong size, because days[0] is read next.
        ASSERT_EQ(page.days.size(), c.count);
        if (c.count) {
            // Comparing addresses proves that the page refers to the table's own rows and holds no
            // copies.
            EXPECT_EQ(&page.days[0], &c.calendar->DataList()[c.first]);
        }
    }

    // The number of days done is also the zero-based position of the next day: 9 done leads to row
    // 9, "Day 10".
    EXPECT_EQ(cfg::NextCheckInDay(fourteen, 9)->Detial, "Day 10");
    EXPECT_EQ(cfg::NextCheckInDay(fourteen, 13)->Detial, "Day 14");
    EXPECT_EQ(cfg::NextCheckInDay(fourteen, 14), nullptr) << "nothing left to queue the window for";
    EXPECT_EQ(cfg::NextCheckInDay(fourteen, -1)->Detial, "Day 1");
    EXPECT_EQ(cfg::NextCheckInDay(empty, 0), nullptr);
}

json Stage(int id, int building, int stage, std::vector<int> tasks) {
    return {
        {"id", id}, {"BuildingItemID", building}, {"name", "s"}, {"StateProcess", stage}, {"CompleteTaskList", tasks}};
}

json Task(int id, int stars) {
    return {{"id", id},
            {"TaskIntroLanguageKey", "t"},
            {"TaskSpriteName", "s"},
            {"NeedStar", stars},
            {"CompleteTaskAnimName", json::array()}};
}

json Building(int id, int stages) {
    return {{"id", id}, {"BuildingName", "b"}, {"BuildResName", "B"}, {"MaxProcess", stages}, {"reward", Reward(0)}};
}

TEST(BuildingTables, StagesAreFoundByBuildingAndNumberAndPriceTheirTasks) {
    cfg::LB_BuildingItemConfig buildings(json::array({Building(1001, 2), Building(1002, 3)}));
    cfg::LB_BuildingTaskConfig tasks(json::array({Task(1, 5), Task(2, 7), Task(3, 11), Task(4, 13)}));
    // Stage 11 names task 99, which has no row, and stage 21 has no tasks at all.
    cfg::LB_BuildingItemStateConfig stages(json::array(
        {Stage(10, 1001, 1, {1, 2}), Stage(11, 1001, 2, {3, 99}), Stage(20, 1002, 1, {4}), Stage(21, 1002, 2, {})}));
    cfg::LB_SkinPackConfig packs(json::array());
    cfg::TableRegistry registry;
    // The registry is given the addresses of these local tables, so they have to stay alive while
    // it is used.
    registry.Add("LB_BuildingItemConfig", &buildings);
    registry.Add("LB_BuildingTaskConfig", &tasks);
    registry.Add("LB_SkinPackConfig", &packs);
    stages.Resolve(registry);

    EXPECT_EQ(cfg::BuildingStageOf(stages, 1001, 2)->Id, 11);
    EXPECT_EQ(cfg::BuildingStageOf(stages, 1001, 3), nullptr) << "a finished building has no current stage";
    EXPECT_EQ(cfg::BuildingStageOf(stages, 1003, 1), nullptr);

    EXPECT_EQ(cfg::StarsOfStages(stages, 1001, 1, 2), 5 + 7 + 11) << "a task id without a row costs nothing";
    EXPECT_EQ(cfg::StarsOfStages(stages, 1001, 2, 2), 11);
    EXPECT_EQ(cfg::StarsOfStages(stages, 1001, 3, 2), 0) << "an empty range";
    // The upper bound is the largest int, so a loop counting stage numbers up to and including it
    // would overflow.
    EXPECT_EQ(cfg::StarsOfStages(stages, 1002, 2, 2147483647), 0);
    EXPECT_EQ(cfg::StarsOfStages(stages, 1002, -5, 2147483647), 13);

    EXPECT_FALSE(cfg::IsLastBuilding(buildings, 1001));
    EXPECT_TRUE(cfg::IsLastBuilding(buildings, 1002));
    EXPECT_FALSE(cfg::IsLastBuilding(buildings, 1003));
    EXPECT_FALSE(cfg::IsLastBuilding(cfg::LB_BuildingItemConfig(json::array()), 1001));
    static_assert(cfg::BuildingAreaNumber(1001) == 1 && cfg::BuildingAreaNumber(1003) == 3);
}

}  // namespace
