/*
 * Checks the level editor's helpers one at a time: the settings file, the pool of copied nodes,
 * the rising tip line, the reading of a typed level, choice labels, the copied editor window and
 * the bone wobble. Tests on the shared fixture run with the engine's data folder pointed at a
 * temporary one, a headless scene and a captured log. The others call static functions or set up a
 * scene of their own. Where time or input matters, frames are stepped by hand and key presses are
 * fed to the input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

#include "engine/anim/SkeletalAnimation.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Paths.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/testing/Headless.h"
#include "level/editor/CreatUIEditorLevel.h"
#include "level/editor/EditorLevelManager.h"
#include "level/editor/Editor_PMCreate.h"
#include "level/editor/LevelEditorTool.h"
#include "level/editor/LevelEditorUtilTools.h"
#include "level/editor/SceneObjectsPool.h"
#include "level/editor/TipManager.h"
#include "level/editor/TorvelBoneCtr.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// The data folder is a process-wide setting, so the old one is remembered and put back. The
// members are built before the constructor body and destroyed after the destructor body, so the
// temporary folder exists the whole time the engine points at it.
class EditorToolsTest : public ::testing::Test {
protected:
    EditorToolsTest() {
        eng::Log::SetEnabled(true);
        previousDataDir_ = eng::Paths::DataDir();
        eng::Paths::SetDataDir(dir.Path().string());
    }
    ~EditorToolsTest() override { eng::Paths::SetDataDir(previousDataDir_); }
    // Init works out dataPath from the data folder, so this has to run after the fixture has
    // redirected it.
    EditorLevelManager* Manager() {
        eng::Node* node = eng::Node::Create("EditorLevelManager");
        auto* manager = node->AddComponent<EditorLevelManager>();
        manager->Init();
        return manager;
    }
    std::string ReadSettings() {
        std::ifstream in(dir / EditorLevelManager::kRelativePath);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    testsupport::TempDir dir;
    eng::testing::HeadlessScene scene;
    testsupport::LogCapture log;

private:
    std::string previousDataDir_;
};

TEST_F(EditorToolsTest, AMissingSettingsFileGivesTheDefaultsAndSavingWritesExactlyTheirThreeKeys) {
    EditorLevelManager* manager = Manager();
    EXPECT_EQ(manager->dataPath, (dir / "EditorSettingData/EditorSettingData.json").string());
    const EditorSettingData& data = manager->InitEditorData();
    EXPECT_EQ(data, EditorSettingData{});
    EXPECT_FLOAT_EQ(data.gridSpacingX, 160);
    EXPECT_FLOAT_EQ(data.gridSpacingY, 76);
    EXPECT_TRUE(data.autoAdaptGridToggle);
    EXPECT_TRUE(log.Has("加载文件为空"));
    ASSERT_TRUE(manager->SaveEditorData()) << "the folder is made";
    const nlohmann::json saved = nlohmann::json::parse(ReadSettings());
    // Compares whole objects, so an extra or a missing key fails too; key order plays no part.
    EXPECT_EQ(saved, nlohmann::json({{"gridSpacingX", 160.0}, {"gridSpacingY", 76.0}, {"autoAdaptGridToggle", true}}));
}

TEST_F(EditorToolsTest, SettingsReadBackReplaceOnlyWhatTheFileNamesAndBadTextKeepsWhatWasThere) {
    EditorLevelManager* manager = Manager();
    manager->currentEditorLevelData = {.gridSpacingX = 120, .gridSpacingY = 60, .autoAdaptGridToggle = false};
    ASSERT_TRUE(manager->SaveEditorData());
    manager->currentEditorLevelData = {};
    EXPECT_EQ(manager->ReadEditorData(),
              (EditorSettingData{.gridSpacingX = 120, .gridSpacingY = 60, .autoAdaptGridToggle = false}));
    struct Case {
        const char* text;
        std::optional<EditorSettingData> result;  // none: kept, with the error logged
    };
    // Keys missing from a valid file take the default, not the value held before: the first case
    // starts from 1, 2 and false and ends at 200, 76 and true. A plain null counts as valid and
    // gives the defaults.
    const Case cases[] = {
        {R"({"gridSpacingX": 200})", EditorSettingData{.gridSpacingX = 200}},
        {R"({"gridSpacingY": 10, "unknown": 3})", EditorSettingData{.gridSpacingY = 10}},
        {"null", EditorSettingData{}},
        {"{not json", std::nullopt},
        {R"({"gridSpacingX": "wide"})", std::nullopt},
        {"[1, 2]", std::nullopt},
    };
    for (const Case& c : cases) {
        {
            // The inner block closes the stream, which flushes the text to the file before
            // ReadEditorData opens it.
            std::ofstream out(manager->dataPath, std::ios::trunc);
            out << c.text;
        }
        // None of these values is a default, so a kept setting and a defaulted one cannot be
        // confused.
        manager->currentEditorLevelData = {.gridSpacingX = 1, .gridSpacingY = 2, .autoAdaptGridToggle = false};
        log.Clear();
        const EditorSettingData read = manager->ReadEditorData();
        if (c.result) {
            EXPECT_EQ(read, *c.result) << c.text;
            EXPECT_FALSE(log.Has("读取文件报错")) << c.text;
        } else {
            EXPECT_EQ(read, (EditorSettingData{.gridSpacingX = 1, .gridSpacingY = 2, .autoAdaptGridToggle = false}))
                << c.text;
            EXPECT_TRUE(log.Has("读取文件报错")) << c.text;
        }
    }
}

TEST_F(EditorToolsTest, ThePoolReusesTheLastIdleCopyAndRecyclesEverythingHandedOut) {
    eng::Node* root = eng::Node::Create("root");
    eng::Node* item = eng::Node::Create("item", root);
    eng::Node* parking = eng::Node::Create("parking", root);
    SceneObjectsPool pool(item, parking);
    eng::Node* a = pool.Pop();
    eng::Node* b = pool.Pop();
    ASSERT_NE(a, b);
    EXPECT_EQ(pool.GetOutList().size(), 2u);
    // A pushed node is parked under the second constructor argument, switched off and taken off
    // the out list; it is not destroyed, which is why the same pointer comes back from the next
    // Pop.
    pool.Push(a);
    EXPECT_EQ(a->GetParent(), parking);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(pool.GetOutList().size(), 1u);
    EXPECT_EQ(pool.Pop(), a) << "the idle copy comes back first";
    pool.RecycleOutAll();
    EXPECT_TRUE(pool.GetOutList().empty());
    EXPECT_EQ(pool.pools.size(), 2u);
    EXPECT_FALSE(b->ActiveSelf());
}

TEST_F(EditorToolsTest, TipsRiseForATenthOfASecondACharacterUpToNineAndTwelveTenthsFromTen) {
    // Length is counted in characters, not bytes: the five Chinese characters take fifteen bytes
    // in UTF-8 but rise for 0.5 s, where fifteen would give 1.2 s. The step from 0.9 s to 1.2 s at
    // ten characters is a jump, not a slope.
    const std::pair<const char*, float> cases[] = {
        {"", 0},
        {"a", 0.1f},
        {"123456789", 0.9f},
        {"1234567890", 1.2f},
        {"a much longer tip", 1.2f},
        {"关卡已保存", 0.5f},
    };
    for (auto [text, seconds] : cases) EXPECT_FLOAT_EQ(TipManager::RiseSeconds(text), seconds) << text;
    EXPECT_EQ(TipManager::Decorated("x", EditorLogType::Warning), "<color=yellow>x</color>");
    EXPECT_EQ(TipManager::Decorated("x", EditorLogType::Error), "<color=red>x</color>");
    EXPECT_EQ(TipManager::Decorated("x", EditorLogType::Custom), "x");
}

TEST_F(EditorToolsTest, TheSameTipTwiceWhileTheFirstIsUpShowsOnceAndTheLineGoesBackWhenItHasRisen) {
    eng::Node* root = eng::Node::Create("tips");
    eng::Node* line = eng::Node::Create("tipItem", root);
    line->AddComponent<eng::Text>();
    line->SetActive(false);
    eng::Node* start = eng::Node::Create("tipInitPos", root);
    start->SetLocalPosition({0, -50, 0});
    auto* tips = root->AddComponent<TipManager>();
    tips->tipItem = eng::Handle<eng::Node>(line);
    tips->tipInitPos = eng::Handle<eng::Node>(start);
    eng::testing::Frames(1);
    tips->ShowWarningTip("123456789");
    // currentShowTxt holds the raw text while the tip is up; the repeat adds no second line, and
    // the same text is accepted again once that field is empty.
    tips->ShowWarningTip("123456789");
    ASSERT_EQ(tips->objectsPool->GetOutList().size(), 1u);
    eng::Node* shown = tips->objectsPool->GetOutList().front().Get();
    EXPECT_EQ(shown->GetComponent<eng::Text>()->GetText(), "<color=yellow>123456789</color>");
    EXPECT_EQ(tips->currentShowTxt, "123456789");
    // Nine characters rise for 0.9 s, which is 54 frames of a sixtieth: 50 fall short and 56 are
    // past it. The time comes from the raw text; with its colour tags the line is over ten
    // characters long and would take 1.2 s.
    eng::testing::Frames(50);
    EXPECT_EQ(tips->objectsPool->GetOutList().size(), 1u) << "still rising at 0.83 s";
    eng::testing::Frames(6);
    EXPECT_TRUE(tips->objectsPool->GetOutList().empty()) << "back after 0.9 s";
    EXPECT_TRUE(tips->currentShowTxt.empty());
    tips->ShowTip("123456789");
    EXPECT_EQ(tips->objectsPool->GetOutList().size(), 1u) << "shown again once the first is gone";
}

TEST(EditorPMCreateTest, TheTypedLevelIsAWholeNumberHeldToThePieceLevels) {
    // Out-of-range numbers are pulled to the nearer of 1 and 11, even when too large for an int,
    // and spaces around the digits are accepted. Text that is not wholly a whole number gives no
    // level at all instead of a guess.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"5", 5},
        {" 7 ", 7},
        {"0", 1},
        {"-4", 1},
        {"12", 11},
        {"99999999999999999999", 11},
        {"11", 11},
        {"1", 1},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"3x", std::nullopt},
        {"2.5", std::nullopt},
    };
    for (const auto& [text, level] : cases) EXPECT_EQ(Editor_PMCreate::LevelOfText(text), level) << text;
}

}  // namespace

namespace {

TEST(LevelEditorToolTest, ChoicesShowTheirLabelOrTheMemberName) {
    EXPECT_EQ(LevelEditorTool::GetLabelText(CompoundMethod::DownLevel), "Merge down");
    EXPECT_EQ(LevelEditorTool::GetLabelText(TargetTranType::MapProp_Plumora), "Prop holding a piece");
    EXPECT_EQ(LevelEditorTool::GetLabelText(DropMethod::Special), "Special");  // no label
    EXPECT_EQ(LevelEditorTool::GetLabelText(LevelMode::Normal), "Normal");
}

TEST_F(EditorToolsTest, TheEditorUiIsCopiedUnderItsCreatorAndAPlainImageTurnsWhiteWithItsFirstChildHidden) {
    eng::Node* ui = eng::Node::Create("UIEditorLevel");
    eng::Node::Create("panel", ui);
    ui->SetActive(false);
    eng::Node* holder = eng::Node::Create("holder");
    // The holder is off while the component is added and given its source, because the copying is
    // done once it is switched on; the checks follow with no frame in between.
    holder->SetActive(false);
    holder->AddComponent<CreatUIEditorLevel>()->UIEditorLevelTran = eng::Handle<eng::Node>(ui);
    holder->SetActive(true);
    ASSERT_EQ(holder->ChildCount(), 1);
    EXPECT_NE(holder->GetChild(0)->FindChild("panel"), nullptr);

    eng::Node* cell = eng::Node::Create("cell");
    auto* image = cell->AddComponent<eng::Image>();
    image->SetColor({0.2f, 0.3f, 0.4f, 0.5f});
    eng::Node* mark = eng::Node::Create("mark", cell);
    LevelEditorUtilTools::SetPMImgSkin(image, cfg::SkinType{}, false);
    EXPECT_EQ(image->GetColor().a, 1);
    EXPECT_EQ(image->GetColor().r, 1);
    EXPECT_FALSE(mark->ActiveSelf());
}

}  // namespace

namespace {

// A figure with a bone to wobble, two skins and a mouth slot at index 3.
std::shared_ptr<eng::SkeletalData> Figure() {
    return eng::SkeletalData::FromJson(nlohmann::json::parse(R"({"name": "face",
        "bones": [{"name": "root"}, {"name": "eye", "x": 10, "y": 20}], "skins": ["plain", "red"],
        "slots": [{"name": "a"}, {"name": "b"}, {"name": "c"},
                  {"name": "mouth", "attachment": "mouth1", "attachments": ["mouth1", "mouth2"]}]})"));
}

TEST(TorvelBoneTest, TheBoneCirclesItsSetupPlaceAndTheTKeyChangesSkinOrMouth) {
    eng::testing::HeadlessScene scene;
    eng::Node* node = eng::Node::Create("figure");
    auto* figure = node->AddComponent<eng::SkeletalAnimation>(Figure());
    auto* bones = node->AddComponent<TorvelBoneCtr>();
    bones->ctrName = "eye";
    bones->mul = 5;
    eng::testing::Frames(3);
    const eng::Vec2 eye = *figure->FindBonePosition("eye");
    // The clock is read a little after the bone was placed. At radius 5 the bone travels 5 units a
    // second, so the tolerance of 0.2 covers a lag of about 0.04 s.
    const float t = static_cast<float>(eng::Time::realtimeSinceStartup());
    EXPECT_NEAR(eye.x, 10 + std::sin(t) * 5, 0.2f);
    EXPECT_NEAR(eye.y, 20 + std::cos(t) * 5, 0.2f);

    // Leaves the setup attachment first; otherwise the return to "mouth1" would prove nothing.
    figure->SetAttachment(3, "mouth2");
    eng::Input::FeedKeyDown(eng::Key::T);
    eng::testing::Frames(1);
    EXPECT_EQ(*figure->GetAttachment(3), "mouth1") << "the slots went back to the setup pose";
    EXPECT_GE(figure->GetSkin(), 0);
    EXPECT_LT(figure->GetSkin(), 2);

    eng::Node* other = eng::Node::Create("figure2");
    auto* second = other->AddComponent<eng::SkeletalAnimation>(Figure());
    other->AddComponent<TorvelBoneSoltCtr>();
    eng::testing::Frames(1);
    // T is still held from the first part, so it is released before being pressed again to give a
    // fresh key-down.
    eng::Input::FeedKeyUp(eng::Key::T);
    eng::Input::FeedKeyDown(eng::Key::T);
    eng::testing::Frames(1);
    EXPECT_EQ(*second->GetAttachment(3), "mouth2");
    EXPECT_FALSE(second->SetAttachment(3, "mouth9")) << "an attachment the slot does not have";
}

}  // namespace
