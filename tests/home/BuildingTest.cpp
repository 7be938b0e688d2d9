/*
 * Drives the building feature through a real start-up: the model's task and stage rules, the
 * layout files and atlases behind the picture, the part animations, the task window and the effect
 * pools. A test launches the app, changes progress either straight in the model or by tapping the
 * window, then compares the model, the stored JSON and what the home background shows. The model
 * and the view are separate, so tests that pay in the model refresh the picture themselves, with
 * InitBuildStartAnim, RefreshBuildingBG or a restart. Restart followed by Launch is how a test
 * proves that a state came from the store and not from memory. Time is counted in frames, 60 to
 * the second.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ResourceManager.h"
#include "config/MetaGameTables.h"
#include "config/TabrelConfigController.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/TextAsset.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/Node.h"
#include "engine/task/CancellationToken.h"
#include "home/BuildAreaManager.h"
#include "home/BuildPartItem.h"
#include "home/BuildResLoadHelper.h"
#include "home/BuildSpriteAnimData.h"
#include "home/BuildTaskItem.h"
#include "home/HomeEntries.h"
#include "home/PanelWelcomeData.h"
#include "home/Panel_BuildArea.h"
#include "home/Panel_BuildAreaBG.h"
#include "home/Panel_Welcome.h"
#include "play/BuildParticleManager.h"
#include "player/Panel_StarNotEnough.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "support/StartupTestSupport.h"
#include "ui/BaseWindow.h"
#include "ui/UIManager.h"

namespace {

// Turns frame counts into milliseconds: 66 frames at 60 per second are 1100 ms. It has to agree
// with the step that Frames advances by, or the duration checks drift.
constexpr int kFps = 60;

// Shared helpers for the tests below. The accessors look up the singletons and windows on each
// call and keep no pointer, so they can be used again after Restart and Launch.
class BuildingTest : public startuptest::StartupTest {
protected:
    // HomeEntries is reached through static calls and is not owned by the fixture, so it is
    // emptied here to keep one test's entries from reaching the next.
    ~BuildingTest() override { HomeEntries::Clear(); }

    // The name goes into the store before the app is built, so start-up finds a named player. It
    // can be called again in the same test after Restart, which is how the reload tests use it.
    void Launch() {
        store().SetString("UserName", "Builder");
        Build(true);  // debug: the game's log stays on for the tests to read
        RunStartup();
        ASSERT_TRUE(app->Finished());
        Frames(2);
    }
    UIManager* ui() { return UIManager::Instance(); }
    BuildAreaManager* model() { return BuildAreaManager::Instance(); }
    PlayerSave_PlayerDataManager* player() { return PlayerSave_PlayerDataManager::Instance(); }
    Panel_BuildAreaBG* Backdrop() { return ui()->GetWindow<Panel_BuildAreaBG>(); }
    // Goes through the backdrop window, so the start-up must have brought that window up before
    // this is called.
    BuildingTorvelItem* View() { return Backdrop()->buildingTorvelItem.Get(); }
    const cfg::BuildingTask& Task(int id) {
        return TabrelConfigController::Instance()->GetLB_BuildingTaskConfig()->Get(id);
    }
    // Records the task directly in the model, without the task window, its button or its
    // animation. It fails when the model refuses the task, so ids must belong to the stage that is
    // open at that moment.
    void Pay(int id) { ASSERT_TRUE(model()->CompleteOneTask(Task(id))) << id; }
    // The building record as the store holds it now.
    nlohmann::json Saved() {
        // If nothing was saved the text is empty and parse throws, and at throws when the building
        // record is absent. A missing save therefore fails the test instead of comparing as an
        // empty record.
        auto text = store().GetString("playerSave_PlayerData", "");
        return nlohmann::json::parse(text).at("buildingAreaSaveData");
    }
    // Parts of the given layout groups of the current building.
    int PartsOf(const std::vector<std::string>& groups) {
        // Counts in the layout that is loaded now. A group the layout does not hold makes at
        // throw, so the names must belong to the current building.
        int n = 0;
        for (const auto& g : groups)
            n += static_cast<int>(BuildResLoadHelper::Instance()
                                      ->currentBuildSpriteAnimData->buildSpriteAnimData.at(g)
                                      .buildSinglePartDatas.size());
        return n;
    }
    // Gathers the groups named by each task and counts their parts, which gives the number of
    // parts the picture should show once these tasks are done. A group named by two tasks would
    // count twice.
    int PartsOfTasks(const std::vector<int>& ids) {
        std::vector<std::string> groups;
        for (int id : ids)
            for (const auto& g : Task(id).CompleteTaskAnimName) groups.push_back(g);
        return PartsOf(groups);
    }
    // Frames until the task is done, at most `limit`.
    int FramesUntil(eng::Task<void>& task, int limit) {
        // Returns 0 for a task that is already complete and exactly the limit for one that never
        // finishes, so a hang shows up as a wrong duration and not as an endless loop.
        int n = 0;
        while (!task.IsCompleted() && n < limit) {
            Frames(1);
            ++n;
        }
        return n;
    }
    // Runs 40 frames, about two thirds of a second, so that the window has opened and laid out its
    // rows before a test reads or taps them.
    Panel_BuildArea* OpenTasks() {
        auto* w = ui()->ShowWindow<Panel_BuildArea>();
        Frames(40);
        return w;
    }
    // Keeps the order of the cells, so comparisons check which tasks are shown and also their
    // sequence.
    std::vector<int> ShownTaskIds(Panel_BuildArea* w) {
        std::vector<int> ids;
        for (BuildTaskItem* row : w->buildAreaTaskScrollview->ShownCells()) ids.push_back(row->buildingTask->Id);
        return ids;
    }
    using StartupTest::Tap;
};

// The star sum lists the prices of the first building's nine tasks, three to a stage: 38 in total.
// The largest price in the open stage, made of 2, 3 and 3, is the 3 expected from
// GetTaskMissionsMaxNeedStar.
TEST_F(BuildingTest, AFreshRecordStartsTheFirstBuildingAndIsSaved) {
    Launch();
    EXPECT_EQ(
        Saved(),
        nlohmann::json::parse(
            R"({"currentBuildingID":1001,"currentBuildingProcess":0,"completeTaskIds":[],"currentBuildCompleteTaskIds":[],"rewardGranted":false})"));
    EXPECT_EQ(model()->GetCompleteBuildCount(), 0);
    ASSERT_NE(model()->currentbuildingItem, nullptr);
    EXPECT_EQ(BuildAreaManager::GetCurrentBuildIndex(*model()->currentbuildingItem), 1);
    EXPECT_EQ(model()->GetCompleteCurrentBuildRemainStart(), 2 + 3 + 3 + 4 + 4 + 5 + 5 + 6 + 6);
    EXPECT_EQ(model()->GetTaskMissionsMaxNeedStar(), 3);
    EXPECT_TRUE(model()->IsUnLockBuildArea());
}

// Walks one building from its first task to its last. Finished ids collect in completeTaskIds
// while a stage is open and are found in currentBuildCompleteTaskIds once it closes, leaving the
// first list empty for the next stage.
TEST_F(BuildingTest, StagesCloseInOrderAndTheLastBuildingEndsEverything) {
    Launch();
    Pay(1011);
    Pay(1012);
    // Tasks 1011 and 1012 cost 2 and 3, so 38 falls to 33. The remainder drops with each task, not
    // only when a stage closes.
    EXPECT_EQ(model()->GetCompleteCurrentBuildRemainStart(), 3 + 4 + 4 + 5 + 5 + 6 + 6);
    // The third task closes the stage: progress goes from 0 to 1 and the three tasks of the next
    // stage become the open missions.
    Pay(1013);
    EXPECT_EQ(model()->currentBuildingProcess(), 1);
    EXPECT_TRUE(model()->completeTaskIds().empty());
    EXPECT_EQ(model()->currentBuildCompleteTaskIds(), (std::vector<int>{1011, 1012, 1013}));
    std::vector<int> open;
    for (auto* t : model()->taskMissions) open.push_back(t->Id);
    EXPECT_EQ(open, (std::vector<int>{1021, 1022, 1023}));
    EXPECT_EQ(Saved().at("currentBuildingProcess"), 1);
    EXPECT_TRUE(Logged("完成一个进度"));

    for (int id : {1021, 1022, 1023, 1031, 1032}) Pay(id);
    EXPECT_EQ(model()->GetCompleteCurrentBuildRemainStart(), 6);
    Pay(1033);
    // A finished building has no current stage and no missions, so the largest price is 0. The
    // model stays on this building until UnlockNextBuild is called.
    EXPECT_TRUE(model()->CheckIsCompleteCurrentBuildItem());
    EXPECT_TRUE(Logged("完成一个建筑"));
    EXPECT_EQ(model()->currentBuildingItemState, nullptr);
    EXPECT_TRUE(model()->taskMissions.empty());
    EXPECT_EQ(model()->GetTaskMissionsMaxNeedStar(), 0);
    EXPECT_FALSE(model()->IsUnLockBuildArea());
    EXPECT_EQ(model()->GetCompleteBuildCount(), 1);

    // Moves to the next id and resets progress and both id lists, and the result is already in the
    // store when the call returns.
    model()->UnlockNextBuild();
    EXPECT_EQ(
        Saved(),
        nlohmann::json::parse(
            R"({"currentBuildingID":1002,"currentBuildingProcess":0,"completeTaskIds":[],"currentBuildCompleteTaskIds":[],"rewardGranted":false})"));
    EXPECT_EQ(model()->taskMissions.size(), 3u);

    // Setting the id alone is not enough: InitBuildInfo derives the building's item, stage and
    // missions from it, and must run before the tasks are completed.
    model()->currentBuildingID(1003);
    model()->InitBuildInfo();
    model()->CompleteCurrentBuildAllTask();
    EXPECT_TRUE(model()->CheckIsCompleteAllBuildItem());
    EXPECT_TRUE(model()->IsUnLockBuildArea()) << "nothing left to unlock";
    EXPECT_EQ(Saved().at("currentBuildingProcess"), 3);
}

// Each refusal has its own cause: 1011 is already recorded, 2011 belongs to building 1002, and
// 1021 belongs to a stage that is not open yet. A refused task must leave the list and the
// progress as they were.
TEST_F(BuildingTest, ATaskIsRecordedOnceAndForeignTasksAreRefused) {
    Launch();
    Pay(1011);
    EXPECT_FALSE(model()->CompleteOneTask(Task(1011))) << "a second pay of the same task";
    EXPECT_FALSE(model()->CompleteOneTask(Task(2011))) << "a task of another building";
    EXPECT_FALSE(model()->CompleteOneTask(Task(1021))) << "a task of a later stage";
    EXPECT_EQ(model()->completeTaskIds(), (std::vector<int>{1011}));
    EXPECT_EQ(model()->currentBuildingProcess(), 0);
}

TEST_F(BuildingTest, JumpProcessListsTheTasksOfTheSkippedStages) {
    Launch();
    // One task of the first stage is already done. The jump to 2 must list the six tasks of both
    // skipped stages with 1011 in it once, not a second time.
    model()->completeTaskIds() = {1011};
    model()->JumpProcess(2);
    EXPECT_EQ(model()->currentBuildCompleteTaskIds(), (std::vector<int>{1011, 1012, 1013, 1021, 1022, 1023}));
    EXPECT_EQ(model()->currentBuildingProcess(), 2);
    EXPECT_TRUE(model()->completeTaskIds().empty());
}

// An id above the known range falls back to the last building, fully built, and one below it to
// the first building with nothing built.
TEST_F(BuildingTest, AnUnknownSavedBuildingIsMovedToTheNearestValidState) {
    // The first field is the id written to the store; the others are the id, the stage and the
    // number of finished tasks expected after the reload. For 9999 that is building 1003 with
    // three stages of three tasks, so 9.
    struct Case {
        int saved;
        int id;
        int stage;
        std::size_t built;
    };
    for (const Case& c : {Case{9999, 1003, 3, 9}, Case{5, 1001, 0, 0}}) {
        SCOPED_TRACE(c.saved);
        Launch();
        model()->currentBuildingID(c.saved);
        // Task 77 is a leftover that must not survive the repair, which is why the list is
        // expected to be empty after the reload.
        model()->completeTaskIds() = {77};
        model()->SaveBuildingData();
        Restart();
        // Drops the lines of the first launch so that the message checked below can only come from
        // loading the bad id.
        logs.clear();
        Launch();
        EXPECT_TRUE(Logged("没有此建筑" + std::to_string(c.saved)));
        EXPECT_EQ(model()->currentBuildingID(), c.id);
        EXPECT_EQ(model()->currentBuildingProcess(), c.stage);
        EXPECT_TRUE(model()->completeTaskIds().empty());
        EXPECT_EQ(model()->currentBuildCompleteTaskIds().size(), c.built);
        ASSERT_NE(model()->currentbuildingItem, nullptr);
        EXPECT_EQ(Saved().at("currentBuildingID"), c.id);
        Restart();
    }
}

TEST(BuildingLayoutTest, TheCoverFitTakesTheLargerRatio) {
    struct Case {
        float w, h;
        eng::Vec2 area;
        float scale;
    };
    // The larger ratio covers the area in both directions. For 1080 by 2337 in 1440 by 1920 the
    // ratios are 1.333 and 0.822, so 1.333 wins; with the smaller one the width would leave a gap.
    // The last case has 2.0 both ways.
    for (const Case& c : {Case{1080, 2337, {1080, 1920}, 1.0f}, Case{1080, 2337, {1440, 1920}, 1440.0f / 1080},
                          Case{1000, 1000, {1080, 1920}, 1.92f}, Case{540, 960, {1080, 1920}, 2.0f}}) {
        EXPECT_NEAR(BuildAreaManager::CoverScale(c.w, c.h, c.area), c.scale, 1e-4f)
            << c.w << "x" << c.h << " in " << c.area.x << "x" << c.area.y;
    }
}

// Group a leaves out its animation type and the part's layer, group b leaves out its parts, and
// the unknown key "extra" is ignored. In the file the animation type is a number, and 4 reads back
// as chair.
TEST(BuildingLayoutTest, AbsentKeysKeepTheirDefaultsAndBadTextIsRefused) {
    auto layout = BuildSpriteAnimData::Parse(R"({"designWidth": 1080, "designHeight": 2337, "extra": 1,
        "buildSpriteAnimData": {"a": {"buildSinglePartDatas": [{"name": "p", "x": 5, "y": -7}]}, "b": {"buildPartItemAnimType": 4}}})");
    ASSERT_TRUE(layout);
    EXPECT_FLOAT_EQ(layout->designHeight, 2337);
    const auto& a = layout->buildSpriteAnimData.at("a");
    EXPECT_EQ(a.buildPartItemAnimType, BuildPartItemAnimType::None);
    ASSERT_EQ(a.buildSinglePartDatas.size(), 1u);
    EXPECT_EQ(a.buildSinglePartDatas[0].layerOrderIndex, 0);
    EXPECT_FLOAT_EQ(a.buildSinglePartDatas[0].y, -7);
    EXPECT_TRUE(layout->buildSpriteAnimData.at("b").buildSinglePartDatas.empty());
    EXPECT_EQ(layout->buildSpriteAnimData.at("b").buildPartItemAnimType, BuildPartItemAnimType::chair);
    // Covers empty text, broken JSON, a top level that is not an object, an object without the
    // groups, and a part whose x is text. Each must give no layout and also fill in the error.
    for (const char* bad : {"", "{", "[]", R"({"designWidth": 1})",
                            R"({"buildSpriteAnimData": {"a": {"buildSinglePartDatas": [{"x": "left"}]}}})"}) {
        std::string error;
        EXPECT_FALSE(BuildSpriteAnimData::Parse(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

// Checks the data files against the config tables for each building: a group named by a task must
// be in the layout, and each part of that group must have a sprite in the building's atlas. A
// renamed group or sprite fails here with its name.
TEST_F(BuildingTest, TheGeneratedLayoutsHoldEveryGroupTheTasksName) {
    Launch();
    for (const auto& building : TabrelConfigController::Instance()->GetLB_BuildingItemConfig()->DataList()) {
        auto text = ResourceManager::BuiltInResources().Load<eng::TextAsset>(
            BuildResLoadHelper::LayoutPath(building.BuildResName));
        ASSERT_TRUE(text) << building.BuildResName;
        auto layout = BuildSpriteAnimData::Parse(text->Text());
        ASSERT_TRUE(layout) << building.BuildResName;
        auto atlas = ResourceManager::BuiltInResources().Load<eng::SpriteAtlas>(
            BuildResLoadHelper::AtlasPath("BuildBG" + building.BuildResName));
        ASSERT_TRUE(atlas);
        EXPECT_TRUE(atlas->GetSprite("BG"));
        // Stages are numbered from 1 in the config, while the saved progress counts finished
        // stages from 0.
        for (int stage = 1; stage <= building.MaxProcess; ++stage)
            for (const cfg::BuildingTask* task :
                 cfg::BuildingStageOf(*model()->lb_BuildingItemStateConfig, building.Id, stage)->CompleteTaskList_Ref) {
                EXPECT_TRUE(model()->lb_BuildingTaskConfig) << task->Id;
                for (const auto& g : task->CompleteTaskAnimName) {
                    ASSERT_TRUE(layout->buildSpriteAnimData.count(g)) << building.BuildResName << " " << g;
                    for (const auto& p : layout->buildSpriteAnimData.at(g).buildSinglePartDatas)
                        EXPECT_TRUE(atlas->GetSprite(p.name)) << p.name;
                }
            }
        EXPECT_TRUE(
            BuildResLoadHelper::Instance()->GetInfoSprite(BuildAreaManager::GetBuildingItemSprite(building, true)));
        EXPECT_TRUE(
            BuildResLoadHelper::Instance()->GetInfoSprite(BuildAreaManager::GetBuildingItemSprite(building, false)));
    }
}

TEST_F(BuildingTest, TheHomeBuildingShowsTheFinishedPartsInOrderAndAgainAfterARestart) {
    Launch();
    for (int id : {1011, 1012, 1013, 1021}) Pay(id);
    // The pays changed only the model, so the view is asked to build its picture from the finished
    // tasks. These cover the whole first stage and one task of the second.
    View()->InitBuildStartAnim().Forget();
    Frames(2);
    const int expected = PartsOfTasks({1011, 1012, 1013, 1021});
    EXPECT_EQ(View()->ShownPartCount(), expected);
    // Drawn in layerOrderIndex + 3 order: every part at or above the one before it.
    eng::Node* holder = View()->BuildBGRect->GetNode();
    int last = -1;
    // Walks the holder's children in sibling order and skips inactive ones, so unused parts do not
    // disturb the comparison. The order may repeat but must not fall.
    for (int i = 0; i < holder->ChildCount(); ++i)
        if (auto* p = holder->GetChild(i)->GetComponent<BuildPartItem>(); p && holder->GetChild(i)->ActiveSelf()) {
            EXPECT_GE(p->sortingOrder, last);
            EXPECT_GE(p->sortingOrder, 3);
            EXPECT_EQ(p->selfRect->GetAnchoredPosition(), p->targetAnchorpos) << "placed at once";
            last = p->sortingOrder;
        }

    // After the restart nothing is paid or refreshed by the test: the same count must come from
    // the saved record alone.
    Restart();
    Launch();
    EXPECT_EQ(View()->ShownPartCount(), expected);
    EXPECT_TRUE(View()->BuildBGSpritRender->GetSprite()) << "the building's background";
}

TEST_F(BuildingTest, GroupKindsTakeTheirTime) {
    Launch();
    BuildResLoadHelper* res = BuildResLoadHelper::Instance();
    // Hand-written groups, so the expected times do not depend on the real layouts. The last two
    // cover a chair group without its table part and a part whose sprite does not exist.
    auto layout = BuildSpriteAnimData::Parse(R"({"designWidth": 1080, "designHeight": 2337, "buildSpriteAnimData": {
        "group": {"buildPartItemAnimType": 1, "buildSinglePartDatas": [{"name": "fence", "x": 0, "y": 0}, {"name": "fence", "x": 10, "y": 0}, {"name": "fence", "x": 20, "y": 0}]},
        "single": {"buildPartItemAnimType": 2, "buildSinglePartDatas": [{"name": "wall", "x": 0, "y": 0}, {"name": "roof", "x": 0, "y": 100}]},
        "chair": {"buildPartItemAnimType": 4, "buildSinglePartDatas": [{"name": "7-5-chair", "x": 0, "y": 0}, {"name": "stone", "x": 100, "y": 0}, {"name": "stone", "x": -100, "y": 0}, {"name": "stone", "x": 0, "y": -100}]},
        "yun": {"buildPartItemAnimType": 5, "buildSinglePartDatas": [{"name": "10-3-yun", "x": 0, "y": 0}, {"name": "10-5-yun", "x": 0, "y": 50}]},
        "noTable": {"buildPartItemAnimType": 4, "buildSinglePartDatas": [{"name": "stone", "x": 0, "y": 0}]},
        "missingSprite": {"buildPartItemAnimType": 0, "buildSinglePartDatas": [{"name": "nothing-here", "x": 0, "y": 0}]}}})");
    ASSERT_TRUE(layout);
    // Replaces only the layout. The atlas loaded at start-up stays, and the part names above are
    // meant to be found in it.
    res->currentBuildSpriteAnimData = layout;
    struct Case {
        const char* group;
        int ms;
    };
    // The last three cases have nothing to animate, so they must end at once and leave a log line,
    // not wait or throw. The tolerance of 40 ms allows about two frames either way.
    for (const Case& c : {Case{"group", 1100}, Case{"single", 2000}, Case{"chair", 1700}, Case{"yun", 700},
                          Case{"noTable", 0}, Case{"missingSprite", 0}, Case{"noSuchGroup", 0}}) {
        SCOPED_TRACE(c.group);
        // Takes back the parts of the case before, so each group starts with an empty picture.
        res->RecycleOutPartList();
        eng::Task<void> play = View()->PlayAnim(c.group, BuildPartAnimTriggerType::BuildPay, {});
        const int frames = FramesUntil(play, 400);
        EXPECT_NEAR(frames * 1000.0 / kFps, c.ms, 40);
        Frames(60);
    }
    EXPECT_TRUE(Logged("检查桌子的名字"));
    EXPECT_TRUE(Logged("部件图是空的nothing-here"));
    EXPECT_TRUE(Logged("检查配置表或数据，其中之一没有这个动画noSuchGroup"));

    // A group starts its parts 92 units above their places; the yun clouds come in from the side.
    res->RecycleOutPartList();
    View()->PlayAnim("yun", BuildPartAnimTriggerType::BuildPay, {}).Forget();
    Frames(1);
    std::vector<eng::Vec2> starts;
    for (auto& h : res->BuildPartItemPool->GetOutlist()) starts.push_back(h->buildSinglePartData.startAnchorPos);
    // The clouds belong at x 0, so -30 and 30 are pure sideways offsets, one from each side, and
    // the heights 0 and 50 are already the final ones.
    EXPECT_EQ(starts, (std::vector<eng::Vec2>{{-30, 0}, {30, 50}}));
    Frames(60);
}

TEST_F(BuildingTest, AFailedLoadKeepsTheShownArt) {
    Launch();
    BuildResLoadHelper* res = BuildResLoadHelper::Instance();
    auto shown = res->currentBuildBGAtlas;
    const int parts = View()->ShownPartCount();
    // Puts text that does not parse under the path of the first building's layout, so the next
    // refresh fails on the layout.
    ResourceManager::BuiltInResources().Register<eng::TextAsset>(
        "Building/gfCottage", std::make_shared<eng::TextAsset>("gfCottage", "{ not json"));
    eng::Task<void> load = BuildResLoadHelper::RefreshBuildingBG();
    FramesUntil(load, 30);
    EXPECT_TRUE(Logged("加载建造图集资源出错Cottage"));
    // The shown atlas and the parts may be replaced only after a load has succeeded, otherwise a
    // failed one would leave the home without its building.
    EXPECT_EQ(res->currentBuildBGAtlas, shown);
    EXPECT_EQ(View()->ShownPartCount(), parts);
    // Removes the broken text again, so that later loads of this path do not receive it.
    ResourceManager::BuiltInResources().Unregister("Building/gfCottage");
}

TEST_F(BuildingTest, UnlockingSwapsTheArtAndEmptiesThePicture) {
    Launch();
    model()->CompleteCurrentBuildAllTask();
    View()->InitBuildStartAnim().Forget();
    Frames(2);
    EXPECT_GT(View()->ShownPartCount(), 0);
    auto old = BuildResLoadHelper::Instance()->currentBuildBGAtlas;
    model()->UnlockNextBuild();
    eng::Task<void> load = BuildResLoadHelper::RefreshBuildingBG();
    FramesUntil(load, 30);
    EXPECT_NE(BuildResLoadHelper::Instance()->currentBuildBGAtlas, old);
    // Once the load is over, the handle used while loading and the shown atlas must be the same
    // object.
    EXPECT_EQ(BuildResLoadHelper::Instance()->buildBGAtlasLoadHandle_tmp,
              BuildResLoadHelper::Instance()->currentBuildBGAtlas);
    EXPECT_EQ(View()->ShownPartCount(), 0);
}

// Only two rows are shown although a stage has three tasks, so paying the first moves the third
// into view. The offer to complete the building at once stays hidden for the first building.
TEST_F(BuildingTest, TheTaskWindowShowsTheFirstTwoOpenTasksAndTheOfferFromTheSecondBuilding) {
    Launch();
    Panel_BuildArea* w = OpenTasks();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(ShownTaskIds(w), (std::vector<int>{1011, 1012}));
    EXPECT_FALSE(w->oneCompleteTran->ActiveSelf()) << "never for the first building";
    EXPECT_EQ(w->processTxt->GetText(), "0/3");
    ui()->HideWindow<Panel_BuildArea>(false);
    Pay(1011);
    w = OpenTasks();
    EXPECT_EQ(ShownTaskIds(w), (std::vector<int>{1012, 1013}));
    ui()->HideWindow<Panel_BuildArea>(false);

    model()->CompleteCurrentBuildAllTask();
    model()->UnlockNextBuild();
    Pay(2011);
    w = OpenTasks();
    ASSERT_TRUE(w->oneCompleteTran->ActiveSelf());
    // The price covers the eight tasks left after 2011, 52 stars in total, across the later stages
    // too and not just the open one.
    EXPECT_EQ(w->completeAreaStarNumTxt->GetText(), std::to_string(5 + 5 + 6 + 6 + 7 + 7 + 8 + 8));
}

TEST_F(BuildingTest, TooFewStarsOpenTheShortageNoticeAndSpendNothing) {
    Launch();
    // One star is less than the 2 that the first task costs, so the tap must change neither the
    // stars nor the record.
    player()->star(1);
    Panel_BuildArea* w = OpenTasks();
    BuildTaskItem* first = w->buildAreaTaskScrollview->ShownCells().front();
    Tap(first->buildBtn.Get());
    Frames(5);
    EXPECT_TRUE(ui()->IsWindowShown<Panel_StarNotEnough>());
    EXPECT_FALSE(w->IsShown());
    EXPECT_EQ(player()->star(), 1);
    EXPECT_TRUE(model()->completeTaskIds().empty());
}

TEST_F(BuildingTest, PayingATaskPlaysItOnTheHomeBackgroundAndTheWindowComesBack) {
    Launch();
    // Exactly the price of task 1011, so the balance must end at 0.
    player()->star(2);
    Panel_Welcome* home = ui()->GetWindow<Panel_Welcome>();
    const eng::Vec2 left = home->LeftTran->GetAnchoredPosition();
    Panel_BuildArea* w = OpenTasks();
    BuildTaskItem* first = w->buildAreaTaskScrollview->ShownCells().front();
    ASSERT_EQ(first->buildingTask->Id, 1011);
    Tap(first->buildBtn.Get());
    testsupport::TapAt(first->buildBtn->GetNode());  // a second tap while the first pays
    Frames(1);
    // Paid and recorded together, before any animation.
    EXPECT_EQ(player()->star(), 0);
    EXPECT_EQ(Saved().at("completeTaskIds"), nlohmann::json::parse("[1011]"));
    EXPECT_EQ(nlohmann::json::parse(store().GetString("playerSave_PlayerData", "")).at("star"), 0);

    // These states come and go during the sequence, so each is latched when seen. The loop ends
    // when the window has been hidden and is shown again, or after 900 frames, which is 15
    // seconds.
    bool slidOut = false, blocked = false, hidden = false;
    for (int frames = 0; frames < 900 && !(hidden && w->IsShown()); ++frames) {
        Frames(1);
        hidden = hidden || !w->IsShown();
        slidOut = slidOut || home->LeftTran->GetAnchoredPosition().x < left.x - 500;
        blocked = blocked || home->clickMask->ActiveSelf();
    }
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(slidOut);
    EXPECT_TRUE(blocked);
    ASSERT_TRUE(w->IsShown()) << "the window returns";
    EXPECT_FALSE(home->clickMask->ActiveSelf());
    EXPECT_NEAR(home->LeftTran->GetAnchoredPosition().x, left.x, 0.01f);
    EXPECT_EQ(View()->ShownPartCount(), PartsOfTasks({1011}));
    // Two more seconds for the returned window to play the check on the paid row; only then is
    // startBuildingTask cleared and the row replaced by the next task.
    Frames(120);
    EXPECT_EQ(Backdrop()->startBuildingTask, nullptr) << "the row played its check";
    EXPECT_EQ(ShownTaskIds(w), (std::vector<int>{1012, 1013}));
    EXPECT_EQ(model()->completeTaskIds(), (std::vector<int>{1011})) << "paid once";

    Restart();
    Launch();
    EXPECT_EQ(View()->ShownPartCount(), PartsOfTasks({1011}));
}

// Uses the second building, because the window does not make this offer for the first. The stars
// are set to the exact price, so they must end at 0.
TEST_F(BuildingTest, FinishingAtOnceCountsUpInWholeStages) {
    Launch();
    model()->CompleteCurrentBuildAllTask();
    model()->UnlockNextBuild();
    const int price = model()->GetCompleteCurrentBuildRemainStart();
    player()->star(price);
    Panel_BuildArea* w = OpenTasks();
    Tap(w->completeAreaBtn.Get());
    std::vector<std::string> seen;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        const std::string t = w->processTxt->GetText();
        // Records a text only when it changes, so a skipped, repeated or partial step in the count
        // would show up in the list.
        if (seen.empty() || seen.back() != t) seen.push_back(t);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"0/3", "1/3", "2/3", "3/3"}));
    EXPECT_EQ(player()->star(), 0);
    EXPECT_TRUE(model()->CheckIsCompleteCurrentBuildItem());
    EXPECT_EQ(Saved().at("currentBuildingProcess"), 3);
    EXPECT_FALSE(w->IsShown()) << "handed over once the building is finished";
}

}  // namespace

namespace {

TEST_F(BuildingTest, BuildingEffectsAreSizedAndReturnToTheirPools) {
    Launch();
    BuildParticleManager* fx = BuildParticleManager::Instance();
    ASSERT_TRUE(fx->BuildSinglePart_ParticlePool);
    ASSERT_TRUE(fx->BuildComplete_ParticlePool);
    eng::Node* parent = Backdrop()->GetNode();
    struct Case {
        float width, scale;
    };
    // The scale follows the width: 900 gives 2 and 450 gives 1, that is, width divided by 450.
    // Dividing by the parent's scale below removes the scale of the canvas from the measurement.
    for (const Case& c : {Case{900, 2}, Case{450, 1}}) {
        eng::Task<void> show = fx->AddBuildSinglePartParticle({}, parent, {0, 0, 0}, c.width);
        ASSERT_EQ(fx->BuildSinglePart_ParticlePool->GetOutlist().size(), 1u);
        eng::Node* effect = fx->BuildSinglePart_ParticlePool->GetOutlist().front()->GetNode();
        EXPECT_NEAR(effect->GetLossyScale().x / parent->GetLossyScale().x, c.scale, 1e-3f) << c.width;
        EXPECT_NEAR(FramesUntil(show, 120) * 1000.0 / kFps, 900, 40);
        EXPECT_TRUE(fx->BuildSinglePart_ParticlePool->GetOutlist().empty());
    }
    eng::CancellationTokenSource cancel;
    fx->AddBuildSinglePartParticle(cancel.Token(), parent, {0, 0, 0}, 450).Forget();
    cancel.Cancel();
    // 70 frames are about 1170 ms, longer than the 900 ms a sparkle normally lasts, so the effect
    // is still out because of the cancel and not because its time is not up.
    Frames(70);
    EXPECT_EQ(fx->BuildSinglePart_ParticlePool->GetOutlist().size(), 1u) << "a cancelled sparkle waits for Clear";
    fx->Clear();
    EXPECT_TRUE(fx->BuildSinglePart_ParticlePool->GetOutlist().empty());

    eng::Task<void> burst = fx->AddBuildCompleteParticle(parent, {10, 20, 0});
    EXPECT_EQ(fx->BuildComplete_ParticlePool->GetOutlist().size(), 1u);
    EXPECT_NEAR(FramesUntil(burst, 120) * 1000.0 / kFps, 1000, 40);
    EXPECT_TRUE(fx->BuildComplete_ParticlePool->GetOutlist().empty());
}

}  // namespace

namespace {

TEST_F(BuildingTest, HomeOpensTheTaskWindowByItselfOnlyForTheFirstBuildingWithStarsAndTheFlag) {
    struct Case {
        // Each case after the first breaks one condition, so a window that opens by mistake points
        // to the check that failed. Two stars would pay for task 1011, but the threshold is 3, the
        // highest price among the open tasks.
        const char* what;
        bool withData, flag;
        int stars;
        bool secondBuilding;
        bool opens;
    };
    for (const Case& c :
         {Case{"all met", true, true, 3, false, true}, Case{"no argument", false, true, 3, false, false},
          Case{"flag off", true, false, 3, false, false}, Case{"one star short", true, true, 2, false, false},
          Case{"second building", true, true, 50, true, false}}) {
        SCOPED_TRACE(c.what);
        Launch();
        player()->isGuideBuild(false);  // past the building guide, whose first step would take the focus
        // The 50 stars are more than any single task of the second building costs, so here only
        // the building itself can keep the window closed.
        if (c.secondBuilding) {
            model()->CompleteCurrentBuildAllTask();
            model()->UnlockNextBuild();
        }
        player()->star(c.stars);
        // Home is already shown after the launch, so it is hidden first; showing it again is what
        // delivers the argument under test.
        ui()->HideWindow<Panel_Welcome>(false);
        Frames(2);
        ui()->ShowWindow<Panel_Welcome>(c.withData ? UIWindowContextData::Make("", std::any(PanelWelcomeData{c.flag}))
                                                   : nullptr);
        Frames(30);
        EXPECT_EQ(ui()->IsWindowShown<Panel_BuildArea>(), c.opens);
        Restart();
    }
}

}  // namespace
