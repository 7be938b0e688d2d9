#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "LevelTestSupport.h"
#include "engine/assets/ImageCodec.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "home/HomeEntries.h"
#include "home/Panel_Welcome.h"
#include "level/Cloud_Level.h"
#include "level/MapPropLoadHelper.h"
#include "level/PMLevelDataManager.h"
#include "level/Panel_LevelEnter.h"
#include "level/Panel_MainGame_Level.h"
#include "player/GlobalDataManager.h"
#include "player/Panel_StaminBuy.h"
#include "player/StaminaMgr.h"
#include "support/StartupTestSupport.h"
#include "ui/BaseWindow.h"
#include "ui/UIManager.h"

namespace {

class LevelGameTest : public startuptest::StartupTest {
protected:
    ~LevelGameTest() override {
        PMLevelDataManager::textSource = nullptr;
        HomeEntries::Clear();
    }
    void Launch() {
        store().SetString("UserName", "Tester");
        Build(false);
        RunStartup();
        ASSERT_TRUE(app->Finished());
        Frames(2);
    }
    UIManager* ui() { return UIManager::Instance(); }
    Panel_MainGame_Level* Game() { return ui()->GetWindow<Panel_MainGame_Level>(false, false); }
    void Press(BaseWindow* window, const std::string& name) {
        ASSERT_NE(window, nullptr);
        eng::Node* node = window->GetNode()->DeepFind(name);
        ASSERT_NE(node, nullptr) << name;
        auto* button = node->GetComponent<eng::Button>();
        ASSERT_NE(button, nullptr) << name;
        BaseWindow::touchQuick = false;
        button->Click();
        Frames(1);
    }
    int FramesUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            Frames(1);
        }
        return -1;
    }
    void Snapshot(const std::string& name) {
        auto frame = eng::Scene::Current().GetSystem<eng::CanvasSystem>().DrawToTexture(1080, 1920);
        const char* outDir = std::getenv("PLUMORA_SCREENSHOT_DIR");
        auto out = (outDir ? std::filesystem::path(outDir) : dir.Path()) / name;
        EXPECT_TRUE(frame && eng::ImageCodec::WritePng(*frame, out)) << out;
    }
    // Enters the current level from the home window and waits for the banner to finish.
    void EnterLevel(bool snapshots = false) {
        ui()->GetWindow<Panel_Welcome>()->ClickBtn_Level();
        Frames(10);
        auto* enter = ui()->GetWindow<Panel_LevelEnter>(false, false);
        ASSERT_TRUE(enter && enter->IsShown());
        if (snapshots) Snapshot("level_enter.png");
        Press(enter, "btn_Start");
        ASSERT_TRUE(Game() && Game()->IsShown());
        Frames(20);
        if (snapshots) Snapshot("level_task_tip.png");
    }
    std::string StepText() { return Game()->StepTxt->GetText(); }
};

TEST_F(LevelGameTest, EnteringLevelOneFromHomeAndMeetingItsTargetsMakesTheCheckpointTwoAfterARestart) {
    Launch();
    ASSERT_EQ(GlobalDataManager::Instance()->curCheckPoint, 1);
    EnterLevel(true);
    Panel_MainGame_Level* game = Game();
    EXPECT_TRUE(game->TaskTipRunning());
    EXPECT_FALSE(game->tranTarget->ActiveSelf()) << "the bar waits for the banner";
    EXPECT_EQ(game->gameMode, Panel_MainGame_Level::GameMode::Step);
    EXPECT_EQ(StepText(), "25");
    ASSERT_GE(FramesUntil([game] { return !game->TaskTipRunning(); }), 0);
    EXPECT_TRUE(game->tranTarget->ActiveSelf());
    EXPECT_TRUE(game->isCanTime);

    // One drop spends one step.
    Cloud_Level* cloud = game->cloud.Get();
    ASSERT_GE(FramesUntil([cloud] { return cloud->isReady; }), 0);
    cloud->DropPM();
    ASSERT_GE(FramesUntil([game] { return game->stepCount == 24; }, 300), 0);
    EXPECT_EQ(game->expendStepCount, 1);
    Frames(30);
    Snapshot("level_in_play.png");

    // Three pieces of the target's level, as merges report them.
    const int level = *MapPropLoadHelper::Instance()->PlumoraLevelOfSkin(1004);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(cloud->CheckPlumoraTarget(level, true, -1));
    EXPECT_TRUE(GlobalDataManager::Instance()->isWin);
    EXPECT_EQ(GlobalDataManager::Instance()->curCheckPoint, 2);
    EXPECT_TRUE(game->mask->ActiveSelf()) << "the box takes no more input";

    Restart();
    Build(false);
    RunStartup();
    ASSERT_TRUE(app->Finished());
    EXPECT_EQ(GlobalDataManager::Instance()->curCheckPoint, 2);
}

