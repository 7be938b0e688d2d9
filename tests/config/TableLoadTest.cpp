/*
 * Runs the table load from text source to resolved references, mostly through the controller and
 * once through cfg::Tables directly. A test installs a text source, calls InitData(), then checks
 * the getters, the files requested or the error raised. Broken tables are made by overlaying one
 * table's text on the shipped assets, so the tables before it still build. kLoadOrder is the
 * shared yardstick, as its positions give the counts expected when a load stops part-way. A
 * replaced source takes effect at the next InitData().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConfigTestData.h"
#include "config/TableErrors.h"
#include "config/TabrelConfigData.h"
#include "config/cfg/Tables.h"
#include "engine/core/Log.h"

namespace {

using nlohmann::json;

// Positions matter as much as names. lb_buildingtaskconfig is entry 23 and lb_bufflevelconfig
// entry 30, which is where the later counts of 23 requests and 29 built tables come from. A table
// inserted ahead of them shifts those numbers.
const std::vector<std::string> kLoadOrder = {"lb_itemconfig",
                                             "tabrel_plumoraskinconfig",
                                             "tabrelplumora_skin_level_relationshipconfig",
                                             "tabrelskin_uiidfix_config",
                                             "lb_skinpackconfig",
                                             "tabreldailycheckinconfig",
                                             "tabrelgameactivityconfig",
                                             "lb_otherrewardconfig",
                                             "lb_iap_goldconfig",
                                             "lb_iap_otherconfig",
                                             "lb_gadgetsettingconfig",
                                             "lb_gameconfigurationconfig",
                                             "lb_gamesettingconfig",
                                             "lb_gadgetconfig",
                                             "lb_shop_itemconfig",
                                             "lb_shop_skinpackconfig",
                                             "lb_shop_skincloudconfig",
                                             "lb_vipdailyrewardconfig",
                                             "lb_comborewardconfig",
                                             "lb_goldspriteconfig",
                                             "lb_buildingitemconfig",
                                             "lb_buildingitemstateconfig",
                                             "lb_buildingtaskconfig",
                                             "lb_generalsoundconfig",
                                             "lb_avatarsconfig",
                                             "lb_levelmodeitemconfig",
                                             "lb_mappropitem",
                                             "lb_mappropitemstateskin",
                                             "lb_buffconfig",
                                             "lb_bufflevelconfig",
                                             "lb_buffmergeconfig",
                                             "lb_buffmergeitemconfig",
                                             "lb_pmskin_levelmodel_rel",
                                             "lb_pmskin_levelmodel_spinani_rel",
                                             "lb_buffsettingconfig",
                                             "lb_commonaudioconfig",
                                             "lb_levelguideconfig",
                                             "lb_shop_other",
                                             "lb_iap_staminaconfig",
                                             "lb_seasonrewardconfig"};

// Every getter, in the controller's own order of declaration, so a missing one fails to compile.
std::vector<const void*> AllGetters(const TabrelConfigData& c) {
    // A getter added to the controller has to be added here by hand, or the null checks pass it
    // over.
    return {c.GetLB_ItemConfig(),
            c.GetTabrel_PlumoraSkinConfig(),
            c.GetTabrelPlumora_Skin_Level_RelationshipConfig(),
            c.GetTabrelSkin_UIIDFix_Config(),
            c.GetLB_SkinPackConfig(),
            c.GetTabrelDailyCheckInConfig(),
            c.GetTabrelGameActivityConfig(),
            c.GetLB_OtherRewardConfig(),
            c.GetLB_IAP_GoldConfig(),
            c.GetLB_IAP_OtherConfig(),
            c.GetLB_GadgetSettingConfig(),
            c.GetLB_GameConfigurationConfig(),
            c.GetLB_GameSettingConfig(),
            c.GetLB_GadgetConfig(),
            c.GetLB_Shop_ItemConfig(),
            c.LB_Shop_SkinPackConfig(),
            c.LB_Shop_SkinCloudConfig(),
            c.GetLB_VIPDailyRewardConfig(),
            c.GetLB_ComboRewardConfig(),
            c.GetLB_GoldSpriteConfig(),
            c.GetLB_BuildingItemConfig(),
            c.GetLB_BuildingItemStateConfig(),
            c.GetLB_BuildingTaskConfig(),
            c.GetSoundConfig(),
            c.GetLB_AvatarsConfig(),
            c.GetLB_LevelModeItemConfig(),
            c.GetLB_MapPropItem(),
            c.GetLB_MapPropItemStateSkin(),
            c.GetLB_BuffConfig(),
            c.GetLB_BuffLevelConfig(),
            c.GetLB_BuffMergeConfig(),
            c.GetLB_BuffMergeItemConfig(),
            c.GetLB_PMSkin_LevelModel_Rel(),
            c.GetLB_PMSkin_LevelModel_SpinAni_Rel(),
            c.GetLb_BuffSettingConfig(),
            c.GetLB_CommonAudioConfig(),
            c.GetLB_LevelGuideConfig(),
            c.GetLB_Shop_Other(),
            c.GetLB_IAP_StaminaConfig(),
            c.GetLB_SeasonRewardConfig()};
}

// Records which table files are requested, in order.
TabrelConfigData::TextSource Recording(std::vector<std::string>& requested,
                                             TabrelConfigData::TextSource inner) {
    // The wrapper owns the inner source but refers to the caller's vector, which must therefore be
    // alive whenever a file is read.
    return [&requested, inner = std::move(inner)](const std::string& path) {
        // The folder prefix is cut by length, so "Config/output_json/lb_itemconfig" is recorded as
        // "lb_itemconfig". Recording comes first, so a file the inner source cannot supply is
        // still listed.
        requested.push_back(path.substr(std::string(TabrelConfigData::kTableFolder).size()));
        return inner(path);
    };
}

TEST(TableLoad, AllTablesLoadFromAssetsInTheFixedOrderAndResolve) {
    TabrelConfigData controller;
    // The getters must start out null, or the non-null checks after the load would prove nothing.
    for (const void* table : AllGetters(controller)) EXPECT_EQ(table, nullptr);

    std::vector<std::string> requested;
    controller.SetTextSource(Recording(requested, TabrelConfigData::DefaultSource()));
    controller.InitData();

    EXPECT_EQ(requested, kLoadOrder);
    ASSERT_EQ(cfg::Tables::kTableCount, kLoadOrder.size());
    for (std::size_t i = 0; i < kLoadOrder.size(); ++i) EXPECT_EQ(cfg::Tables::FileName(i), kLoadOrder[i]);
    for (const void* table : AllGetters(controller)) EXPECT_NE(table, nullptr);

    // References point at the rows of the other tables.
    const auto& items = *controller.GetLB_ItemConfig();
    const auto* hammer = controller.GetLB_GadgetConfig()->GetById(60001);
    ASSERT_NE(hammer, nullptr);
    // Comparing addresses shows that the reference is the very row held by the item table, not an
    // equal copy.
    EXPECT_EQ(hammer->ItemID_Ref, &items.Get(hammer->ItemID));
    const auto& fruit = controller.GetLB_SkinPackConfig()->Get(1);
    // The resolved list runs parallel to the id list, so entry 0 of one belongs to entry 0 of the
    // other.
    ASSERT_EQ(fruit.SkinGains_Ref.size(), fruit.SkinGains.size());
    EXPECT_EQ(fruit.SkinGains_Ref[0], &controller.GetTabrel_PlumoraSkinConfig()->Get(fruit.SkinGains[0]));
    ASSERT_NE(fruit.CompanionBGM_Ref, nullptr);
    EXPECT_EQ(fruit.CompanionBGM_Ref->Name, fruit.CompanionBGM);
    EXPECT_EQ(controller.GetLB_SkinPackConfig()->Get(101).CompanionBGM_Ref, nullptr) << "a dropper pack has no music";
    const auto& day7 = controller.GetTabrelDailyCheckInConfig()->DataList().at(6);
    ASSERT_EQ(day7.Reward.IdSkinPacks_Ref.size(), 1u);
    EXPECT_EQ(day7.Reward.IdSkinPacks_Ref[0],
              controller.GetLB_SkinPackConfig()->GetOrDefault(day7.Reward.IdSkinPacks[0]));
    EXPECT_NE(controller.GetLB_BuffLevelConfig()->DataList().front().BuffID_Ref, nullptr);

    // The item rows come in file order.
    json file = configtest::AssetTable("lb_itemconfig");
    ASSERT_EQ(items.DataList().size(), file.size());
    for (std::size_t i = 0; i < file.size(); ++i) EXPECT_EQ(items.DataList()[i].Id, file[i]["id"].get<int>());

    // One-row tables expose their row's fields.
    EXPECT_EQ(controller.GetSoundConfig()->Merge(), "sfx_merge");
    EXPECT_EQ(controller.GetLB_GameConfigurationConfig()->PVEStarGet().Size(), 6u);
    EXPECT_EQ(controller.GetLB_PMSkin_LevelModel_SpinAni_Rel()->Normal(), "idle");
}

// Every shipped table, whatever its mode: a repeated row is a repeated key, a repeated unique index value or
// a second row of a one-row table; an empty file is a load failure only for a one-row table.
TEST(TableLoad, ARepeatedRowFailsEveryTableAndAnEmptyOneFailsOnlyOneRowTables) {
    for (const std::string& file : kLoadOrder) {
        SCOPED_TRACE(file);
        json rows = configtest::AssetTable(file);
        ASSERT_FALSE(rows.empty());
        // The mode is inferred from the shipped data and must be read before the push below turns
        // one row into two. This relies on key and list tables shipping with at least two rows;
        // one with a single row would be expected to raise the size message.
        bool oneRow = rows.size() == 1;
        rows.push_back(rows[0]);
        TabrelConfigData repeated;
        repeated.SetTextSource(configtest::OverlaySource({{file, rows.dump()}}));
        try {
            repeated.InitData();
            ADD_FAILURE() << "a repeated row loaded";
        } catch (const cfg::TableFormatError& e) {
            // DuplicateKeyError derives from TableFormatError, so this handler receives both. A
            // one-row table stops at its size check, with 2 rows instead of 1, while the others
            // fail on the repeated key and are recognised by the cast.
            if (oneRow) {
                EXPECT_STREQ(e.what(), "table mode=one, but size != 1") << e.Detail();
            } else {
                EXPECT_NE(dynamic_cast<const cfg::DuplicateKeyError*>(&e), nullptr) << e.Detail();
            }
        }

        TabrelConfigData empty;
        empty.SetTextSource(configtest::OverlaySource({{file, "[]"}}));
        if (oneRow) {
            EXPECT_THROW(empty.InitData(), cfg::TableFormatError);
        } else {
            // With lb_itemconfig emptied, for example, the gadget rows still carry item ids, so an
            // id without a matching row must not raise an error.
            EXPECT_NO_THROW(empty.InitData());
        }
    }
}

TEST(TableLoad, AMalformedFileStopsTheLoadAtThatTable) {
    json tasks = configtest::AssetTable("lb_buildingtaskconfig");
    // The error detail counts rows from zero, so the third row is reported as "row 2".
    tasks[2]["NeedStar"] = "three";

    TabrelConfigData controller;
    std::vector<std::string> requested;
    controller.SetTextSource(
        Recording(requested, configtest::OverlaySource({{"lb_buildingtaskconfig", tasks.dump()}})));
    try {
        controller.InitData();
        FAIL();
    } catch (const cfg::TableFormatError& e) {
        EXPECT_STREQ(e.what(), "");
        EXPECT_EQ(e.Detail(), "lb_buildingtaskconfig: row 2: \"NeedStar\": expected a number, found a string");
    }
    // The 17 files after entry 23 were not asked for. The check is fatal because back() on an
    // empty vector is undefined.
    ASSERT_EQ(requested.size(), 23u);
    EXPECT_EQ(requested.back(), "lb_buildingtaskconfig");
    // Though 22 tables were built before the failure, the controller exposes none of them.
    for (const void* table : AllGetters(controller)) EXPECT_EQ(table, nullptr);
}

// Uses cfg::Tables directly, since the controller hides a partial set. Load() does not roll back,
// so after the exception the earlier tables can be read, with their ids filled in but their
// references null.
TEST(TableLoad, TablesBuiltBeforeAFailureStayAndNothingIsResolved) {
    json buffs = configtest::AssetTable("lb_bufflevelconfig");
    buffs.push_back(buffs[0]);  // a repeated triggerComboNum
    TabrelConfigData controller;
    controller.SetTextSource(configtest::OverlaySource({{"lb_bufflevelconfig", buffs.dump()}}));

    cfg::Tables tables;
    EXPECT_THROW(tables.Load([&](const std::string& file) { return controller.loader(file); }), cfg::DuplicateKeyError);
    // Entry 30 fails while it is being built, which leaves the 29 before it counted.
    EXPECT_EQ(tables.LoadedCount(), 29u);
    EXPECT_FALSE(tables.IsResolved());
    ASSERT_NE(tables.LB_GadgetConfig(), nullptr);
    EXPECT_EQ(tables.LB_GadgetConfig()->DataList().front().ItemID_Ref, nullptr) << "no resolve pass ran";
    EXPECT_EQ(tables.LB_BuffLevelConfig(), nullptr);
    EXPECT_EQ(tables.LB_SeasonRewardConfig(), nullptr);
}

TEST(TableLoad, AFailedReloadLeavesTheEarlierTablesInPlace) {
    TabrelConfigData controller;
    controller.InitData();
    const auto* items = controller.GetLB_ItemConfig();

    // This table is last in the order, so 39 replacements have been built by the time its row,
    // which has nothing but an id, is refused. The old set must survive even then.
    controller.SetTextSource(configtest::OverlaySource({{"lb_seasonrewardconfig", "[{\"id\": 1}]"}}));
    EXPECT_THROW(controller.InitData(), cfg::TableFormatError);
    EXPECT_EQ(controller.GetLB_ItemConfig(), items);
    EXPECT_NE(controller.GetLB_SeasonRewardConfig(), nullptr);
}

// The two failures differ in type: a file that cannot be supplied raises TableSourceError with the
// path in what(), while text that is not JSON raises TableFormatError with the path in Detail().
TEST(TableLoad, MissingAndUnparsableFilesFailTheLoader) {
    TabrelConfigData controller;
    controller.SetTextSource([](const std::string&) { return std::nullopt; });
    try {
        controller.InitData();
        FAIL();
    } catch (const cfg::TableSourceError& e) {
        EXPECT_STREQ(e.what(), "table file not found: Config/output_json/lb_itemconfig");
    }

    // The same controller is used again, so a failed load must leave it able to take a new source
    // and start over.
    controller.SetTextSource(configtest::OverlaySource({{"lb_skinpackconfig", "[{\"id\": 1,"}}));
    try {
        controller.InitData();
        FAIL();
    } catch (const cfg::TableFormatError& e) {
        EXPECT_NE(e.Detail().find("Config/output_json/lb_skinpackconfig: not valid JSON at byte"), std::string::npos)
            << e.Detail();
    }
    EXPECT_EQ(controller.GetLB_ItemConfig(), nullptr);
}

// A refused replacement logs one error and keeps the current table instead of throwing. An
// accepted one installs a new object, so callers must fetch the pointer again.
TEST(TableLoad, TheCheckInTableCanBeReplacedFromText) {
    std::vector<std::string> errors;
    // SetSink returns the sink it displaces. The text arrives as a view and is copied into a
    // string, so that it can be compared after the logging call has ended.
    auto previous = eng::Log::SetSink([&](eng::LogLevel level, std::string_view text) {
        if (level == eng::LogLevel::Error) errors.emplace_back(text);
    });

    TabrelConfigData controller;
    controller.InitData();
    const auto* loaded = controller.GetTabrelDailyCheckInConfig();

    controller.ResetTabrelDailyCheckInConfig("");
    // This text parses, but its row has just an id. The calls must stay in this order because the
    // log lines are matched by position.
    controller.ResetTabrelDailyCheckInConfig("[{\"id\": 1}]");
    controller.ResetTabrelDailyCheckInConfig(std::unique_ptr<cfg::TabrelDailyCheckInConfig>());
    EXPECT_EQ(controller.GetTabrelDailyCheckInConfig(), loaded);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "json错误！不执行操作");
    EXPECT_EQ(errors[1].rfind("ResetTabrelDailyCheckInConfigFail:ex", 0), 0u);
    EXPECT_EQ(errors[2], "重设TabrelDailyCheckInConfig失败");

    json week = configtest::AssetTable("tabreldailycheckinconfig");
    // Keeps rows 0 to 6. The shipped file needs at least seven rows, or begin() + 7 would lie past
    // the end.
    week.erase(week.begin() + 7, week.end());
    controller.ResetTabrelDailyCheckInConfig(week.dump());
    EXPECT_NE(controller.GetTabrelDailyCheckInConfig(), loaded);
    EXPECT_EQ(controller.GetTabrelDailyCheckInConfig()->DataList().size(), 7u);
    eng::Log::SetSink(previous);
}

}  // namespace
