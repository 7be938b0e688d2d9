/*
 * Checks the small rules that turn tuning tables into game numbers: icon counts, stars, multiplied
 * rewards and the computer opponent's gadgets. Each test builds its tables from JSON in memory, so
 * the expected results depend on the values written here and not on the shipped files. The cases
 * lean towards the edges, such as zero or negative settings, results beyond the int range and rows
 * out of id order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "config/TableRules.h"
#include "config/cfg/TableClasses.h"

namespace {

using nlohmann::json;

// Builds a one-row table in which only the base count and the divider vary. The second test relies
// on the fixed values, so changing one here changes its expected results.
json GameConfiguration(int base, int divider) {
    return json::array({{{"GoldAnimationCount_Divider", divider},
                         {"GoldAnimationBaseCount", base},
                         {"GoldAnimationTime_Nor", 1.0},
                         {"GoldAnimationTime_Playing", 1.0},
                         {"StarAnimationTime_Playing", 1.0},
                         {"PMGet_AD_HighLevelPMs", {8, 10}},
                         {"PVP_WinGold", 100},
                         {"PVP_FailGold", 30},
                         {"PVP_WinGold_Mul", 3.0},
                         {"PVP_FailGold_Mul", 1.5},
                         {"PVE_StarGet", {{6, 1}, {11, 10}}},
                         {"ComboresetTime", 1.0},
                         {"WinRewardGoldCount", 50},
                         {"LoseRewardGoldCount", 10},
                         {"WinRewardGoldCount_Mul", 2.5},
                         {"OneStaminaRecoverSecond", 600},
                         {"MaxStaminaRecover", 5},
                         {"MaxGameLevel", 100},
                         {"BizarreSkinPackUserSkin", 2}}});
}

// The expected counts follow base + amount / divider, never more than the amount itself: 50 gives
// 10 + 50 / 10 = 15, while 11 gives 10 + 1 = 11. With a divider of 0 nothing is added, so 50 stays
// at the base of 10.
TEST(GameConfigurationTable, FlyingIconsAreCappedAboveTheBaseCount) {
    cfg::LB_GameConfigurationConfig tens(GameConfiguration(10, 10));
    cfg::LB_GameConfigurationConfig noDivider(GameConfiguration(10, 0));
    cfg::LB_GameConfigurationConfig negative(GameConfiguration(10, -1));
    struct Case {
        const cfg::LB_GameConfigurationConfig* config;
        int amount;
        int icons;
    };
    // The largest int checks for overflow: 2147483647 / 10 is 214748364, and the base of 10 makes
    // it 214748374. With divider -1 the sum for 50 would be 10 - 50 = -40, which has to come out
    // as 0.
    const Case cases[] = {
        {&tens, 0, 0},
        {&tens, -4, 0},
        {&tens, 7, 7},
        {&tens, 10, 10},
        {&tens, 50, 15},
        {&tens, 11, 11},
        {&tens, 2147483647, 214748374},
        {&noDivider, 50, 10},
        {&noDivider, 11, 10},
        {&noDivider, 3, 3},
        {&negative, 50, 0},  // a negative divider never flies a negative number of icons
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(cfg::FlyingIconCount(*c.config, c.amount), c.icons);
    }
}

TEST(GameConfigurationTable, StarsOffersAndMultipliers) {
    cfg::LB_GameConfigurationConfig config(GameConfiguration(10, 10));
    EXPECT_EQ(cfg::StarsForMerge(config, 6), 1);
    EXPECT_EQ(cfg::StarsForMerge(config, 11), 10);
    EXPECT_EQ(cfg::StarsForMerge(config, 7), 0) << "an unlisted level grants no stars";
    EXPECT_TRUE(cfg::OpensHighLevelOffer(config, 8));
    // The offer list is {8, 10}, so 9 is refused although it lies between them: the list holds
    // single levels, not a range.
    EXPECT_FALSE(cfg::OpensHighLevelOffer(config, 9));

    // 30 * 1.5 = 45, from the fixed row above.
    EXPECT_EQ(cfg::MultipliedAmount(config.PVPFailGold(), config.PVPFailGoldMul()), 45);
    EXPECT_EQ(cfg::MultipliedAmount(33, 2.5f), 82) << "rounded toward zero";
    // -82.5 becomes -82; rounding down would give -83.
    EXPECT_EQ(cfg::MultipliedAmount(-33, 2.5f), -82);
    // The product is far beyond an int and must stop at the largest one, since converting such a
    // float directly is undefined in C++.
    EXPECT_EQ(cfg::MultipliedAmount(1000, 1e30f), 2147483647);
    EXPECT_EQ(cfg::MultiplierText(config.PVPWinGoldMul()), "X3");
    EXPECT_EQ(cfg::MultiplierText(config.WinRewardGoldCountMul()), "X2.5");
    // 1.1f is really about 1.10000002, and the text must not show those extra digits.
    EXPECT_EQ(cfg::MultiplierText(1.1f), "X1.1");
}

TEST(GadgetTables, TheComputerOpponentEquipsTheFirstRowsInFileOrder) {
    json rows = json::array();
    // The ids are out of order on purpose: three slots must give 4, 2, 5, where sorting by id
    // would give 1, 2, 3.
    for (int id : {4, 2, 5, 1, 3})
        rows.push_back({{"id", id},
                        {"itemID", id * 10},
                        {"name", "g"},
                        {"language", "g"},
                        {"templateName", "t"},
                        {"templateName_ShowGadget", "s"},
                        {"require", 1}});
    cfg::LB_GadgetConfig gadgets(rows);
    auto setting = [](int slots) {
        return cfg::LB_GadgetSettingConfig(json::array({{{"Gadget_PVPEquipNum", slots},
                                                         {"Gadget_Shake_Power", 1},
                                                         {"SR_LineTime", 0.3},
                                                         {"SR_BeHitScale", 1.2},
                                                         {"SR_BeHitScaleTime", 0.3},
                                                         {"SR_BeHitShakeTime", 0.4},
                                                         {"SR_ClickPM_Scale_Time", 0.3},
                                                         {"SR_ClickPM_Scale_Speed", 540}}}));
    };
    EXPECT_EQ(cfg::BotGadgetLoadout(gadgets, setting(3)), (std::vector<std::int32_t>{4, 2, 5}));
    // Nine slots but five rows: the loadout ends with the rows and is not padded.
    EXPECT_EQ(cfg::BotGadgetLoadout(gadgets, setting(9)).size(), 5u);
    EXPECT_TRUE(cfg::BotGadgetLoadout(gadgets, setting(0)).empty());
    EXPECT_TRUE(cfg::BotGadgetLoadout(gadgets, setting(-2)).empty());
}

}  // namespace