TEST_F(LevelGameTest, ATimeLevelCountsOnlyAfterTheBannerAndStopsUnderThePausePanel) {
    PMLevelDataManager::textSource = [](const std::string&) { return leveltest::LevelFixture("time_level"); };
    Launch();
    EnterLevel();
    Panel_MainGame_Level* game = Game();
    EXPECT_EQ(game->gameMode, Panel_MainGame_Level::GameMode::Time);
    EXPECT_EQ(StepText(), "90");
    EXPECT_EQ(game->GameTime, 90);
    ASSERT_GE(FramesUntil([game] { return !game->TaskTipRunning(); }), 0);
    EXPECT_EQ(game->GameTime, 90) << "nothing counted under the banner";
    ASSERT_GE(FramesUntil([game] { return game->GameTime <= 88; }, 400), 0);
    EXPECT_EQ(StepText(), "88");

    Press(game, "btn_pause");
    const float paused = game->GameTime;
    Frames(240);
    EXPECT_EQ(game->GameTime, paused);
    Press(game, "btn_close");
    Frames(60);
    ASSERT_GE(FramesUntil([game, paused] { return game->GameTime < paused; }, 400), 0);
}

TEST_F(LevelGameTest, LeavingBeforeAnyDropGoesHomeAndAfterADropWithoutStaminaOpensTheRefill) {
    Launch();
    EnterLevel();
    Panel_MainGame_Level* game = Game();
    Press(game, "btn_pause");
    Press(game, "btn_main");
    Frames(30);
    EXPECT_FALSE(game->IsShown());
    EXPECT_TRUE(ui()->GetWindow<Panel_Welcome>()->IsShown());

    EnterLevel();
    game = Game();
    game->AddExpendStep();
    StaminaMgr::Instance()->SubStamina(StaminaMgr::Instance()->stamina());
    ASSERT_FALSE(StaminaMgr::Instance()->IsStamainEnough());
    Press(game, "btn_pause");
    Press(game, "btn_restart");
    Frames(10);
    EXPECT_TRUE(game->IsShown()) << "the attempt goes on";
    auto* refill = ui()->GetWindow<Panel_StaminBuy>(false, false);
    EXPECT_TRUE(refill && refill->IsShown());
}

TEST_F(LevelGameTest, AttemptNumbersWrapAfterOneHundredAndTheLastStepEndsTheAttempt) {
    Launch();
    EnterLevel();
    Panel_MainGame_Level* game = Game();
    game->restartGameIndex_ = 100;
    game->RestartGame();
    EXPECT_EQ(game->restartGameIndex(), 0);
    game->RestartGame();
    EXPECT_EQ(game->restartGameIndex(), 1);

    int ended = 0;
    auto sub = Panel_MainGame_Level::onAttemptEnded.Subscribe([&ended](bool won) { ended += won ? 100 : 1; });
    game->SetStepCount(1);
    game->ReduceGameLimit();
    EXPECT_EQ(game->stepCount, 0);
    EXPECT_FALSE(game->GetIsCanPlayGame()) << "the dropper refuses further drops";
    EXPECT_TRUE(GlobalDataManager::Instance()->islose);
    EXPECT_EQ(ended, 0) << "the box settles and the extra moves offer comes first";
}

}  // namespace
