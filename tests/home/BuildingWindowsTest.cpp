#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/TabrelConfigController.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "home/AreaButton.h"
#include "home/BuildAreaInfoScrollview.h"
#include "home/BuildAreaManager.h"
#include "home/BuildAreaTaskScrollview.h"
#include "home/BuildInfoItem.h"
#include "home/BuildResLoadHelper.h"
#include "home/BuildRewardShowItem.h"
#include "home/BuildTaskItem.h"
#include "home/ChildPanel_Build.h"
#include "home/HomeEntries.h"
#include "home/Panel_BuildArea.h"
#include "home/Panel_BuildAreaBG.h"
#include "home/Panel_BuildReward.h"
#include "home/Panel_GuideBuild.h"
#include "home/Panel_UnlockBuildArea.h"
#include "home/Panel_Welcome.h"
#include "player/Panel_DailyReward.h"
#include "player/Panel_StarNotEnough.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "support/StartupTestSupport.h"
#include "ui/BaseWindow.h"
#include "ui/GRadioButton.h"
#include "ui/UIEventListener.h"
#include "ui/UIManager.h"

namespace {

class BuildingWindowsTest : public startuptest::StartupTest {
protected:
    ~BuildingWindowsTest() override { HomeEntries::Clear(); }

    // A named player at home; `guide` false ends the building guide first (most tests are past it).
    void Launch(bool guide = false) {
        store().SetString("UserName", "Builder");
        if (!guide && store().GetString("playerSave_PlayerData", "").empty())
            store().SetString("playerSave_PlayerData", R"({"isNeedGuideBuild":false})");
        Build(true);
        RunStartup();
        ASSERT_TRUE(app->Finished());
        Frames(30);
        // Past the guide the day's popups come over home, unless another window keeps them waiting.
        if (!guide) CloseDayPopups();
    }
    UIManager* ui() { return UIManager::Instance(); }
    BuildAreaManager* model() { return BuildAreaManager::Instance(); }
    PlayerSave_PlayerDataManager* player() { return PlayerSave_PlayerDataManager::Instance(); }
    Panel_Welcome* Home() { return ui()->GetWindow<Panel_Welcome>(); }
    AreaButton* Area() { return Home()->areaButton.Get(); }
    nlohmann::json Saved() { return nlohmann::json::parse(store().GetString("playerSave_PlayerData", "")); }
    using StartupTest::Tap;
    // Pays every open task of the current stage through the model, as the task window does.
    void PayStage() {
        std::vector<const cfg::BuildingTask*> open = *model()->currentStateBuildingTasks;
        for (const cfg::BuildingTask* t : open) {
            if (model()->IsTaskOpen(t->Id)) {
                ASSERT_TRUE(model()->CompleteOneTask(*t));
            }
        }
    }
    // The current building to its last stage's open tasks, without paying them.
    void ToLastStage() {
        model()->JumpProcess(model()->currentbuildingItem->MaxProcess - 1);
        model()->InitBuildInfo();
        model()->SaveBuildingData();
    }
    void FinishCurrent() {
        ToLastStage();
        PayStage();
        ASSERT_TRUE(model()->CheckIsCompleteCurrentBuildItem());
    }
    bool Shown(const std::string& text, eng::Text* t) {
        return t && t->GetNode()->ActiveInHierarchy() && t->GetText() == text;
    }
};

TEST(BuildRewardLayoutTest, EntriesSpreadFromTheBoxMouth) {
    struct Case {
        int n;
        std::vector<eng::Vec2> at;
    };
    const Case cases[] = {
        {1, {{0, 0}}},
        {2, {{-350, -50}, {350, -50}}},
        {3, {{-350, -66}, {0, 0}, {350, -66}}},
        {4, {{-349.5f, -75}, {-116.5f, -25}, {116.5f, -25}, {349.5f, -75}}},
    };
    for (const Case& c : cases)
        for (int i = 1; i <= c.n; ++i) {
            const eng::Vec2 got = Panel_BuildReward::EntryOffset(i, c.n);
            EXPECT_FLOAT_EQ(got.x, c.at[static_cast<std::size_t>(i - 1)].x) << c.n << " entries, entry " << i;
            EXPECT_FLOAT_EQ(got.y, c.at[static_cast<std::size_t>(i - 1)].y) << c.n << " entries, entry " << i;
        }
}

TEST_F(BuildingWindowsTest, FinishingABuildingGrantsItsWholeRewardOnceAndRecordsIt) {
    Launch();
    const int gold = player()->gold(), items = player()->GetItemNum(1);
    FinishCurrent();
    // 1001: two of item 1 and 500 gold, granted with the completing payment.
    EXPECT_EQ(player()->gold(), gold + 500);
    EXPECT_EQ(player()->GetItemNum(1), items + 2);
    EXPECT_TRUE(Saved().at("buildingAreaSaveData").at("rewardGranted").get<bool>());
    EXPECT_FALSE(model()->GrantCompletedReward()) << "a second grant";

    Restart();
    Launch();
    EXPECT_EQ(player()->gold(), gold + 500) << "nothing granted again at the next start";
    EXPECT_EQ(player()->GetItemNum(1), items + 2);
}

TEST_F(BuildingWindowsTest, ARunEndedBeforeTheGrantIsPaidAtTheNextStart) {
    // The record as an older version (or a kill between payment and grant) leaves it: finished, no mark.
    store().SetString("UserName", "Builder");
    store().SetString(
        "playerSave_PlayerData",
        R"({"isNeedGuideBuild":false,"gold":10,"buildingAreaSaveData":{"currentBuildingID":1003,"currentBuildingProcess":3,)"
        R"("completeTaskIds":[],"currentBuildCompleteTaskIds":[]}})");
    Build(true);
    RunStartup();
    ASSERT_TRUE(app->Finished());
    // 1500 gold, one of item 3 and skin pack 103 (owned from the start, so it comes as its gold instead).
    const int gold = player()->gold();
    EXPECT_GE(gold, 10 + 1500);
    EXPECT_EQ(player()->GetItemNum(3), 1);
    EXPECT_TRUE(Saved().at("buildingAreaSaveData").at("rewardGranted").get<bool>());
    Restart();
    Launch();
    EXPECT_EQ(player()->gold(), gold);
    EXPECT_EQ(player()->GetItemNum(3), 1);
}

TEST_F(BuildingWindowsTest, TheRewardWindowShowsOpensFliesOnOneTapAndClosesOnTheLastEntry) {
    Launch();
    ToLastStage();
    player()->star(100);
    auto* tasks = ui()->ShowWindow<Panel_BuildArea>();
    Frames(40);
    const int goldBefore = player()->gold();
    // Pay the last stage's open tasks through the rows, as a player does.
    for (int guard = 0; guard < 6 && !model()->CheckIsCompleteCurrentBuildItem(); ++guard) {
        if (!ui()->IsWindowShown<Panel_BuildArea>()) tasks = ui()->ShowWindow<Panel_BuildArea>();
        // Until the row just built has played its completion and the list shows an open task again.
        std::vector<BuildTaskItem*> rows;
        for (int i = 0; i < 600; ++i) {
            Frames(1);
            rows = tasks->buildAreaTaskScrollview->ShownCells();
            if (!rows.empty() && rows.front()->buildBtn->GetNode()->ActiveInHierarchy() &&
                !tasks->clickMask->ActiveSelf())
                break;
        }
        ASSERT_FALSE(rows.empty());
        Tap(rows.front()->buildBtn.Get());
        for (int i = 0; i < 600 && ui()->IsWindowShown<Panel_BuildArea>(); ++i) Frames(1);
        for (int i = 0; i < 900 && !ui()->IsWindowShown<Panel_BuildArea>() && !ui()->IsWindowShown<Panel_BuildReward>();
             ++i)
            Frames(1);
    }
    ASSERT_TRUE(model()->CheckIsCompleteCurrentBuildItem());
    EXPECT_EQ(player()->gold(), goldBefore + 500) << "granted at completion, before the box opens";
    for (int i = 0; i < 300 && !ui()->IsWindowShown<Panel_BuildReward>(); ++i) Frames(1);
    auto* reward = ui()->GetWindow<Panel_BuildReward>();
    ASSERT_NE(reward, nullptr);
    ASSERT_TRUE(ui()->IsWindowShown<Panel_BuildReward>());
    EXPECT_TRUE(Home()->clickMask->ActiveSelf()) << "home blocked until the replay behind it";
    EXPECT_FALSE(reward->clickMaskBtn->GetInteractable()) << "no tap while the box opens";
    Frames(60 * 2 + 30);
    ASSERT_TRUE(reward->clickMaskBtn->GetInteractable());
    ASSERT_EQ(reward->shownItems.size(), 2u);
    // Items first (two of item 1: a badge), then the gold.
    BuildRewardShowItem* item = reward->shownItems[0].Get();
    BuildRewardShowItem* coins = reward->shownItems[1].Get();
    EXPECT_TRUE(item->rewardCountImg->ActiveSelf());
    EXPECT_EQ(item->rewardCountTxt->GetText(), "2");
    EXPECT_EQ(coins->singleRewardsData->singleRewardType, SingleRewardType::Gold);
    EXPECT_NEAR(item->GetNode()->GetLocalPosition().x, -350, 0.5f);
    EXPECT_NEAR(coins->GetNode()->GetLocalPosition().x, 350, 0.5f);

    Tap(reward->clickMaskBtn.Get());
    Tap(reward->clickMaskBtn.Get());  // ignored: the entries fly once
    EXPECT_FALSE(reward->panelTran->ActiveSelf());
    int frames = 0;
    while (ui()->IsWindowShown<Panel_BuildReward>() && frames < 600) {
        Frames(1);
        ++frames;
    }
    EXPECT_FALSE(ui()->IsWindowShown<Panel_BuildReward>()) << "closed by the gold's last coin";
    EXPECT_EQ(player()->gold(), goldBefore + 500) << "the coins only show the gold";
    // The finished building replays behind home, with its skip.
    Frames(60);
    EXPECT_TRUE(ui()->GetWindow<Panel_BuildAreaBG>()->SkipBtn->GetNode()->ActiveSelf());
}

TEST_F(BuildingWindowsTest, ARewardWithoutEntriesStillClosesOnTheTap) {
    OverrideTable("lb_buildingitemconfig",
                  R"([{"id": 1001, "BuildingName": "Cozy Cottage", "BuildResName": "Cottage", "MaxProcess": 3,)"
                  R"( "reward": {"id_SkinPacks": [], "id_Item": [], "Currency": {"CurrencyType": 0, "need": 0}}}])");
    Launch();
    FinishCurrent();
    auto* reward = ui()->ShowWindow<Panel_BuildReward>();
    Frames(60 * 2 + 30);
    EXPECT_TRUE(reward->shownItems.empty());
    Tap(reward->clickMaskBtn.Get());
    Frames(60);
    EXPECT_FALSE(ui()->IsWindowShown<Panel_BuildReward>());
}

TEST_F(BuildingWindowsTest, TheAreaButtonFollowsTheBuildingFromProgressToNewAreaToStayTuned) {
    Launch();
    AreaButton* area = Area();
    ASSERT_NE(area, nullptr);
    // In progress: the name and stages, a badge exactly when the stars cover the dearest open task.
    const int dearest = model()->GetTaskMissionsMaxNeedStar();
    for (int stars : {dearest, dearest - 1}) {
        player()->star(stars);
        area->InitButtonState();
        EXPECT_EQ(area->RedPoint->ActiveSelf(), stars >= dearest) << stars << " stars";
    }
    EXPECT_TRUE(area->buildingTran->ActiveSelf());
    EXPECT_EQ(area->areaTxt->GetText(), "Cozy Cottage");
    EXPECT_EQ(area->processTxt->GetText(), "0/3");

    // Finished with a next one: "New Area!" pulses; the unlock window stops it, closing starts it again.
    FinishCurrent();
    area->InitButtonState();
    EXPECT_TRUE(area->buildedTran->ActiveSelf());
    EXPECT_EQ(area->areaTxtBig->GetText(), "New Area!");
    EXPECT_FALSE(area->RedPoint->ActiveSelf());
    Frames(30);
    EXPECT_TRUE(area->IsPulsing());
    EXPECT_GT(area->GetNode()->GetLocalScale().x, 1.0f);
    Tap(area->areaBtn.Get());
    Frames(40);
    auto* unlock = ui()->GetWindow<Panel_UnlockBuildArea>();
    ASSERT_TRUE(unlock && ui()->IsWindowShown<Panel_UnlockBuildArea>());
    EXPECT_FALSE(ui()->IsWindowShown<Panel_BuildArea>());
    EXPECT_FALSE(area->IsPulsing());
    EXPECT_EQ(unlock->unlockBuildImgNameTxt->GetText(), "Fruit Market");
    EXPECT_EQ(unlock->buildIndexTxt->GetText(), "Area2");
    EXPECT_TRUE(unlock->unlockBuildImg->GetSprite()) << "the next building's picture";
    Tap(unlock->closeBtn.Get());
    Frames(40);
    EXPECT_FALSE(ui()->IsWindowShown<Panel_UnlockBuildArea>());
    EXPECT_TRUE(area->IsPulsing());

    // Unlocking: the next building at 0 stages, the window gone, its art behind home, a tap opens its tasks.
    Tap(area->areaBtn.Get());
    Frames(40);
    Tap(unlock->unlockAreaBtn.Get());
    Frames(30);
    EXPECT_EQ(model()->currentBuildingID(), 1002);
    EXPECT_EQ(model()->currentBuildingProcess(), 0);
    EXPECT_FALSE(ui()->IsWindowShown<Panel_UnlockBuildArea>());
    EXPECT_EQ(area->areaTxt->GetText(), "Fruit Market");
    EXPECT_EQ(area->processTxt->GetText(), "0/3");
    EXPECT_FALSE(area->IsPulsing());
    EXPECT_EQ(BuildResLoadHelper::Instance()->currentBuildSpriteAnimData->sceneName, "Market");
    Tap(area->areaBtn.Get());
    Frames(40);
    EXPECT_TRUE(ui()->IsWindowShown<Panel_BuildArea>());
    ui()->HideWindow<Panel_BuildArea>(false);

    // After the last building: "Stay tuned", not tappable.
    Tap(area->areaBtn.Get());
    Frames(5);
    ui()->HideWindow<Panel_BuildArea>(false);
    FinishCurrent();
    model()->UnlockNextBuild();
    FinishCurrent();
    area->InitButtonState();
    EXPECT_EQ(area->areaTxtBig->GetText(), "Stay tuned");
    EXPECT_FALSE(area->areaBtn->GetInteractable());
    EXPECT_FALSE(area->NewAreatip->ActiveSelf());
}

TEST_F(BuildingWindowsTest, ANewInstallIsGuidedThroughItsFirstBuilding) {
    Launch(true);
    player()->star(50);
    auto* guide = ui()->GetWindow<Panel_GuideBuild>();
    ASSERT_TRUE(guide && ui()->IsWindowShown<Panel_GuideBuild>()) << "step 0 on home";
    AreaButton* area = Area();
    eng::Node* home = area->GetNode()->GetParent();
    EXPECT_EQ(home, guide->mask->GetNode()) << "the area button lifted above the mask";
    EXPECT_EQ(player()->currentGuidBuildStep(), 1) << "a step counts when it starts";
    EXPECT_TRUE(ui()->GetWindow<Panel_BuildAreaBG>()->buildingTorvelItem->siteRender->GetNode()->ActiveInHierarchy())
        << "the building site stands where the guide leads";

    // Step 0 ends at the area button's tap: the button goes back, the task window opens and starts step 1.
    Tap(area->areaBtn.Get());
    EXPECT_NE(area->GetNode()->GetParent(), guide->mask->GetNode());
    Frames(40);
    auto* tasks = ui()->GetWindow<Panel_BuildArea>();
    ASSERT_TRUE(tasks && ui()->IsWindowShown<Panel_BuildArea>());
    EXPECT_TRUE(tasks->closeBtn->GetNode()->ActiveSelf()) << "a way out during the guide too";
    EXPECT_TRUE(ui()->IsWindowShown<Panel_GuideBuild>());
    EXPECT_EQ(player()->currentGuidBuildStep(), 2);
    EXPECT_NEAR(guide->hand->GetNode()->GetPosition().x, tasks->guidHandPos->GetPosition().x, 1);

    // Each build ends a step; the refreshed list starts the last one, whose build ends the guide.
    for (int step = 1; step <= 2; ++step) {
        std::vector<BuildTaskItem*> rows = tasks->buildAreaTaskScrollview->ShownCells();
        ASSERT_FALSE(rows.empty());
        Tap(rows.front()->buildBtn.Get());
        Frames(2);
        if (step == 1) {
            EXPECT_FALSE(ui()->IsWindowShown<Panel_GuideBuild>()) << "hidden after step 1";
        }
        for (int i = 0; i < 900 && !(ui()->IsWindowShown<Panel_BuildArea>() && !tasks->clickMask->ActiveSelf()); ++i)
            Frames(1);
        Frames(20);
        if (step == 1) {
            EXPECT_EQ(player()->currentGuidBuildStep(), 3) << "the last step started on the refilled list";
            EXPECT_TRUE(ui()->IsWindowShown<Panel_GuideBuild>());
        }
    }
    EXPECT_FALSE(player()->isGuideBuild()) << "the guide is over";
    EXPECT_EQ(ui()->GetWindow<Panel_GuideBuild>(), nullptr) << "destroyed at the end";
    EXPECT_FALSE(ui()->GetWindow<Panel_BuildAreaBG>()->buildingTorvelItem->siteRender->GetNode()->ActiveSelf())
        << "the site made way for the first parts";
}

// The guided task window can be left: its close button takes the guide's hand along, the next visit is
// guided again, and its build ends the guide.
TEST_F(BuildingWindowsTest, TheGuidedTaskWindowClosesWithTheGuidesHand) {
    Launch(true);
    player()->star(50);
    Tap(Area()->areaBtn.Get());
    Frames(40);
    auto* tasks = ui()->GetWindow<Panel_BuildArea>();
    ASSERT_TRUE(tasks && ui()->IsWindowShown<Panel_BuildArea>());
    ASSERT_TRUE(ui()->IsWindowShown<Panel_GuideBuild>());
    Tap(tasks->closeBtn.Get());
    Frames(40);
    EXPECT_FALSE(ui()->IsWindowShown<Panel_BuildArea>());
    EXPECT_FALSE(ui()->IsWindowShown<Panel_GuideBuild>()) << "no hand left over home";
    EXPECT_EQ(ui()->GetCurrentTopWindow(), Home());
    EXPECT_TRUE(player()->isGuideBuild());

    Tap(Area()->areaBtn.Get());
    Frames(40);
    ASSERT_TRUE(ui()->IsWindowShown<Panel_BuildArea>());
    EXPECT_TRUE(ui()->IsWindowShown<Panel_GuideBuild>()) << "guided again";
    std::vector<BuildTaskItem*> rows = tasks->buildAreaTaskScrollview->ShownCells();
    ASSERT_FALSE(rows.empty());
    Tap(rows.front()->buildBtn.Get());
    for (int i = 0; i < 900 && player()->isGuideBuild(); ++i) Frames(1);
    EXPECT_FALSE(player()->isGuideBuild()) << "the build ends the guide";
}

// The first step's hand bobs onto the area button, not onto the picture of the building site above it.
TEST_F(BuildingWindowsTest, TheGuidesHandReachesTheAreaButton) {
    Launch(true);
    auto* guide = ui()->GetWindow<Panel_GuideBuild>();
    ASSERT_TRUE(guide && ui()->IsWindowShown<Panel_GuideBuild>());
    const auto button = Area()->areaBtn->GetNode()->GetComponent<eng::RectTransform>()->GetWorldCorners();
    float lowest = 1e9f;
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        // The hand is turned over: its finger is its lowest edge.
        const auto c = guide->hand->GetWorldCorners();
        lowest = std::min({lowest, c[0].y, c[1].y, c[2].y, c[3].y});
    }
    EXPECT_LE(lowest, button[1].y) << "the finger touches the button's top edge";
    EXPECT_GE(lowest, button[0].y);
}

