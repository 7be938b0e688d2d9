/*
 * Checks the secondary indexes that tables offer beside their lookup by id, and the links between
 * tables. The rows contain duplicate keys on purpose, because the tables differ in which duplicate
 * wins: building stages and prop skins keep the later row, guide steps the first. A row that loses
 * its place in an index must still be reachable by id. Each test also asks for the index twice and
 * expects the same address, so callers may hold on to the reference.
 */
#include <gtest/gtest.h>

#include "config/cfg/TableClasses.h"

namespace {

using nlohmann::json;

json Stage(int id, int building, int stage) {
    return {{"id", id},
            {"BuildingItemID", building},
            {"name", "s"},
            {"StateProcess", stage},
            {"CompleteTaskList", json::array()}};
}

// The guideType braces make a JSON object, not a list, because nlohmann reads a list of pairs that
// start with a string as an object.
json Guide(int id, int level, int stage) {
    return {{"id", id},
            {"level", level},
            {"stage", stage},
            {"guideType", {{"MapPropType", 16}}},
            {"guidDesc", ""},
            {"guidTxt", "t"},
            {"levelGuideSpriteName", ""},
            {"guideShowType", 1},
            {"guideActionType", 0},
            {"cloudPosX", 1000},
            {"isHideMask", false},
            {"guideCompleteType", 0}};
}

json PropSkin(int id, int kind, int hp) {
    return {{"id", id},
            {"MapPropType", kind},
            {"name", "n"},
            {"hp", hp},
            {"spriteName", "s" + std::to_string(id)},
            {"plumoraSize", 0},
            {"OnExcuteParticle", ""}};
}

json Task(int id) {
    return {{"id", id},
            {"TaskIntroLanguageKey", "t"},
            {"TaskSpriteName", "s"},
            {"NeedStar", 1},
            {"CompleteTaskAnimName", json::array()}};
}

// Rows 1 and 3 share the key (1001, 1), so four rows leave three entries and row 3 holds the
// shared one.
TEST(LazyIndexes, BuildingStagesByBuildingAndStageKeepTheLaterRow) {
    cfg::LB_BuildingItemStateConfig stages(
        json::array({Stage(1, 1001, 1), Stage(2, 1001, 2), Stage(3, 1001, 1), Stage(4, 1099, 1)}));
    const auto& index = stages.DataMapBuildingItemState_Process();
    EXPECT_EQ(index.Size(), 3u);
    EXPECT_EQ(index[std::pair(1001, 1)]->Id, 3);
    EXPECT_EQ(index[std::pair(1001, 2)]->Id, 2);
    EXPECT_EQ(stages.Get(1).StateProcess, 1) << "the earlier row stays reachable by id";
    EXPECT_FALSE(index.Contains({1001, 3}));
    EXPECT_EQ(&stages.DataMapBuildingItemState_Process(), &index);

    // Ids that match nothing resolve to null, the task list keeping one entry per id.
    json withTasks = json::array({Stage(1, 1099, 1)});
    // Id 3 is listed twice and 99 has no task, so the resolved list must be task 3, null, task 3,
    // still matching the id list position by position.
    withTasks[0]["CompleteTaskList"] = {3, 99, 3};
    cfg::LB_BuildingItemStateConfig linked(withTasks);
    // With no buildings at all, building 1099 has nothing to point to and its reference stays
    // null.
    cfg::LB_BuildingItemConfig buildings(json::array());
    cfg::LB_BuildingTaskConfig tasks(json::array({Task(3)}));
    // The registry is given addresses, and the resolved references point into the rows of these
    // tables, so the tables must outlive their use.
    cfg::TableRegistry registry;
    registry.Add("LB_BuildingItemConfig", &buildings);
    registry.Add("LB_BuildingTaskConfig", &tasks);
    linked.Resolve(registry);
    // These rows have empty task lists, which must resolve to empty reference lists.
    stages.Resolve(registry);
    const auto& row = linked.Get(1);
    EXPECT_EQ(row.BuildingItemID_Ref, nullptr);
    ASSERT_EQ(row.CompleteTaskList_Ref.size(), 3u);
    EXPECT_EQ(row.CompleteTaskList_Ref[0], &tasks.Get(3));
    EXPECT_EQ(row.CompleteTaskList_Ref[1], nullptr);
    EXPECT_EQ(row.CompleteTaskList_Ref[2], &tasks.Get(3));
    EXPECT_TRUE(stages.Get(1).CompleteTaskList_Ref.empty());
}

// Rows 1 and 2 share (3, 1) and the first stays. Rows 3 and 4, with levels 0 and -2, are left out,
// so five rows give two entries.
TEST(LazyIndexes, GuideStepsByLevelAndStageKeepTheFirstRowAndSkipLevelZero) {
    cfg::LB_LevelGuideConfig guides(
        json::array({Guide(1, 3, 1), Guide(2, 3, 1), Guide(3, 0, 1), Guide(4, -2, 1), Guide(5, 3, 2)}));
    const auto& index = guides.LB_LevelGuideByLevelStage();
    EXPECT_EQ(index.Size(), 2u);
    EXPECT_EQ(index[std::pair(3, 1)]->Id, 1);
    EXPECT_EQ(index[std::pair(3, 2)]->Id, 5);
    EXPECT_FALSE(index.Contains({0, 1}));
    EXPECT_EQ(guides.Get(3).Level, 0) << "a level-0 step stays reachable by id";
    EXPECT_EQ(&guides.LB_LevelGuideByLevelStage(), &index);

    json numberType = json::array({Guide(1, 1, 1)});
    // A bare number in place of the object must be refused while the table is being built.
    numberType[0]["guideType"] = 16;
    EXPECT_THROW(cfg::LB_LevelGuideConfig{numberType}, cfg::TableFormatError);
}

// The index has two levels, kind and then hit points. Stone has rows for 3, 2, 1 and again 2 hit
// points, so it holds three entries, and row 5 replaces row 2 under 2.
TEST(LazyIndexes, PropStateSkinsByKindAndHitPointsKeepTheLaterRow) {
    constexpr int kStone = static_cast<int>(cfg::MapPropType::Stone);
    cfg::LB_MapPropItemStateSkin skins(
        json::array({PropSkin(1, kStone, 3), PropSkin(2, kStone, 2), PropSkin(3, kStone, 1), PropSkin(4, 0, 1),
                     PropSkin(5, kStone, 2)}));
    const auto& index = skins.DataMap_PropType();
    const auto& stone = index[cfg::MapPropType::Stone];
    EXPECT_EQ(stone.Size(), 3u);
    EXPECT_EQ(stone[2]->Id, 5);
    EXPECT_EQ(stone[1]->Id, 3);
    const cfg::MapPropItemStateSkin* none = nullptr;
    // The two ways to look up differ on a missing key: TryGetValue answers false, while the
    // bracket operator throws.
    EXPECT_FALSE(stone.TryGetValue(4, none));
    EXPECT_THROW(index[cfg::MapPropType::Balloon], cfg::KeyNotFoundError);
    EXPECT_EQ(skins.Get(2).Hp, 2);
    EXPECT_EQ(&skins.DataMap_PropType(), &index);
}

}  // namespace
