/*
 * Loads the eight settings assets through ConfigData and checks what its getters return
 * afterwards. Apart from the test of the shipped assets, each test writes JSON files to a
 * temporary directory, lets an AssetRegistry find them and runs Load frame by frame. These tests
 * start from MinimalAssets and change only the entries they are about. Load takes the assets in a
 * fixed order and stops at the first unusable one with a SettingsDataError; what was loaded before
 * stays, and the getters for the rest return null.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "config/ConfigData.h"
#include "config/SettingsDataError.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/testing/Headless.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using testsupport::LogCapture;

namespace fs = std::filesystem;

// The eight assets as the smallest files that load.
std::map<std::string, std::string> MinimalAssets() {
    // The key is the path without ".json", and "$type" names the class to build. The two need not
    // match: both size assets are a PlumoraSizeConfig, and PlumoraMergeTimeConfig holds an
    // OnlineGameTimeConfig.
    return {
        {"Config/PlumoraSizeConfig", R"({"$type": "PlumoraSizeConfig"})"},
        {"Config/plumoraLevelSizeConfig", R"({"$type": "PlumoraSizeConfig"})"},
        {"Config/RankTextConfig", R"({"$type": "RankTextConfig"})"},
        {"Config/PlumoraAltasConfig", R"({"$type": "PlumoraAltasConfig"})"},
        {"Config/GameSettingConfig", R"({"$type": "GameSettingConfig"})"},
        {"Config/GameBaseConfig", R"({"$type": "GameBaseConfig"})"},
        {"Config/Online/PlumoraMergeTimeConfig", R"({"$type": "OnlineGameTimeConfig"})"},
        {"Config/AnimationCurConfig", R"({"$type": "AnimationCurConfig"})"},
    };
}

class SettingsAssetsTest : public ::testing::Test {
protected:
    void Write(const std::map<std::string, std::string>& files) {
        for (const auto& [path, content] : files) {
            fs::path file = dir / (path + ".json");
            // Paths contain folders, one of them nested as Config/Online, and opening a file for
            // writing does not create its directories.
            fs::create_directories(file.parent_path());
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement, before the registry looks at it.
            std::ofstream(file, std::ios::binary) << content;
        }
        // The registry was constructed while the directory was still empty, so it has to scan
        // again to see the new files.
        assets.Rescan();
    }

    // Runs Load to its end; the error text when it failed.
    std::optional<std::string> RunLoad(ConfigData& controller) {
        eng::Task<void> task = controller.Load();
        // Load needs several frames; the limit makes a load that hangs fail the check below
        // instead of blocking the run.
        for (int i = 0; i < 30 && !task.IsCompleted(); ++i) eng::testing::Frames(1);
        EXPECT_TRUE(task.IsCompleted());
        try {
            // Rethrows the failure of the task. Only SettingsDataError becomes a returned text, so
            // an error of another type fails the test.
            task.GetResult();
        } catch (const SettingsDataError& e) {
            return std::string(e.what());
        }
        return std::nullopt;
    }

    eng::testing::HeadlessScene scene;
    // The order of these members matters: the registry below is built from the path of this
    // directory, and members are initialized in the order they are declared.
    testsupport::TempDir dir;
    eng::AssetRegistry assets{{dir.Path()}};
};

TEST_F(SettingsAssetsTest, ShippedAssetsLoadWithTheirMapsAndTuning) {
    // Reads the real assets from the default roots and not the fixture's directory, so editing a
    // tuning value there means updating the numbers in this test.
    eng::AssetRegistry shipped(eng::AssetRegistry::DefaultRoots());
    ConfigData controller(shipped);
    ASSERT_EQ(RunLoad(controller), std::nullopt);

    for (const PlumoraSizeConfig* sizes : {controller.GetPlumoraSizeConfig(), controller.GetPlumoraLevelSizeConfig()}) {
        ASSERT_NE(sizes, nullptr);
        // Levels 1 to 11 must all be present, and each must be larger than the one before.
        for (int level = 1; level <= 11; ++level) {
            const PlumoraSizeData* entry = sizes->Find(level);
            ASSERT_NE(entry, nullptr) << level;
            EXPECT_GT(entry->size, 0) << level;
            // Level 1 has no predecessor to compare with. For the others the previous entry is
            // known to exist, because the last round asserted it.
            if (level > 1) {
                EXPECT_GT(entry->size, sizes->Find(level - 1)->size) << level;
            }
        }
    }
    const GameSettingConfig* tuning = controller.GetGameSettingConfig();
    ASSERT_NE(tuning, nullptr);
    EXPECT_FLOAT_EQ(tuning->gravityScale, 0.98f);
    EXPECT_FLOAT_EQ(tuning->dropColdTime, 0.4f);
    EXPECT_EQ(tuning->AIMatchTimeMin, 15);
    EXPECT_EQ(tuning->AIMatchTimeMax, 30);
    EXPECT_FLOAT_EQ(tuning->comboresetTime, 5);
    EXPECT_EQ(tuning->latestComboCount, 3);
    ASSERT_NE(controller.GetGameBaseConfig(), nullptr);
    EXPECT_EQ(controller.GetGameBaseConfig()->gold_TodayADGold_RemainingTime, 5);
    EXPECT_EQ(controller.GetGameBaseConfig()->gold_ADGetGold_Today, 2);

    // A duel needs a starting clock, and the rules page shows the seconds for levels 6 to 10.
    EXPECT_GT(controller.GetOnlineStartTime(), 0);
    for (int level = 6; level <= 10; ++level) EXPECT_GT(controller.GetOnlineMergeTime(level), 0) << level;

    const PlumoraAltasConfig* atlases = controller.GetPlumoraAltasConfig();
    ASSERT_NE(atlases, nullptr);
    ASSERT_FALSE(atlases->uiSkinAltas.empty());
    // Equal sizes mean that each atlas in the list got its own key in the lookup map and none was
    // lost.
    EXPECT_EQ(atlases->plumoraAltasDic.size(), atlases->plumoraAltas.size());
    ASSERT_NE(controller.GetRankTextConfig(), nullptr);
    ASSERT_NE(controller.GetAnimationCurConfig(), nullptr);
    EXPECT_FALSE(controller.GetAnimationCurConfig()->overshoot.empty());
    EXPECT_FALSE(controller.GetAnimationCurConfig()->acceleration.empty());
}

TEST_F(SettingsAssetsTest, AbsentFieldsKeepTheirDefaults) {
    Write(MinimalAssets());
    ConfigData controller(assets);
    ASSERT_EQ(RunLoad(controller), std::nullopt);
    const GameSettingConfig& tuning = *controller.GetGameSettingConfig();
    // These numbers come from the class defaults, since the file holds nothing but its type. They
    // equal the shipped tuning checked above.
    EXPECT_FLOAT_EQ(tuning.gravityScale, 0.98f);
    EXPECT_FLOAT_EQ(tuning.dropColdTime, 0.4f);
    EXPECT_EQ(tuning.AIMatchTimeMin, 15);
    EXPECT_EQ(tuning.AIMatchTimeMax, 30);
    EXPECT_FLOAT_EQ(tuning.comboresetTime, 5);
    EXPECT_EQ(tuning.latestComboCount, 3);
    EXPECT_EQ(tuning.maxCarryEmojiCount, 9);
    EXPECT_EQ(controller.GetGameBaseConfig()->gold_TodayADGold_RemainingTime, 5);
    EXPECT_EQ(controller.GetGameBaseConfig()->gold_ADGetGold_Today, 2);
    EXPECT_FLOAT_EQ(controller.GetPlumoraLevelSizeConfig()->PMSizeMul, 1);
    EXPECT_EQ(controller.GetOnlineStartTime(), 0);
    EXPECT_EQ(controller.GetOnlineBreakPointTime(), 0);
    // With no UI skins listed there is no first entry to fall back to, and the result is 0.
    EXPECT_EQ(controller.GetPlumoraAltasConfig()->ValidUiSkinId(3), 0);
}

TEST_F(SettingsAssetsTest, DuelClockLaterEntryWinsAndMissingEntriesAddNothing) {
    auto files = MinimalAssets();
    // Level 5 is listed with 3 and then 4, so 4 counts; count 2 is listed with 1 and then 6, so 6
    // counts. Repeats are allowed here, whereas a repeated level in a size config fails the load.
    files["Config/Online/PlumoraMergeTimeConfig"] = R"({"$type": "OnlineGameTimeConfig", "initialTime": 90,
        "breakpointTime": 7,
        "plumoraTimeList": [{"level": 5, "times": 3}, {"level": 6, "times": 5}, {"level": 5, "times": 4}],
        "PMConTimeList": [{"count": 2, "time": 1}, {"count": 3, "time": 2}, {"count": 2, "time": 6}]})";
    Write(files);
    ConfigData controller(assets);
    // The getter has to cope with a config that is not there yet and answers 0, the same as for a
    // level without an entry.
    EXPECT_EQ(controller.GetOnlineMergeTime(5), 0);  // nothing loaded yet
    ASSERT_EQ(RunLoad(controller), std::nullopt);

    EXPECT_EQ(controller.GetOnlineStartTime(), 90);
    EXPECT_EQ(controller.GetOnlineBreakPointTime(), 7);
    EXPECT_EQ(controller.GetOnlineMergeTime(5), 4);
    EXPECT_EQ(controller.GetOnlineMergeTime(6), 5);
    EXPECT_EQ(controller.GetOnlineMergeTime(12), 0);
    EXPECT_EQ(controller.GetOnlineMergeTimeByCount(2), 6);
    EXPECT_EQ(controller.GetOnlineMergeTimeByCount(3), 2);
    EXPECT_EQ(controller.GetOnlineMergeTimeByCount(1), 0);
}

TEST_F(SettingsAssetsTest, UiSkinIdFallsBackToTheFirstEntry) {
    auto files = MinimalAssets();
    // The fallback is the first entry in file order, not the lowest id: 9 is not listed and
    // becomes 4, although 2 is listed too.
    files["Config/PlumoraAltasConfig"] = R"({"$type": "PlumoraAltasConfig",
        "plumoraAltas": [{"id": 1}, {"id": 2}],
        "uiSkinAltas": [{"id": 4, "cover": {"atlas": "Item", "sprite": "ui_4"}}, {"id": 2}]})";
    Write(files);
    ConfigData controller(assets);
    ASSERT_EQ(RunLoad(controller), std::nullopt);
    const PlumoraAltasConfig& atlases = *controller.GetPlumoraAltasConfig();
    EXPECT_EQ(atlases.ValidUiSkinId(2), 2);
    EXPECT_EQ(atlases.ValidUiSkinId(9), 4);
    EXPECT_EQ(atlases.uiSkinAltasDic.at(4).cover, (SpriteRef{"Item", "ui_4"}));
}

TEST_F(SettingsAssetsTest, ColoursAndCurvesReadAsWritten) {
    auto files = MinimalAssets();
    // Covers the accepted colour forms: hex with or without "#", with six or eight digits, and an
    // array of fractions.
    files["Config/RankTextConfig"] = R"({"$type": "RankTextConfig", "rankTextDetials": [
        {"text_MedalColor": "#FF8000", "text_PlayerNameColor": [0, 0.5, 1], "text_PlayerScoreColor": "00FF0080"}]})";
    files["Config/AnimationCurConfig"] = R"({"$type": "AnimationCurConfig",
        "overshoot": [{"time": 0, "value": 0}, {"time": 0.6, "value": 1.2, "inTangent": 0.5, "outTangent": -1}]})";
    Write(files);
    ConfigData controller(assets);
    ASSERT_EQ(RunLoad(controller), std::nullopt);
    const RankTextDetial& row = controller.GetRankTextConfig()->rankTextDetials.at(0);
    // The hex pair 80 is 128, so the green channel is 128/255. Without a fourth pair or number,
    // alpha is 1.
    EXPECT_EQ(row.text_MedalColor, eng::Color(1, 128 / 255.0f, 0, 1));
    EXPECT_EQ(row.text_PlayerNameColor, eng::Color(0, 0.5f, 1, 1));
    // The eight-digit form carries alpha in its last pair: 00, FF, 00, 80 gives 0, 1, 0 and
    // 128/255.
    EXPECT_EQ(row.text_PlayerScoreColor, eng::Color(0, 1, 0, 128 / 255.0f));
    const auto& overshoot = controller.GetAnimationCurConfig()->overshoot;
    // Fatal, because the second key is read next.
    ASSERT_EQ(overshoot.size(), 2u);
    // The values are time, value, inTangent and outTangent, in that order.
    EXPECT_EQ(overshoot[1], (CurveKey{0.6f, 1.2f, 0.5f, -1}));
}

// Start-up must stop at the settings step, naming the asset, rather than leave a null for a reader.
TEST_F(SettingsAssetsTest, UnusableAssetsFailLoadNamingThePath) {
    struct Case {
        const char* name;
        std::string path;
        std::optional<std::string> content;  // none: the file is missing
        std::string expect;                  // part of the error text
    };
    // Each case spoils one asset and leaves the other seven loadable, so the path in the error
    // must be that asset's. A file can be valid JSON and still fail: through another class, no
    // "$type", a text where a number belongs, or an id or level listed twice.
    const Case cases[] = {
        {"missing", "Config/GameSettingConfig", std::nullopt,
         "\"Config/GameSettingConfig\" is missing or is not a GameSettingConfig"},
        {"other class", "Config/GameBaseConfig", R"({"$type": "GameSettingConfig"})", "\"Config/GameBaseConfig\""},
        {"untagged", "Config/RankTextConfig", R"({"rankTextDetials": []})", "\"Config/RankTextConfig\""},
        {"wrong field type", "Config/GameSettingConfig", R"({"$type": "GameSettingConfig", "dropColdTime": "fast"})",
         "\"Config/GameSettingConfig\""},
        {"repeated level", "Config/plumoraLevelSizeConfig",
         R"({"$type": "PlumoraSizeConfig", "plumoraSizeDatas": [{"level": 3, "size": 1}, {"level": 3, "size": 2}]})",
         "\"Config/plumoraLevelSizeConfig\": PlumoraSizeConfig: level 3 is listed twice"},
        {"repeated atlas id", "Config/PlumoraAltasConfig",
         R"({"$type": "PlumoraAltasConfig", "uiSkinAltas": [{"id": 1}, {"id": 1}]})",
         "id 1 is listed twice in uiSkinAltas"},
        {"broken json", "Config/AnimationCurConfig", R"({"$type": "AnimationCurConfig", )",
         "\"Config/AnimationCurConfig\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh directory and registry for each case keep the files of the previous case from
        // being found.
        testsupport::TempDir caseDir;
        auto files = MinimalAssets();
        // Without content the entry is removed, so the file is never written and the asset is
        // missing.
        if (c.content)
            files[c.path] = *c.content;
        else
            files.erase(c.path);
        for (const auto& [path, content] : files) {
            fs::path file = caseDir / (path + ".json");
            fs::create_directories(file.parent_path());
            std::ofstream(file, std::ios::binary) << content;
        }
        eng::AssetRegistry caseAssets{{caseDir.Path()}};
        ConfigData controller(caseAssets);
        // The capture has to exist before the load runs, because the error line is written during
        // it.
        LogCapture log;
        auto error = RunLoad(controller);
        ASSERT_TRUE(error.has_value());
        EXPECT_NE(error->find(c.expect), std::string::npos) << *error;
        bool logged = false;
        // The path must appear in a line of level Error as well as in the exception, so the log
        // alone tells which asset stopped the start.
        for (const auto& line : log.Lines())
            logged |= line.level == eng::LogLevel::Error && line.text.find(c.path) != std::string::npos;
        EXPECT_TRUE(logged);
        // The load stopped there: the last asset was never reached.
        EXPECT_EQ(controller.GetAnimationCurConfig(), nullptr);
    }
}

TEST_F(SettingsAssetsTest, AssetsBeforeAFailureStayLoaded) {
    auto files = MinimalAssets();
    // The rank texts come after both size assets and before the atlases, so removing them shows
    // both sides of the failure: the sizes stay, the atlases are never loaded.
    files.erase("Config/RankTextConfig");
    Write(files);
    ConfigData controller(assets);
    ASSERT_TRUE(RunLoad(controller).has_value());
    EXPECT_NE(controller.GetPlumoraSizeConfig(), nullptr);
    EXPECT_NE(controller.GetPlumoraLevelSizeConfig(), nullptr);
    EXPECT_EQ(controller.GetRankTextConfig(), nullptr);
    EXPECT_EQ(controller.GetPlumoraAltasConfig(), nullptr);
}

TEST_F(SettingsAssetsTest, AnAtlasIdMayAppearOnceInEachList) {
    auto files = MinimalAssets();
    // Ids have to be unique within a list only. Id 1 in both lists is fine, while twice in
    // uiSkinAltas fails the load, as the cases above show.
    files["Config/PlumoraAltasConfig"] = R"({"$type": "PlumoraAltasConfig",
        "plumoraAltas": [{"id": 1}], "uiSkinAltas": [{"id": 1}]})";
    Write(files);
    ConfigData controller(assets);
    EXPECT_EQ(RunLoad(controller), std::nullopt);
}

}  // namespace