// The dim of the first step holds every other home button; a tap on it steps the guide aside.
TEST_F(BuildingWindowsTest, ATapOnTheGuidesDimLetsThePlayerGoElsewhere) {
    Launch(true);
    auto* guide = ui()->GetWindow<Panel_GuideBuild>();
    ASSERT_TRUE(guide && ui()->IsWindowShown<Panel_GuideBuild>());
    eng::PointerEventData e;
    UIEventListener::Get(guide->mask->GetNode())->OnPointerClick(e);
    Frames(40);
    EXPECT_FALSE(ui()->IsWindowShown<Panel_GuideBuild>());
    EXPECT_NE(Area()->GetNode()->GetParent(), guide->mask->GetNode()) << "the button back in its place";
    EXPECT_EQ(ui()->GetCurrentTopWindow(), Home()) << "home takes taps again";
    EXPECT_TRUE(player()->isGuideBuild()) << "the building's own button still leads on";
}

// A first game quit early leaves fewer stars than the first task costs: the task window then points at
// nothing and keeps its way out; with the stars, the next visit is guided.
TEST_F(BuildingWindowsTest, WithTooFewStarsTheTaskWindowIsNotGuidedIntoAnUnpayableTask) {
    Launch(true);
    const int cost = BuildAreaManager::Instance()->taskMissions.front()->NeedStar;
    ASSERT_GT(cost, 1);
    player()->star(cost - 1);
    Tap(Area()->areaBtn.Get());
    Frames(40);
    auto* tasks = ui()->GetWindow<Panel_BuildArea>();
    ASSERT_TRUE(tasks && ui()->IsWindowShown<Panel_BuildArea>());
    EXPECT_FALSE(ui()->IsWindowShown<Panel_GuideBuild>());
    EXPECT_TRUE(tasks->closeBtn->GetNode()->ActiveSelf()) << "a way out";
    EXPECT_EQ(player()->currentGuidBuildStep(), 1) << "the step waits";
    Tap(tasks->closeBtn.Get());
    Frames(40);
    ASSERT_FALSE(ui()->IsWindowShown<Panel_BuildArea>());

    player()->star(cost);
    ui()->ShowWindow<Panel_BuildArea>();
    Frames(40);
    EXPECT_TRUE(ui()->IsWindowShown<Panel_GuideBuild>());
    EXPECT_EQ(player()->currentGuidBuildStep(), 2);
}

