/*
 * Takes levels through the writer, the reader and the validator and checks that the three agree.
 * The suite loads the config tables once, and one valid base level serves as the starting point
 * for the round trip and for the validator cases. Each case alters a fresh JSON copy of that base,
 * turns it back into text and names the severity and key path the validator must report. The final
 * test runs the validator over the shipped level files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "config/TabrelConfigData.h"
#include "engine/platform/AssetFolders.h"
#include "level/LevelFileReader.h"
#include "level/LevelFileValidator.h"
#include "level/LevelFileWriter.h"

namespace {

using json = nlohmann::ordered_json;

class LevelFileToolsTest : public ::testing::Test {
protected:
    // Runs once for the whole suite, so the tests share these tables and must not change them. The
    // text source is set before InitData is called.
    static void SetUpTestSuite() {
        tables_ = new TabrelConfigData();
        tables_->SetTextSource(TabrelConfigData::DefaultSource());
        tables_->InitData();
    }
    static void TearDownTestSuite() {
        delete tables_;
        tables_ = nullptr;
    }
    static LevelCheckTables Tables() { return LevelCheckTables::From(*tables_); }

    // A playable level in the writer's form: pieces of skin 1004 to collect, two boxes placed.
    static json Base() {
        // Fields not set here keep the default level's values, gameTime 0 among them, so a case
        // that sets stepCount to 0 leaves the level with neither steps nor time.
        FruitEditorLevelData level;
        level.stepCount = 20;
        Pipeline p;
        p.dropMethod = {DropMethod::Normal};
        p.oneDropCount = {{DropMethod::Normal, 1}};
        // Merge is present with an empty list because the validator reports an error on
        // dropDataDict when the key is gone.
        p.dropDataDict = {{DropMethod::Normal, Pipeline::DefaultNormalList()}, {DropMethod::Merge, {}}};
        level.Pipelines = {p};
        level.targetList = {
            {.IsEnable = true,
             .TargetId = 1004,
             .TargetCount = 3,
             .TargetsType = TargetTranType::Plumora,
             .buffeId = -1},
            {.IsEnable = true, .TargetId = 1, .TargetCount = 2, .TargetsType = TargetTranType::MapProp, .buffeId = -1}};
        MapProp box;
        box.targetTranType = TargetTranType::MapProp;
        box.PropId = 1;
        box.PropPos = {-1, -4.7f};
        // Two separate copies of the box, enough for the target above that asks for 2 of prop 1. A
        // case can change equipProps[0] and leave equipProps[1] as it was.
        level.equipProps = std::vector<MapProp>{box, box};
        // Returned by value, so each caller can change its own document without touching the next
        // one's.
        return LevelFileWriter::ToJson(level);
    }

    static inline TabrelConfigData* tables_ = nullptr;
};

TEST_F(LevelFileToolsTest, WrittenLevelsReadBackEqualWithEveryKeyAndEnumNames) {
    std::string unused;
    FruitEditorLevelData level = LevelFileReader::Read(Base().dump(), unused).value();
    level.gameTime = 30.5f;
    level.levelMode = LevelMode::Reward;
    (*level.equipProps)[0].PropPos = {0.4f, -1.2f};
    (*level.equipProps)[1].fruitBasketMapData = FruitBasketMapData{.dropCount = 3, .dropPMLevel = 2};
    const std::string text = LevelFileWriter::Write(level);
    std::string why;
    auto back = LevelFileReader::Read(text, why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(*back, level);
    // Equal levels do not prove equal text, so the second writing is compared too: saving an
    // unchanged level must give the same bytes.
    EXPECT_EQ(LevelFileWriter::Write(*back), text) << "the form is stable";

    const auto doc = nlohmann::json::parse(text);
    EXPECT_EQ(doc.size(), 11u) << "every key of the level";
    EXPECT_EQ(doc["levelMode"], "Reward");
    EXPECT_EQ(doc["Pipelines"][0]["dropMethod"][0], "Normal");
    EXPECT_EQ(doc["Pipelines"][0]["dropDataDict"]["Normal"][0].size(), 12u);
    // 0.4f widened to double is 0.4000000059604645, and a plain dump would print that. The writer
    // has to give the short decimal that reads back as the same float.
    EXPECT_EQ(doc["equipProps"][0]["PropPos"]["x"].dump(), "0.4") << "no float noise";
    EXPECT_TRUE(doc["equipProps"][0]["lockRopeMapData"].is_null());
    EXPECT_EQ(doc["equipProps"][1]["fruitBasketMapData"]["dropCount"], 3);

    // A pipeline without a bonus list is written with an empty one.
    level.Pipelines[0].dropDataDict.erase(DropMethod::Merge);
    // The written file thus has the Merge key that the validator demands, even if the level in
    // memory lacks it.
    EXPECT_TRUE(nlohmann::json::parse(LevelFileWriter::Write(level))["Pipelines"][0]["dropDataDict"]["Merge"].empty());
}

TEST_F(LevelFileToolsTest, TheValidatorNamesEachFaultWithItsKey) {
    struct Case {
        const char* what;
        std::function<void(json&)> change;
        // True when an error is wanted, false for a warning.
        bool error;
        // Null when no issue at all is expected, neither error nor warning.
        const char* path;
    };
    // Related cases show where one rule ends and another begins: a negative weight is an error on
    // that weight, while all weights at 0 is a warning on the list. An index is judged against the
    // base, so selectPipelineNum 2 fails because there is a single pipeline.
    const Case cases[] = {
        {"valid", [](json&) {}, false, nullptr},
        {"enum name", [](json& j) { j["levelMode"] = "Bonus"; }, true, "levelMode"},
        {"pipeline index", [](json& j) { j["selectPipelineNum"] = 2; }, true, "selectPipelineNum"},
        {"no drop method", [](json& j) { j["Pipelines"][0]["dropMethod"] = json::array(); }, true,
         "Pipelines[0].dropMethod"},
        {"fraction weight", [](json& j) { j["Pipelines"][0]["dropDataDict"]["Normal"][1]["weight"] = 2.5; }, true,
         "Pipelines[0].dropDataDict.Normal[1].weight"},
        {"no per-drop count", [](json& j) { j["Pipelines"][0]["oneDropCount"] = json::object(); }, true,
         "Pipelines[0].oneDropCount.Normal"},
        {"no Merge key", [](json& j) { j["Pipelines"][0]["dropDataDict"].erase("Merge"); }, true,
         "Pipelines[0].dropDataDict"},
        {"scripted list missing", [](json& j) { j["Pipelines"][0]["dropMethod"].push_back("Template"); }, true,
         "Pipelines[0].dropDataDict.Template"},
        {"level 12", [](json& j) { j["Pipelines"][0]["dropDataDict"]["Normal"][0]["fruitLevel"] = 12; }, true,
         "Pipelines[0].dropDataDict.Normal[0].fruitLevel"},
        {"unknown merge buff",
         [](json& j) {
             j["Pipelines"][0]["dropDataDict"]["Normal"][0]["tranType"] = "Plumora_Buff";
             j["Pipelines"][0]["dropDataDict"]["Normal"][0]["buffId"] = 999;
         },
         true, "Pipelines[0].dropDataDict.Normal[0].buffId"},
        {"time level without time", [](json& j) { j["stepCount"] = 0; }, true, "gameTime"},
        {"no target list", [](json& j) { j.erase("targetList"); }, true, "targetList"},
        {"five targets",
         [](json& j) {
             // Two targets are there already, so three more make five. The ids differ from 1004
             // and from each other, which keeps the rule against repeated targets out of this
             // case.
             for (int id : {1005, 1006, 1007})
                 j["targetList"].push_back({{"TargetsType", "Plumora"}, {"TargetId", id}, {"TargetCount", 1}});
         },
         true, "targetList"},
        {"same target twice", [](json& j) { j["targetList"].push_back(j["targetList"][0]); }, true, "targetList[2]"},
        {"never met kind", [](json& j) { j["targetList"][1]["TargetsType"] = "None"; }, true,
         "targetList[1].TargetsType"},
        {"count 0", [](json& j) { j["targetList"][0]["TargetCount"] = 0; }, true, "targetList[0].TargetCount"},
        {"skin without level", [](json& j) { j["targetList"][0]["TargetId"] = 424242; }, true,
         "targetList[0].TargetId"},
        {"unknown prop target", [](json& j) { j["targetList"][1]["TargetId"] = 99; }, true, "targetList[1].TargetId"},
        {"piece target in reward level", [](json& j) { j["levelMode"] = "Reward"; }, true, "targetList[0]"},
        {"placement kind missing", [](json& j) { j["equipProps"][0].erase("targetTranType"); }, true,
         "equipProps[0].targetTranType"},
        {"off screen", [](json& j) { j["equipProps"][0]["PropPos"]["x"] = 3.5; }, true, "equipProps[0].PropPos"},
        {"beyond 1000", [](json& j) { j["equipProps"][0]["PropPos"]["y"] = 1500; }, true, "equipProps[0].PropPos"},
        {"unknown prop", [](json& j) { j["equipProps"][0]["PropId"] = 77; }, true, "equipProps[0].PropId"},
        {"basket record on a box",
         [](json& j) {
             j["equipProps"][0]["fruitBasketMapData"] = {{"dropPMLevel", 2}};
         },
         true, "equipProps[0].fruitBasketMapData"},
        {"box cannot hold a piece", [](json& j) { j["equipProps"][0]["targetTranType"] = "MapProp_Plumora"; }, true,
         "equipProps[0].targetTranType"},
        {"balloon cargo holding a piece",
         [](json& j) {
             j["equipProps"][0]["PropId"] = 20;
             j["equipProps"][0]["balloonMapData"] = {
                 {"targetTranType", "MapProp_Plumora"}, {"targetId", 1}, {"pmMapPropId", 1001}};
         },
         true, "equipProps[0].balloonMapData.targetTranType"},
        {"negative lose line", [](json& j) { j["LoseLineHeight"] = -5; }, true, "LoseLineHeight"},
        {"lose line above the box", [](json& j) { j["LoseLineHeight"] = 5000; }, true, "LoseLineHeight"},
        {"negative time", [](json& j) { j["gameTime"] = -3; }, true, "gameTime"},
        {"negative weight", [](json& j) { j["Pipelines"][0]["dropDataDict"]["Normal"][0]["weight"] = -1; }, true,
         "Pipelines[0].dropDataDict.Normal[0].weight"},
        {"negative per-drop count", [](json& j) { j["Pipelines"][0]["oneDropCount"]["Merge"] = -2; }, true,
         "Pipelines[0].oneDropCount.Merge"},
        {"negative basket count",
         [](json& j) {
             // Prop 10 may carry a basket record, unlike the box, prop 1. Without this change the
             // error would be on the record itself and not on its dropCount.
             j["equipProps"][0]["PropId"] = 10;
             j["equipProps"][0]["fruitBasketMapData"] = {{"dropCount", -1}, {"dropPMLevel", 2}};
         },
         true, "equipProps[0].fruitBasketMapData.dropCount"},
        {"scale beyond a float", [](json& j) { j["equipProps"][0]["propScale"]["x"] = 1e308; }, true,
         "equipProps[0].propScale.x"},
        {"scale fifty", [](json& j) { j["equipProps"][1]["propScale"]["y"] = 50; }, true, "equipProps[1].propScale.y"},
        {"target never collected", [](json& j) { j["targetList"][1]["TargetId"] = 11; }, true,
         "targetList[1].TargetId"},
        {"typo key", [](json& j) { j["Pipelines"][0]["dropDataDict"]["Normal"][0]["FruitLevel"] = 2; }, false,
         "Pipelines[0].dropDataDict.Normal[0].FruitLevel"},
        {"indestructible", [](json& j) { j["equipProps"][1]["Hp"] = 0; }, false, "equipProps[1].Hp"},
        {"tilted", [](json& j) { j["equipProps"][1]["propRotateAngle"]["x"] = 10; }, false,
         "equipProps[1].propRotateAngle"},
        {"all weights 0",
         [](json& j) {
             // The loop variable is a reference, so the document itself changes. No single 0 is an
             // error; the warning is for the list, whose weights add up to 0.
             for (auto& f : j["Pipelines"][0]["dropDataDict"]["Normal"]) f["weight"] = 0;
         },
         false, "Pipelines[0].dropDataDict.Normal"},
        {"fraction seconds",
         [](json& j) {
             // Without steps the level runs on time, so gameTime is looked at: 0 would be an
             // error, 30.5 is only a warning.
             j["stepCount"] = 0;
             j["gameTime"] = 30.5;
         },
         false, "gameTime"},
        {"reward level without coins",
         [](json& j) {
             // A piece target in a reward level is an error at targetList[0], so that entry is
             // removed to leave only the warning about the list.
             j["levelMode"] = "Reward";
             j["targetList"].erase(0);
         },
         false, "targetList"},
    };
    for (const Case& c : cases) {
        json doc = Base();
        c.change(doc);
        const auto issues = LevelFileValidator::Check(doc.dump(), Tables(), "case.json");
        if (!c.path) {
            EXPECT_TRUE(issues.empty()) << c.what << ": "
                                        << (issues.empty() ? "" : LevelFileValidator::Describe(issues[0]));
            // The search below would compare against a null path, so the valid case stops here.
            continue;
        }
        // Other issues may appear beside the wanted one, but severity and path must match in the
        // same issue.
        const bool found = std::any_of(issues.begin(), issues.end(),
                                       [&c](const LevelIssue& i) { return i.error == c.error && i.path == c.path; });
        std::string seen;
        for (const LevelIssue& i : issues) seen += LevelFileValidator::Describe(i) + "\n";
        EXPECT_TRUE(found) << c.what << " wanted " << (c.error ? "an error" : "a warning") << " at '" << c.path
                           << "', got:\n"
                           << seen;
        // In a warning case an error anywhere in the list is a failure. Error cases get no such
        // check, as one change may break several rules.
        if (!c.error) {
            EXPECT_EQ(LevelFileValidator::ErrorCount(issues), 0) << c.what << ":\n" << seen;
        }
    }
    // A key written twice, which the JSON tree would quietly collapse.
    std::string twice = Base().dump();
    const std::string count = "\"TargetCount\":3";
    // dump() without an indent puts no space after the colon, which this search needs; if it found
    // nothing, replace would throw. Only the first target has count 3, so targetList[0] ends up
    // with "TargetCount":3,"TargetCount":4.
    twice.replace(twice.find(count), count.size(), count + ",\"TargetCount\":4");
    const auto dup = LevelFileValidator::Check(twice, Tables(), "twice.json");
    ASSERT_EQ(LevelFileValidator::ErrorCount(dup), 1);
    EXPECT_EQ(LevelFileValidator::Describe(dup[0]),
              "twice.json: targetList[0].TargetCount: error: written twice: only the last one is read");
    EXPECT_EQ(LevelFileValidator::ErrorCount(LevelFileValidator::Check("{\"stepCount\": ", Tables())), 1);
    EXPECT_EQ(LevelFileValidator::Check("[1]", Tables())[0].message, "the level is not a JSON object");
}

TEST_F(LevelFileToolsTest, TheShippedLevelsOneToThirtyValidate) {
    const auto folder = std::filesystem::path(PLUMORA_SOURCE_ASSETS) / "GameLevelData";
    const auto issues = LevelFileValidator::CheckFolder(folder, Tables(), 30);
    std::string seen;
    for (const LevelIssue& i : issues) seen += LevelFileValidator::Describe(i) + "\n";
    // Warnings count here too, so a shipped level has to be free of both kinds.
    EXPECT_TRUE(issues.empty()) << seen;
    // Looks for 1.json to 30.json by name, so that a missing file fails with its number.
    for (int n = 1; n <= 30; ++n) EXPECT_TRUE(std::filesystem::exists(folder / (std::to_string(n) + ".json"))) << n;
}

}  // namespace
