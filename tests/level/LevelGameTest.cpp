/*
 * Drives level games from the home window through the entry window into play, and checks how
 * steps, time, targets, banner, pause, restart and combo buffs behave. A test launches the app,
 * may write the checkpoint it wants to GlobalDataManager, and then enters the level, so that write
 * has to fall between launch and entry. Buttons are clicked on live windows and frames are run by
 * hand, after which the test reads fields of the game panel and its cloud. Frame counts matter
 * throughout, because the banner, the pulse and the buff's flight are all checked part-way
 * through.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "LevelTestSupport.h"
#include "LevelWindowTestSupport.h"
#include "app/GameResponse.h"
#include "config/ConfigController.h"
#include "config/PlumoraSizeConfig.h"
#include "config/cfg/TableClasses.h"
#include "engine/assets/ImageCodec.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "home/HomeEntries.h"
#include "home/Panel_Welcome.h"
#include "level/BuffBase.h"
#include "level/Cloud_Level.h"
#include "level/Combo_PM_Level.h"
#include "level/MapPropLoadHelper.h"
#include "level/PMLevelDataManager.h"
#include "level/Panel_LevelEnter.h"
#include "level/Panel_LevelGameTaskTip.h"
#include "level/Panel_MainGame_Level.h"
#include "level/Plumora_Level.h"
#include "play/CloudController.h"
#include "engine/input/Input.h"
#include "play/G_ScreenDragInput.h"
#include "play/PMMergeTipHelper.h"
#include "play/ParticleManager.h"
#include "play/PlumoraParticleContainer.h"
#include "play/SimpleParticle.h"
#include "play/SkinLoadHelper.h"
#include "player/GlobalDataManager.h"
#include "player/Panel_StaminBuy.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "player/StaminaMgr.h"
#include "support/StartupTestSupport.h"
#include "ui/BaseWindow.h"
#include "ui/GImage_SizeAdaptive.h"
#include "ui/LoopDisplay.h"
#include "ui/UIManager.h"

namespace {

// Helpers that use ASSERT_ macros return void, as googletest requires. A failed assertion leaves
// just the helper, so the calling test carries on with its next line.
class LevelGameTest : public leveltest::LevelWindowTest {
protected:
    // Searches the whole tree under the window by node name, so a button is found however deep it
    // sits. The node and its Button component are checked before the click, and the name is added
    // to the failure text.
    void Press(BaseWindow* window, const std::string& name) {
        ASSERT_NE(window, nullptr);
        eng::Node* node = window->GetNode()->DeepFind(name);
        ASSERT_NE(node, nullptr) << name;
        auto* button = node->GetComponent<eng::Button>();
        ASSERT_NE(button, nullptr) << name;
        // Tests press buttons back to back, such as btn_pause and then btn_main, so the guard
        // between taps has to run out before each click.
        testsupport::WaitForTapGuard();
        button->Click();
        Frames(1);
    }
    // Enters the current level from the home window and waits for the banner to finish.
    void EnterLevel(bool snapshots = false) {
        ui()->GetWindow<Panel_Welcome>()->ClickBtn_Level();
        // The entry window is looked up only after these frames, which give it time to open. The
        // lookup can return null, so the next check tests the pointer before IsShown.
        Frames(10);
        auto* enter = ui()->GetWindow<Panel_LevelEnter>(false, false);
        ASSERT_TRUE(enter && enter->IsShown());
        if (snapshots) Snapshot("level_enter.png");
        Press(enter, "btn_Start");
        ASSERT_TRUE(Game() && Game()->IsShown());
        // Twenty frames end while the banner is still running. A test that needs play to have
        // begun waits for TaskTipRunning to turn false by itself.
        Frames(20);
        if (snapshots) Snapshot("level_task_tip.png");
    }
    // One label serves both modes: it reads "25" for the steps of level 1 and "90" for the seconds
    // of level 5.
    std::string StepText() { return Game()->StepTxt->GetText(); }
    // The configured size is used as a piece's full height, so half of it lifts a piece's centre
    // off the floor. A level without a row counts as size 1.
    static float Size(int level) {
        const PlumoraSizeData* d = ConfigController::Instance()->GetPlumoraLevelSizeConfig()->Find(level);
        return d ? d->size : 1;
    }
    // A level piece dropped by hand into the game's box at local (x, y), released at rest.
    Plumora_Level* Place(int level, float x, float y) {
        Cloud_Level* cloud = Game()->cloud.Get();
        eng::Node* box = cloud->tans_PlumoraParent.Get();
        auto* pm = dynamic_cast<Plumora_Level*>(cloud->GetANewPM(box));
        // The coordinates are local to the box's parent node, the same space as kBoxBottom.
        // Enabling comes last, once position, scale and level are set, so the piece enters play at
        // the right spot and size.
        pm->node().SetLocalPosition({x, y, 0});
        pm->node().SetLocalScale(1);
        pm->SetPlumora(level, true);
        pm->EnablePlumora({0, 0});
        return pm;
    }
    // Reads the enabled state of the cloud controller's drag input, which the combo test watches
    // to see whether the dropper is held.
    bool InputOn() { return Game()->cloudController->g_ScreenDragInput->isEnable(); }
    // Gives null as long as the banner window does not exist, so it is of use only after a level
    // has been entered.
    eng::Node* Tip() {
        auto* tip = ui()->GetWindow<Panel_LevelGameTaskTip>(false, false);
        return tip ? tip->GetNode() : nullptr;
    }
    // Local y of the box floor. A piece whose centre is at kBoxBottom + Size(level) / 2 touches it
    // with its lower edge.
    static constexpr float kBoxBottom = -3.5f;
};

// Follows one win from entry to the next start-up. The last part restarts the app and runs the
// start-up again, so the checkpoint of 2 has to come from what was saved and not from memory.
TEST_F(LevelGameTest, EnteringLevelOneFromHomeAndMeetingItsTargetsMakesTheCheckpointTwoAfterARestart) {
    std::vector<std::string> levelStarts;
    // Subscribed before Launch so that no later start event is missed. The parameters are ordered
    // JSON, which keeps insertion order, so their dump can be compared with an exact string.
    auto sent = GameResponse::OnEventSent.Subscribe(
        [&levelStarts](const std::string& name, const nlohmann::ordered_json& params) {
            if (name == "LevelGameStart") levelStarts.push_back(params.dump());
        });
    Launch();
    ASSERT_EQ(GlobalDataManager::Instance()->curCheckPoint, 1);
    EnterLevel(true);
    Panel_MainGame_Level* game = Game();
    EXPECT_TRUE(game->TaskTipRunning());
    EXPECT_FALSE(game->tranTarget->ActiveSelf()) << "the bar waits for the banner";
    EXPECT_EQ(game->gameMode, Panel_MainGame_Level::GameMode::Step);
    EXPECT_EQ(StepText(), "25");
    // A result of 0 or more from FramesUntil means the condition came true within the frame limit.
    // The same comparison is used wherever a test has to wait for something.
    ASSERT_GE(FramesUntil([game] { return !game->TaskTipRunning(); }), 0);
    EXPECT_TRUE(game->tranTarget->ActiveSelf());
    EXPECT_TRUE(game->isCanTime);

    // One drop spends one step.
    Cloud_Level* cloud = game->cloud.Get();
    // The cloud has to be ready before DropPM is called, or the drop under test might not happen.
    ASSERT_GE(FramesUntil([cloud] { return cloud->isReady; }), 0);
    cloud->DropPM();
    // The step is not expected to go in the same frame as the drop, so up to 300 frames are
    // allowed for 25 to become 24. expendStepCount runs the other way and counts the steps spent.
    ASSERT_GE(FramesUntil([game] { return game->stepCount == 24; }, 300), 0);
    EXPECT_EQ(game->expendStepCount, 1);
    Frames(30);
    Snapshot("level_in_play.png");

    // Comparing the whole list also proves that entering the level sent the event exactly once.
    EXPECT_EQ(levelStarts, (std::vector<std::string>{R"({"level":1})"}));

    // Three pairs of pieces one level below the target merge into it, side by side in the box.
    const int level = *MapPropLoadHelper::Instance()->PlumoraLevelOfSkin(1004);
    for (float x : {-1.8f, 0.0f, 1.8f}) {
        // The lower piece rests on the floor with its centre half a size up. The upper centre is
        // at 1.6 sizes, 1.1 above the lower one, so a gap of a tenth of a size is left and the two
        // do not overlap when enabled.
        Place(level - 1, x, kBoxBottom + Size(level - 1) / 2);
        Place(level - 1, x + 0.03f, kBoxBottom + Size(level - 1) * 1.6f);
    }
    ASSERT_GE(FramesUntil([] { return GlobalDataManager::Instance()->isWin; }, 300), 0);
    EXPECT_EQ(GlobalDataManager::Instance()->curCheckPoint, 2);
    EXPECT_TRUE(game->mask->ActiveSelf()) << "the box takes no more input";

    Restart();
    Build(false);
    RunStartup();
    ASSERT_TRUE(app->Finished());
    EXPECT_EQ(GlobalDataManager::Instance()->curCheckPoint, 2);
}

TEST_F(LevelGameTest, ThePreviewShowsThePieceAfterTheWaitingOneAndARestartLeavesNoEffectsOrTipsBehind) {
    Launch();
    EnterLevel(false);
    Panel_MainGame_Level* game = Game();
    Cloud_Level* cloud = game->cloud.Get();
    ASSERT_NE(game->img_pm1.Get(), nullptr);
    // The picture is right when it equals the sprite of the skin now in use for that level. A
    // missing skin or an empty image gives false, so a blank preview fails too.
    auto shows = [game](int level) {
        const cfg::SkinData* skin = PlayerSave_PlayerDataManager::Instance()->GetPlumoraNowSkinSave(level);
        const auto& sprite = game->img_pm1->GetComponent<eng::Image>()->GetSprite();
        return skin && sprite && sprite == SkinLoadHelper::Instance()->LoadSkinSprite(*skin);
    };
    for (int drop = 0; drop < 3; ++drop) {
        // Both conditions are needed: the cloud must be ready and a piece must be waiting. The
        // next level is read before the drop, because the drop moves the queue on.
        ASSERT_GE(FramesUntil([cloud] { return cloud->isReady && cloud->GetNowPM(); }), 0);
        EXPECT_TRUE(shows(cloud->_bubbleNextLvl)) << "drop " << drop << ", next " << cloud->_bubbleNextLvl;
        cloud->DropPM();
        Frames(5);
    }

    // A burst, a curve token and a pending merge tip of this attempt; the next one starts without them.
    ParticleManager* effects = ParticleManager::Instance();
    // The pointer is kept so that this very particle can be checked after the restart.
    SimpleParticle* burst = effects->UIPlumoraParticle->AddParticleByPosAndLevel({540, 900, 0}, 3);
    ASSERT_NE(burst, nullptr);
    PMMergeTipHelper::Instance()->Show(
        5, [] {}, [] {});
    ASSERT_FALSE(PMMergeTipHelper::Instance()->pmMergeTimeDic().empty());
    // No frame runs between the restart and the two checks, so the clearing has to happen inside
    // RestartGame itself.
    game->RestartGame();
    EXPECT_FALSE(burst->node().ActiveSelf());
    EXPECT_TRUE(PMMergeTipHelper::Instance()->pmMergeTimeDic().empty());
}

// Level 34 asks for level-2 pieces carrying the bomb buff: its icon shows such a piece, wearing the buff.
TEST_F(LevelGameTest, ABuffedPieceTargetShowsItsPieceWearingTheBuff) {
    Launch();
    // Written after Launch, since the start-up brings its own checkpoint, and before EnterLevel,
    // which opens whatever level is current.
    GlobalDataManager::Instance()->curCheckPoint = 34;
    EnterLevel(false);
    Panel_MainGame_Level* game = Game();
    eng::Node* icon = game->tranTarget->FindChild("targetItem_0");
    ASSERT_NE(icon, nullptr);
    // The display piece sits somewhere below the target's icon, so it is searched for by name
    // through the whole subtree.
    eng::Node* shown = icon->DeepFind("plumora_Level");
    ASSERT_NE(shown, nullptr);
    auto* piece = shown->GetComponent<Plumora_Level>();
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->cur_level, 2);
    ASSERT_NE(piece->GetNowMergeBuff(), nullptr);
    EXPECT_EQ(piece->GetNowMergeBuff()->id(), 1);
    EXPECT_FALSE(piece->isCollider) << "it only shows";
    // The second target is a plain piece: its skin picture, no display piece.
    EXPECT_EQ(game->tranTarget->FindChild("targetItem_1")->DeepFind("plumora_Level"), nullptr);
}

// A restart takes every piece back before the props go: a balloon's piece may already be the new waiting
// piece when the balloon hands its cargo back, and it must not take that one.
TEST_F(LevelGameTest, RestartingALevelWhoseBalloonCarriesAPieceKeepsTheNewWaitingPiece) {
    Launch();
    GlobalDataManager::Instance()->curCheckPoint = 34;
    EnterLevel(false);
    Panel_MainGame_Level* game = Game();
    Cloud_Level* cloud = game->cloud.Get();
    // Each pass restarts on top of what the last one left, so the waiting piece is checked after
    // three separate refills.
    for (int attempt = 0; attempt < 3; ++attempt) {
        SCOPED_TRACE(attempt);
        game->RestartGame();
        Frames(2);
        Plumora* waiting = cloud->GetNowPM();
        ASSERT_NE(waiting, nullptr);
        EXPECT_TRUE(waiting->node().ActiveInHierarchy());
        // A piece taken away by the balloon would be inactive or hang under another parent. Being
        // active and still under the generate point shows that the cloud kept it.
        EXPECT_EQ(waiting->node().GetParent(), cloud->generatePoint.Get());
    }
}

TEST_F(LevelGameTest, ATimeLevelCountsOnlyAfterTheBannerAndStopsUnderThePausePanelTheBackKeyOpens) {
    Launch();
    GlobalDataManager::Instance()->curCheckPoint = 5;  // a time level of 90 seconds
    EnterLevel();
    Panel_MainGame_Level* game = Game();
    EXPECT_EQ(game->gameMode, Panel_MainGame_Level::GameMode::Time);
    EXPECT_EQ(StepText(), "90");
    EXPECT_EQ(game->GameTime, 90);
    ASSERT_GE(FramesUntil([game] { return !game->TaskTipRunning(); }), 0);
    EXPECT_EQ(game->GameTime, 90) << "nothing counted under the banner";
    // The text is read on the first frame at which the clock stands at 88 or less, and it has to
    // show 88 at that moment.
    ASSERT_GE(FramesUntil([game] { return game->GameTime <= 88; }, 400), 0);
    EXPECT_EQ(StepText(), "88");

    // The back key opens the pause panel as its button does, and closes it again.
    auto back = [this] {
        // The press and the release are a frame apart, so the game sees one full key stroke. The
        // 30 frames after it let the pause panel finish opening or closing.
        eng::Input::FeedKeyDown(eng::Key::Escape);
        Frames(1);
        eng::Input::FeedKeyUp(eng::Key::Escape);
        Frames(30);
    };
    back();
    EXPECT_TRUE(game->tra_pause->ActiveSelf());
    // The clock's value is stored and compared again after 240 frames, about four seconds at 60
    // frames a second, so a clock that kept running would show clearly.
    const float paused = game->GameTime;
    Frames(240);
    EXPECT_EQ(game->GameTime, paused);
    back();
    EXPECT_FALSE(game->tra_pause->ActiveSelf());
    Frames(30);
    // Guards against a pause that is never lifted: the clock has to fall below the stored value
    // once the panel is closed.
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
    // The panel is fetched again after the second entry, so the test does not rely on the pointer
    // from the first one.
    game = Game();
    // Counts a spent step without dropping anything, which is enough to make this attempt one that
    // has been played.
    game->AddExpendStep();
    // Takes away exactly what is there, so stamina ends at zero whatever amount the start-up gave.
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
    // The index is set straight to its upper end to avoid a hundred restarts. The next restart
    // gives 0 instead of 101, and the one after that counts on to 1.
    game->restartGameIndex_ = 100;
    game->RestartGame();
    EXPECT_EQ(game->restartGameIndex(), 0);
    game->RestartGame();
    EXPECT_EQ(game->restartGameIndex(), 1);

    int ended = 0;
    // A win adds 100 and a loss adds 1, so a single number would tell both how many attempts ended
    // and how they ended.
    auto sub = Panel_MainGame_Level::onAttemptEnded.Subscribe([&ended](bool won) { ended += won ? 100 : 1; });
    game->SetStepCount(1);
    // Takes the one remaining step. The loss flag and the refusal of drops are set at once, while
    // the event that ends the attempt has not been sent yet.
    game->ReduceGameLimit();
    EXPECT_EQ(game->stepCount, 0);
    EXPECT_FALSE(game->GetIsCanPlayGame()) << "the dropper refuses further drops";
    EXPECT_TRUE(GlobalDataManager::Instance()->islose);
    EXPECT_EQ(ended, 0) << "the box settles and the extra moves offer comes first";
}

// The steps' plate pulses red from the fifth step before the end, and a new attempt starts without it.
TEST_F(LevelGameTest, TheLastFewStepsPulseAndARestartCalmsThem) {
    Launch();
    EnterLevel();
    Panel_MainGame_Level* game = Game();
    LoopDisplay* warn = game->img_LimitWarn.Get();
    ASSERT_NE(warn, nullptr);
    eng::CanvasGroup* glow = warn->obj_Line.Get();
    ASSERT_NE(glow, nullptr);
    Frames(2);
    EXPECT_FALSE(glow->GetNode()->ActiveSelf()) << "25 steps left";
    while (game->stepCount > Panel_MainGame_Level::kFewSteps + 1) game->ReduceGameLimit();
    // The loop above stops at kFewSteps + 1, which is 6, so the single call that follows crosses
    // the limit and has to switch the pulse on.
    Frames(2);
    EXPECT_FALSE(glow->GetNode()->ActiveSelf()) << "6 steps left";
    game->ReduceGameLimit();
    Frames(2);
    EXPECT_TRUE(glow->GetNode()->ActiveSelf()) << "5 steps left";
    // The bounds start at the wrong ends, 1 for the lowest and 0 for the highest, so the first
    // sample already replaces them. Each pass samples the alpha and then runs one frame.
    float low = 1, high = 0;
    for (int i = 0; i < 70; ++i, Frames(1)) low = std::min(low, glow->alpha), high = std::max(high, glow->alpha);
    EXPECT_LT(low, 0.1f);
    EXPECT_GT(high, 0.9f) << "a whole pulse within 70 frames";
    game->RestartGame();
    Frames(2);
    EXPECT_FALSE(glow->GetNode()->ActiveSelf());
}

TEST_F(LevelGameTest, TheBannerFliesEveryTargetIntoTheBarAndOnlyTheLastLandingStartsTheLevel) {
    Launch();
    GlobalDataManager::Instance()->curCheckPoint = 6;  // a level-5 piece and wooden boxes
    ui()->GetWindow<Panel_Welcome>()->ClickBtn_Level();
    Frames(10);
    Press(ui()->GetWindow<Panel_LevelEnter>(false, false), "btn_Start");
    Panel_MainGame_Level* game = Game();
    // These nodes are fetched before the flight because the cells change parent when they leave.
    // Afterwards they hang under NoMask, and a search below the old parent would miss them.
    eng::Node* noMask = Tip()->FindChild("NoMask");
    eng::Node* cells = Tip()->DeepFind("targetItemParent");
    eng::Node* first = cells->FindChild("tipItem_0");
    eng::Node* second = cells->FindChild("tipItem_1");
    ASSERT_TRUE(first && second) << "two targets";
    EXPECT_EQ(cells->FindChild("tipItem_2"), nullptr);
    EXPECT_EQ(Tip()->DeepFind("titleTxt")->GetComponent<eng::Text>()->GetText(), "Level 6");

    // With the frame run by Press this makes 71 frames, about 1.18 s. The 12 that follow lead to
    // 83 frames, about 1.38 s, so the two checks lie on either side of the 1.3 s start.
    Frames(70);  // about 1.2 s: still waiting
    EXPECT_EQ(first->GetParent(), cells);
    Frames(12);  // past 1.3 s: both leave together
    Snapshot("level_task_tip_flying.png");
    EXPECT_EQ(first->GetParent(), noMask);
    EXPECT_EQ(second->GetParent(), noMask);
    EXPECT_FALSE(game->tranTarget->ActiveSelf());
    EXPECT_FALSE(game->isCanTime);
    // Landing is what ends the banner's run: the bar and the clock, both still off in flight, have
    // to be on as soon as it is over.
    ASSERT_GE(FramesUntil([game] { return !game->TaskTipRunning(); }, 120), 0);
    EXPECT_TRUE(game->tranTarget->ActiveSelf());
    EXPECT_TRUE(game->isCanTime);
    for (int i = 0; i < 2; ++i) {
        // World positions are compared, since the flown cell and its slot in the bar have
        // different parents.
        eng::Vec3 landed = (i == 0 ? first : second)->GetPosition();
        eng::Vec3 slot = game->tranTarget->FindChild("targetItem_" + std::to_string(i))->GetPosition();
        // A flight ends on the frame past its time without snapping, one frame's step short at most.
        EXPECT_NEAR(landed.x, slot.x, 20) << i;
        EXPECT_NEAR(landed.y, slot.y, 20) << i;
    }
    Frames(5);
    EXPECT_FALSE(Tip()->ActiveSelf()) << "the banner goes once it has faded";
    // The wooden box target shows the box as it looks on its last hit point, not its name.
    eng::Node* prop = game->tranTarget->FindChild("targetItem_1");
    ASSERT_NE(prop, nullptr);
    eng::Node* picture = prop->DeepFind("img_Target");
    ASSERT_TRUE(picture->ActiveSelf());
    const auto& sprite = picture->GetComponent<eng::Image>()->GetSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name, "prop_woodenbox_1");
    EXPECT_FALSE(prop->DeepFind("txt_TargetName")->ActiveSelf());
}

TEST_F(LevelGameTest, ALevelWithoutTargetsStillStartsItsClockWhenTheBannerFades) {
    // Replaces the text of whatever level is loaded, and is set before Launch so that it is in
    // place for the first load. No steps and a gameTime of 30 make it a time level, and no targets
    // are listed.
    PMLevelDataManager::textSource = [](const std::string&) {
        return std::string(R"({"stepCount": 0, "gameTime": 30})");
    };
    Launch();
    EnterLevel();
    Panel_MainGame_Level* game = Game();
    // With no target there is no last landing to start the clock, so the end of the banner has to
    // do it.
    ASSERT_GE(FramesUntil([game] { return !game->TaskTipRunning(); }, 200), 0);
    EXPECT_TRUE(game->isCanTime);
    ASSERT_GE(FramesUntil([game] { return game->GameTime < 30; }, 100), 0);
}

TEST_F(LevelGameTest, ALongComboHoldsTheDropperUntilItsBuffHasFlownToTheWaitingPiece) {
    // Registered before Launch so that the templates are there when the game first looks for them.
    leveltest::RegisterTestBuffTemplates();
    Launch();
    EnterLevel();
    Panel_MainGame_Level* game = Game();
    ASSERT_GE(FramesUntil([game] { return !game->TaskTipRunning(); }), 0);
    Cloud_Level* cloud = game->cloud.Get();
    // The buff flies to the waiting piece, so there has to be one before a chain is paid out.
    ASSERT_GE(FramesUntil([cloud] { return cloud->GetNowPM() != nullptr; }), 0);
    ASSERT_TRUE(InputOn());
    const eng::Vec3 at{0, 0, 0};

    // Below the minimum of 2 nothing holds.
    Plumora_Level::onCombeMerge(at, 1, 0);
    EXPECT_TRUE(InputOn());

    // A chain of 7 holds, then pays the last row's buff (combo 5 -> buff 4) after its flight.
    Plumora_Level::onCombeMerge(at, 7, 0);
    EXPECT_FALSE(InputOn());
    // The end of a chain does not free the dropper by itself. It stays held until the flight is
    // over, so the waiting piece cannot be dropped before its buff arrives.
    Plumora_Level::onCombeEnd(at, 7, 0);
    Frames(10);
    EXPECT_FALSE(InputOn()) << "held while the buff flies";
    ASSERT_GE(FramesUntil([this] { return InputOn(); }, 120), 0);
    auto* waiting = dynamic_cast<Plumora_Level*>(cloud->GetNowPM());
    ASSERT_NE(waiting, nullptr);
    ASSERT_NE(waiting->GetNowMergeBuff(), nullptr);
    EXPECT_EQ(waiting->GetNowMergeBuff()->id(), 4);

    // What a shown chain looks like above its merge.
    Plumora_Level* shown = Place(3, 0.5f, kBoxBottom + Size(3) / 2);
    Frames(20);
    // Triggers the combo display directly on a placed piece. This part serves the snapshot alone
    // and is followed by no check of its own.
    shown->combo_PM_Level->Combo_ResetAndTrigger(3, 0, shown->node().GetPosition());
    Frames(12);
    Snapshot("level_combo.png");

    // A chain that goes away without an end lets go at once.
    Plumora_Level::onCombeMerge(at, 3, 0);
    EXPECT_FALSE(InputOn());
    // A lost chain pays no buff, so there is no flight to wait for, and input has to be back
    // without a single frame being run.
    Plumora_Level::onCombeLost(at, 3);
    EXPECT_TRUE(InputOn());
}

TEST_F(LevelGameTest, TheEntryWindowsGadgetRowStaysEmpty) {
    Launch();
    ui()->GetWindow<Panel_Welcome>()->ClickBtn_Level();
    Frames(10);
    auto* enter = ui()->GetWindow<Panel_LevelEnter>(false, false);
    // The row and its pool must exist, or an empty count would pass for the wrong reason.
    ASSERT_TRUE(enter && enter->GadgetParent && enter->pool_GadgetButton);
    int shown = 0;
    // Counts active children only, because inactive ones may sit under the same parent without
    // being seen.
    for (int i = 0; i < enter->GadgetParent->ChildCount(); ++i)
        shown += enter->GadgetParent->GetChild(i)->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 0);
}

}  // namespace