// The home popups wait while the guide runs. A guided build leaves them to the building window's next close;
// when the build after it is refused for want of stars, closing the star notice lets them come.
TEST_F(BuildingWindowsTest, AfterAGuidedBuildTheStarNoticeOfARefusedOneLetsTheHeldBackPopupsCome) {
    Launch(true);
    Tap(Area()->areaBtn.Get());
    Frames(40);
    auto* tasks = ui()->GetWindow<Panel_BuildArea>();
    ASSERT_TRUE(tasks && ui()->IsWindowShown<Panel_BuildArea>());
    std::vector<BuildTaskItem*> rows = tasks->buildAreaTaskScrollview->ShownCells();
    ASSERT_FALSE(rows.empty());
    player()->star(rows.front()->buildingTask->NeedStar);
    EXPECT_FALSE(ui()->IsWindowShown<Panel_DailyReward>()) << "held back during the guide";

    Tap(rows.front()->buildBtn.Get());
    Frames(2);
    for (int i = 0; i < 900 && !(ui()->IsWindowShown<Panel_BuildArea>() && !tasks->clickMask->ActiveSelf()); ++i)
        Frames(1);
    Frames(20);
    rows = tasks->buildAreaTaskScrollview->ShownCells();
    ASSERT_FALSE(rows.empty());
    ASSERT_LT(player()->star(), rows.front()->buildingTask->NeedStar);
    EXPECT_FALSE(Logged("显示签到页"));

    Tap(rows.front()->buildBtn.Get());
    Frames(30);
    auto* notice = ui()->GetWindow<Panel_StarNotEnough>();
    ASSERT_TRUE(notice && notice->IsShown());
    EXPECT_FALSE(tasks->IsShown()) << "the refused build hid the task window";
    EXPECT_FALSE(ui()->IsWindowShown<Panel_DailyReward>());
    Tap(notice->closeBtn.Get());
    Frames(60);
    EXPECT_FALSE(notice->IsShown());
    EXPECT_TRUE(Logged("显示签到页"));
    EXPECT_TRUE(ui()->IsWindowShown<Panel_DailyReward>()) << "the first of the day's popups comes now";
}

