/*
 * Checks the lookups that level play makes in its tables: combo buffs, buff parameters, prop
 * skins, mode items, model effects and guide steps. The tables are built in memory, with gaps,
 * duplicates and unordered rows where the outcome depends on them. Absence is the common theme: a
 * lookup that finds nothing answers with null or an empty optional, so callers have to test the
 * result before using it. Only the mode item lookup is also expected to log an error.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "config/LevelModeTables.h"
#include "config/cfg/TableClasses.h"
#include "support/LogCapture.h"

namespace {

using nlohmann::json;

// Each buff id is ten times its combo, so an expected buff names the row that was chosen: 40 means
// the row for combo 4.
cfg::LB_BuffLevelConfig Ladder(std::vector<int> combos) {
    json rows = json::array();
    for (int combo : combos) rows.push_back({{"triggerComboNum", combo}, {"buffID", combo * 10}});
    return cfg::LB_BuffLevelConfig(rows);
}

cfg::Lb_BuffSettingConfig MinCombo(int min) {
    return cfg::Lb_BuffSettingConfig(json::array({{{"ComboresetTime_Level", 1.5}, {"ComboLevel_MinComboNum", min}}}));
}

// The combo is first cut to the cap and then needs an exact row. On {2, 3, 4, 5}, 8 becomes 5 and
// gives buff 50. On {2, 5}, 3 is under the cap but has no row, so there is no buff. On {3, 6, 4}
// the cap is 4, so 9 and 5 both give 40 and the row for 6 is out of reach.
TEST(BuffTables, AnEndedComboIsCappedAtTheLastLadderRowThenLookedUpExactly) {
    auto full = Ladder({2, 3, 4, 5});
    auto gaps = Ladder({2, 5});
    auto unordered = Ladder({3, 6, 4});
    auto none = Ladder({});
    auto min2 = MinCombo(2);
    struct Case {
        const cfg::LB_BuffLevelConfig* ladder;
        int combo;
        int buff;  // 0: no buff
    };
    const Case cases[] = {
        {&full, 8, 50},      {&full, 5, 50},     {&full, 3, 30}, {&full, 2, 20},      {&full, 1, 0},
        {&gaps, 3, 0},       {&gaps, 9, 50},     {&gaps, 2, 20}, {&unordered, 9, 40},  // the cap is the last row in
                                                                                       // file order, not the largest
        {&unordered, 5, 40}, {&unordered, 2, 0}, {&none, 4, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.combo);
        const cfg::BuffLevelData* row = cfg::BuffLevelForCombo(*c.ladder, min2, c.combo);
        // Null is mapped to 0, which no ladder here uses as a buff id.
        EXPECT_EQ(row ? row->BuffID : 0, c.buff);
    }
    EXPECT_EQ(cfg::ComboCap(full), 5);
    EXPECT_EQ(cfg::ComboCap(none), 0);
    // Combo 3 has a row of its own, so only the minimum of 4 can turn it away; the next check
    // shows that the minimum itself counts.
    EXPECT_EQ(cfg::BuffLevelForCombo(full, MinCombo(4), 3), nullptr) << "shorter than the counted length";
    EXPECT_EQ(cfg::BuffLevelForCombo(full, MinCombo(4), 4)->BuffID, 40);

    EXPECT_EQ(cfg::BuffRank(full, 30), std::optional<std::int32_t>(3));
    // An unknown buff has no rank at all, which keeps it apart from any number.
    EXPECT_EQ(cfg::BuffRank(full, 31), std::nullopt);
}

// The whole text must be a plain number with a point as the decimal mark, whatever the locale. A
// leading plus is accepted, but a leading space is not.
TEST(BuffTables, ParametersParseAsInvariantNumbersOrGiveNone) {
    cfg::Dict<std::string, std::string> params;
    for (auto [k, v] : {std::pair{"radius", "1.5"},
                        {"whole", "4"},
                        {"plus", "+2"},
                        {"comma", "1,5"},
                        {"word", "big"},
                        {"empty", ""},
                        {"spaced", " 3"},
                        {"huge", "99999999999"},
                        {"inf", "inf"}})
        params.Add(k, v);
    EXPECT_EQ(cfg::ParamAsFloat(params, "radius"), 1.5f);
    EXPECT_EQ(cfg::ParamAsFloat(params, "whole"), 4.0f);
    EXPECT_EQ(cfg::ParamAsFloat(params, "plus"), 2.0f);
    EXPECT_EQ(cfg::ParamAsInt(params, "whole"), 4);
    EXPECT_EQ(cfg::ParamAsInt(params, "plus"), 2);
    // "missing" is never added, so an absent key and an unreadable value give the same answer.
    // "inf" is listed because common float parsers accept it.
    for (const char* bad : {"comma", "word", "empty", "spaced", "missing", "inf"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(cfg::ParamAsFloat(params, bad), std::nullopt);
        EXPECT_EQ(cfg::ParamAsInt(params, bad), std::nullopt);
    }
    EXPECT_EQ(cfg::ParamAsInt(params, "radius"), std::nullopt) << "a fraction is no whole number";
    EXPECT_EQ(cfg::ParamAsInt(params, "huge"), std::nullopt) << "outside the int range";
}

json PropSkin(int id, int kind, int hp, float size = 0) {
    return {{"id", id},
            {"MapPropType", kind},
            {"name", "n"},
            {"hp", hp},
            {"spriteName", "s" + std::to_string(id)},
            {"plumoraSize", size},
            {"OnExcuteParticle", ""}};
}

// Rows 2 and 4 are both stone with 1 hit point, so row 4 is the one found by kind. Row 2 is still
// used further down, through its id.
TEST(MapPropTables, StateSkinsAndTargetIconsAnswerNullWhereTheDataHasNone) {
    constexpr int kStone = static_cast<int>(cfg::MapPropType::Stone);
    constexpr int kBox = static_cast<int>(cfg::MapPropType::WoodenBox);
    cfg::LB_MapPropItemStateSkin skins(json::array(
        {PropSkin(1, kStone, 2, 140), PropSkin(2, kStone, 1, 0.5f), PropSkin(3, kBox, 2), PropSkin(4, kStone, 1)}));
    using K = cfg::MapPropType;
    EXPECT_EQ(cfg::PropStateSkin(skins, K::Stone, 2)->Id, 1);
    EXPECT_EQ(cfg::PropStateSkin(skins, K::Stone, 1)->Id, 4) << "the later row of a kind and hit points wins";
    EXPECT_EQ(cfg::PropStateSkin(skins, K::Stone, 3), nullptr);
    EXPECT_EQ(cfg::PropStateSkin(skins, K::Balloon, 1), nullptr) << "a kind without skins";

    // The icon is the skin for 1 hit point of the target kind. Here the target is stone and the
    // prop a balloon, which has no skins, so finding row 4 shows that the target kind decides.
    EXPECT_EQ(cfg::PropTargetIcon(skins, K::Stone, K::Balloon)->Id, 4);
    EXPECT_EQ(cfg::PropTargetIcon(skins, K::None, K::Stone)->Id, 4) << "None asks for the prop's own kind";
    // The only box skin is for 2 hit points, and it is not used as a substitute.
    EXPECT_EQ(cfg::PropTargetIcon(skins, K::WoodenBox, K::Stone), nullptr) << "no skin for 1 hit point";

    cfg::MapPropItem prop;
    // The prop's own width is the fallback: skin 1 overrides it with 140, while skin 2 with 0.5
    // and a null skin both leave 100.
    prop.PlumoraSize = 100;
    EXPECT_EQ(cfg::PropPictureWidth(prop, &skins.Get(1)), 140.0f);
    EXPECT_EQ(cfg::PropPictureWidth(prop, &skins.Get(2)), 100.0f) << "a skin width below 1 keeps the prop's";
    EXPECT_EQ(cfg::PropPictureWidth(prop, nullptr), 100.0f);
}

TEST(LevelModeItemTables, AMissingItemIsLoggedAndGivesNothing) {
    cfg::LB_LevelModeItemConfig items(json::parse(R"([{"id": 8, "templateName": "LevelModeItem_Copter",
        "detial": "", "paramsDic": [], "paramsDetial": []}])"));
    // Capturing starts before the first lookup, so the empty error list after item 8 shows that a
    // hit logs no error.
    testsupport::LogCapture log;
    EXPECT_EQ(cfg::LevelModeItemOf(items, 8)->TemplateName, "LevelModeItem_Copter");
    EXPECT_TRUE(log.Texts(eng::LogLevel::Error).empty());
    EXPECT_EQ(cfg::LevelModeItemOf(items, 9), nullptr);
    auto errors = log.Texts(eng::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // The message has to carry the id that was asked for, here 9.
    EXPECT_NE(errors[0].find("不存在LevelModeItem9"), std::string::npos) << errors[0];
}

TEST(LevelModelTables, BuffEffectsAreFoundPerLayerOrNull) {
    // The effects are written as lists of [key, name] pairs. Key 3 appears only in the front list
    // and key 2 in neither, so the layers can be checked separately.
    cfg::LB_PMSkin_LevelModel_SpinAni_Rel models(json::parse(R"([{"normal": "idle", "fly": "fly",
        "buff_emotion_Dic": [[1, "happy"]], "buff_effects_Dic_FG": [[1, "spark"], [3, "blades"]],
        "buff_effects_Dic_BG": [[1, "glow"]]}])"));
    EXPECT_EQ(*cfg::BuffEffectFront(models, 3), "blades");
    EXPECT_EQ(cfg::BuffEffectBack(models, 3), nullptr) << "no back entry: the back layer is left alone";
    EXPECT_EQ(*cfg::BuffEffectBack(models, 1), "glow");
    EXPECT_EQ(cfg::BuffEffectFront(models, 2), nullptr);
    EXPECT_EQ(models.Normal(), "idle");
}

TEST(LevelGuideTables, StepsAreFoundByLevelAndStage) {
    auto guide = [](int id, int level, int stage) {
        return json{{"id", id},
                    {"level", level},
                    {"stage", stage},
                    {"guideType", {{"MapPropType", 16}}},
                    {"guidDesc", ""},
                    {"guidTxt", "t"},
                    {"levelGuideSpriteName", ""},
                    {"guideShowType", 1},
                    {"guideActionType", 0},
                    {"cloudPosX", cfg::kGuideKeepCloudX},
                    {"isHideMask", false},
                    {"guideCompleteType", 0}};
    };
    // Rows 1 and 2 share level 3, stage 1, and here the first wins, the opposite of the prop skins
    // above.
    cfg::LB_LevelGuideConfig guides(json::array({guide(1, 3, 1), guide(2, 3, 1), guide(3, 0, 1)}));
    EXPECT_EQ(cfg::GuideStepOf(guides, 3, 1)->Id, 1);
    EXPECT_EQ(cfg::GuideStepOf(guides, 3, 2), nullptr);
    EXPECT_EQ(cfg::GuideStepOf(guides, 0, 1), nullptr) << "level 0 steps stay out of the index";
}

}  // namespace