TEST_F(BuildingWindowsTest, LeavingHomeDuringTheFirstStepTakesTheOverlayAwayAndPutsTheButtonBack) {
    Launch(true);
    ASSERT_TRUE(ui()->IsWindowShown<Panel_GuideBuild>());
    eng::Node* mask = ui()->GetWindow<Panel_GuideBuild>()->mask->GetNode();
    ASSERT_EQ(Area()->GetNode()->GetParent(), mask);
    Home()->StartClassicGame();
    Frames(40);
    EXPECT_FALSE(ui()->IsWindowShown<Panel_GuideBuild>()) << "nothing left over the classic game";
    EXPECT_NE(Area()->GetNode()->GetParent(), mask);
    EXPECT_EQ(player()->currentGuidBuildStep(), 1) << "the next step waits at the task window";
}

TEST_F(BuildingWindowsTest, AGuideInterruptedResumesAtItsNextStepOrEndsWhenPastItsLast) {
    // Closed during step 0: home starts no step, and step 1 starts at the task window.
    store().SetString("UserName", "Builder");
    store().SetString("playerSave_PlayerData", R"({"isNeedGuideBuild":true,"currentGuidBuildStep":1})");
    Build(true);
    RunStartup();
    ASSERT_TRUE(app->Finished());
    Frames(30);
    EXPECT_FALSE(ui()->IsWindowShown<Panel_GuideBuild>());
    EXPECT_NE(Area()->GetNode()->GetParent()->GetName(), "mask") << "the button in its own place";
    player()->star(50);
    ui()->ShowWindow<Panel_BuildArea>();
    Frames(40);
    EXPECT_TRUE(ui()->IsWindowShown<Panel_GuideBuild>());
    EXPECT_EQ(player()->currentGuidBuildStep(), 2);

    // Closed during the last step (saved step 3, still pending): the next home show ends the guide, so the
    // day's popups are not held back.
    Restart();
    store().SetString("playerSave_PlayerData", R"({"isNeedGuideBuild":true,"currentGuidBuildStep":3})");
    Build(true);
    RunStartup();
    ASSERT_TRUE(app->Finished());
    Frames(60);
    EXPECT_FALSE(player()->isGuideBuild());
    EXPECT_FALSE(ui()->IsWindowShown<Panel_GuideBuild>());
}

TEST_F(BuildingWindowsTest, TheBuildTabListsEveryBuildingNewestFirstAndReplaysAny) {
    store().SetString(
        "playerSave_PlayerData",
        R"({"isNeedGuideBuild":false,"buildingAreaSaveData":{"currentBuildingID":1002,"currentBuildingProcess":2,)"
        R"("completeTaskIds":[],"currentBuildCompleteTaskIds":[],"rewardGranted":false}})");
    Launch();
    Panel_Welcome* home = Home();
    home->radioBtn_Build->Click();
    Frames(10);
    ChildPanel_Build* tab = home->childPanel_Build.Get();
    ASSERT_TRUE(tab && tab->GetNode()->ActiveInHierarchy());
    EXPECT_FALSE(ui()->IsWindowShown<Panel_BuildAreaBG>()) << "the backdrop hides behind the tab";
    auto* list = tab->buildInfoScrollview.Get();
    ASSERT_EQ(list->Data.size(), 3u);
    EXPECT_EQ(list->firstScrollIndex, 1) << "1002 is the second cell of 1003, 1002, 1001";
    struct Look {
        int id;
        bool locked, building, finished;
        std::string picture;
    };
    const Look looks[] = {{1003, true, false, false, "WindmillTemp"},
                          {1002, false, true, false, "MarketTemp"},
                          {1001, false, false, true, "CottageComplete"}};
    for (std::size_t i = 0; i < 3; ++i) {
        BuildInfoItem* cell = list->cells[i].Get();
        const Look& l = looks[i];
        ASSERT_EQ(cell->buildingItem->Id, l.id);
        EXPECT_EQ(cell->lockImg->GetNode()->ActiveSelf(), l.locked) << l.id;
        EXPECT_EQ(cell->titleImgLock->ActiveSelf(), l.locked) << l.id;
        EXPECT_EQ(cell->buildImg->material.name, l.locked ? "grey" : "") << l.id;
        EXPECT_EQ(cell->buildingTran->ActiveSelf(), l.building) << l.id;
        EXPECT_EQ(cell->buildedTran->ActiveSelf(), l.finished) << l.id;
        EXPECT_EQ(cell->buildImg->GetSprite(), BuildResLoadHelper::Instance()->GetInfoSprite(l.picture)) << l.id;
    }
    EXPECT_EQ(list->cells[1]->processTxt->GetText(), "2/3");
    EXPECT_NEAR(list->cells[1]->progressFill->GetFillAmount(), 2.0f / 3, 1e-4f);
    EXPECT_EQ(list->cells[0]->buildIndexTxt->GetText(), "Area3");

    // A replay of another building loads the tab's own pair and lets it go on close; a second replay
    // lets go of the first pair; the current building's replay releases its pair too.
    for (std::size_t index : {2u, 1u}) {
        Tap(list->cells[index]->buildViewBtn.Get());
        Frames(5);
        ASSERT_TRUE(tab->BuildViewPanel->ActiveSelf());
        EXPECT_TRUE(tab->buildSpriteAtlasDataAssetLoadHandle);
        Frames(120);
        EXPECT_GT(tab->buildingTorvelItem->ShownPartCount(), 0);
        Tap(tab->closeViewBuildPanelBtn.Get());
        Frames(2);
        EXPECT_FALSE(tab->BuildViewPanel->ActiveSelf());
        EXPECT_FALSE(tab->buildSpriteAtlasDataAssetLoadHandle) << "released, cell " << index;
        EXPECT_FALSE(tab->buildAnimDataAssetLoadHandle);
        EXPECT_EQ(tab->buildingTorvelItem->ShownPartCount(), 0);
    }
    Tap(list->cells[2]->buildViewBtn.Get());
    Frames(5);
    auto first = tab->buildSpriteAtlasDataAssetLoadHandle;
    // The open view covers the list, so no tap reaches another cell; the cell's own action still swaps the pair.
    list->cells[0]->buildViewBtn->Click();
    Frames(5);
    EXPECT_NE(tab->buildSpriteAtlasDataAssetLoadHandle, first) << "the second replay holds its own pair";
    Tap(tab->closeViewBuildPanelBtn.Get());
    Frames(2);

    // The jump buttons: shown while dragging, held 0.8 s after the drag, faded out over 0.2 s.
    tab->SetScrollBtnShow(true);
    EXPECT_TRUE(tab->scrollShowBtnTran->GetNode()->ActiveSelf());
    tab->SetScrollBtnShow(false);
    Frames(45);
    EXPECT_FLOAT_EQ(tab->scrollShowBtnTran->alpha, 1);
    Frames(9);
    EXPECT_LT(tab->scrollShowBtnTran->alpha, 1);
    Frames(10);
    EXPECT_FALSE(tab->scrollShowBtnTran->GetNode()->ActiveSelf());
    tab->SetScrollBtnShow(true);
    Tap(tab->BottomBtn.Get());
    EXPECT_FALSE(tab->scrollShowBtnTran->GetNode()->ActiveSelf()) << "a jump hides them at once";
    EXPECT_TRUE(list->IsSmoothScrolling());
    Frames(40);
    EXPECT_FALSE(list->IsSmoothScrolling());

    home->radioBtn_Welcome->Click();
    Frames(5);
    EXPECT_FALSE(tab->GetNode()->ActiveSelf());
    EXPECT_TRUE(ui()->IsWindowShown<Panel_BuildAreaBG>());
}

}  // namespace
