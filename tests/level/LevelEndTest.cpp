/*
 * Takes levels from the home window to their end through the real windows and checks what the
 * player is shown and paid. A played test launches the app, enters a level, then reaches an end by
 * scripted drops or by setting steps, time or targets directly. From there isWin or islose is set,
 * a banner or an offer of extra moves appears, and the result window pays its gold when left by a
 * button. Panel_Lose_Level serves as both banner and result, and isShowAheadPanel tells which.
 * FramesUntil gives a negative number when its condition did not come true in time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LevelTestSupport.h"
#include "LevelWindowTestSupport.h"
#include "app/GameResponse.h"
#include "engine/assets/ImageCodec.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Text.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "home/HomeEntries.h"
#include "home/Panel_Welcome.h"
#include "level/Balloon.h"
#include "level/ChainNode.h"
#include "level/ChainSpawner.h"
#include "level/Cloud_Level.h"
#include "level/LockRope.h"
#include "level/MapPropItemBase.h"
#include "level/PMLevelDataManager.h"
#include "level/Panel_AddMove.h"
#include "level/Panel_LevelEnter.h"
#include "level/Panel_Lose_Level.h"
#include "level/Panel_MainGame_Level.h"
#include "play/CloudController.h"
#include "play/Img_loseCtr.h"
#include "play/LevelManger.h"
#include "play/Plumora.h"
#include "player/GlobalDataManager.h"
#include "player/ItemManager.h"
#include "player/StaminaMgr.h"
#include "support/StartupTestSupport.h"
#include "ui/BaseWindow.h"
#include "ui/ERedPointItem.h"
#include "ui/RedPointNotify.h"
#include "ui/UIManager.h"

namespace {

// The level game played from the home window to its end, through the real start-up and windows.
class LevelEndTest : public leveltest::LevelWindowTest {
protected:
    // Null covers both a window that is not there and one that exists but is hidden, so callers
    // can use the result as a plain check for what is on screen.
    template <class W>
    W* Shown() {
        W* w = ui()->GetWindow<W>(false, false);
        return w && w->IsShown() ? w : nullptr;
    }
    // The assertions here leave this helper alone, not the calling test, which carries on after a
    // failed press. Waiting for the tap guard before each click lets a second press in a row reach
    // the window, so the tests that press twice check the window's own handling of repeats.
    void Press(BaseWindow* window, const std::string& name) {
        ASSERT_NE(window, nullptr);
        eng::Node* node = window->GetNode()->DeepFind(name);
        ASSERT_NE(node, nullptr) << name;
        auto* button = node->GetComponent<eng::Button>();
        ASSERT_NE(button, nullptr) << name;
        testsupport::WaitForTapGuard();
        button->Click();
    }
    // From the home window into the current level, until the banner has flown the targets in.
    void EnterLevel() {
        // One press of the home button and one of btn_Start lead in; the target animation has to
        // finish before the tests act on the level.
        ui()->GetWindow<Panel_Welcome>()->ClickBtn_Level();
        Frames(10);
        auto* enter = Shown<Panel_LevelEnter>();
        ASSERT_TRUE(enter);
        Press(enter, "btn_Start");
        Frames(1);
        ASSERT_TRUE(Game() && Game()->IsShown());
        Panel_MainGame_Level* game = Game();
        ASSERT_GE(FramesUntil([game] { return !game->TaskTipRunning(); }), 0);
    }
    // The shipped level `n` becomes the one the home window's level button opens.
    void AtLevel(int n) { GlobalDataManager::Instance()->curCheckPoint = n; }
    std::string StepText() { return Game()->StepTxt->GetText(); }
    std::string Text(BaseWindow* w, const std::string& name) {
        eng::Node* n = w->GetNode()->DeepFind(name);
        auto* t = n ? n->GetComponent<eng::Text>() : nullptr;
        return t ? t->GetText() : "<none>";
    }
    bool Active(BaseWindow* w, const std::string& name) {
        eng::Node* n = w->GetNode()->DeepFind(name);
        return n && n->ActiveInHierarchy();
    }
    // Runs out the steps of a step level and waits for the extra moves offer.
    Panel_AddMove* RunOutOfSteps() {
        // Spends the one step left through ReduceGameLimit, so the loss starts without a drop.
        // Returns null when no offer appears within 1500 frames.
        Panel_MainGame_Level* game = Game();
        game->SetStepCount(1);
        game->ReduceGameLimit();
        FramesUntil([this] { return Shown<Panel_AddMove>() != nullptr; }, 1500);
        return Shown<Panel_AddMove>();
    }
    std::vector<Plumora*> Box() { return Game()->cloud->GetAllPMs_InContainer(); }

    // A simple player: drops above a piece of the waiting piece's level when the box has one (the highest such),
    // else at the next of a few places spread across the box. Returns once `done` holds or the drops run out.
    bool PlayUntil(const std::function<bool()>& done, int maxDrops) {
        // Works in the box's local units until the dropper is moved: a default place is picked
        // first, a prop may replace it, and a piece of the same level replaces either. The
        // condition is tested while waiting as well as between drops, because merges go on after a
        // piece has landed.
        Panel_MainGame_Level* game = Game();
        Cloud_Level* cloud = game->cloud.Get();
        for (int drop = 0; drop < maxDrops && !done(); ++drop) {
            if (FramesUntil([&] { return done() || (cloud->isReady && cloud->_tempPlumora); }, 600) < 0) {
                ADD_FAILURE() << "no piece to drop after " << drop << " drops, steps " << game->stepCount;
                return false;
            }
            if (done()) break;
            const int level = cloud->_tempPlumora->cur_level;
            constexpr float kSpread[] = {-1.6f, 1.6f, -0.6f, 0.6f, -2.2f, 2.2f};
            // The six places are taken in turn, so drop 7 uses the second one, 1.6.
            float x = kSpread[drop % 6];
            // Every other free drop goes onto a prop, so merges happen beside it.
            std::vector<MapPropItemBase*> props = game->GetNode()->GetComponentsInChildren<MapPropItemBase>();
            // Props with no hit points left would still take up a turn in the rotation below.
            std::erase_if(props, [](MapPropItemBase* p) { return p->CurrentHp() <= 0; });
            // Odd drops walk through the props: with two of them, drops 1, 3 and 5 aim at the
            // first, the second and the first again.
            if (!props.empty() && drop % 2 == 1) {
                const eng::Vec3 local = cloud->tans_PlumoraParent->InverseTransformPoint(
                    props[static_cast<std::size_t>(drop / 2) % props.size()]->node().GetPosition());
                x = local.x;
            }
            float best = -1e9f;
            for (Plumora* pm : Box()) {
                const eng::Vec3 p = pm->node().GetLocalPosition();
                if (pm->cur_level == level && p.y > best) {
                    best = p.y;
                    x = p.x;
                }
            }
            eng::Node& dropper = game->cloudController->node();
            const eng::Vec3 at = dropper.GetLocalPosition();
            // The dropper moves in units 150 times finer than the box, held to 352 either side,
            // which is about 2.35 box units: a target at 2.5 would give 375 and is cut to 352.
            dropper.SetLocalPosition({std::clamp(x * 150, -352.0f, 352.0f), at.y, at.z});
            Frames(1);
            cloud->DropPM();
            Frames(45);
        }
        // The last piece may still set off the merge that wins, so up to 900 more frames are
        // allowed after the drops run out.
        return FramesUntil(done, 900) >= 0;
    }
};

TEST_F(LevelEndTest, LoseDelaySharesTwoAndAHalfSecondsAndAnEmptyBoxWaitsNothing) {
    // 2500 ms is divided by the piece count in whole numbers, so 3 pieces give 833 and more than
    // 2500 pieces give 0. An empty box is a case of its own, as it would divide by zero.
    const std::pair<std::size_t, int> cases[] = {{0, 0}, {1, 2500}, {3, 833}, {7, 357}, {2500, 1}, {5000, 0}};
    for (auto [count, ms] : cases) EXPECT_EQ(Panel_MainGame_Level::LoseDelayMs(count), ms) << count;
}

TEST_F(LevelEndTest, ResultGoldFollowsTheLevelKind) {
    const int coins = 37;
    struct Case {
        bool lost, reward;
        const int* coins;
        int gold;
    };
    // Coins count only when the level is a reward level and the pointer is set: 37 + 200 = 237,
    // won or lost. In the other cases the last two arguments decide, 30 for a win and 10 for a
    // loss.
    const Case cases[] = {
        {false, false, nullptr, 30},
        {true, false, nullptr, 10},
        {false, true, &coins, 237},
        {true, true, &coins, 237},
        // A reward level counting no coins pays the normal amounts each time, never a previous result's.
        {false, true, nullptr, 30},
        {true, true, nullptr, 10},
        {false, false, &coins, 30},
    };
    for (const Case& c : cases) EXPECT_EQ(Panel_Lose_Level::RewardFor(c.lost, c.reward, c.coins, 30, 10), c.gold);
}

TEST_F(LevelEndTest, AScriptedPlayerWinsLevelOneAndTheResultPaysTheWinGoldAfterTheBannerAndBonusPieces) {
    // One sequence of weighted drops, so the run is the same on every machine.
    eng::Random::SeedEverySource(11);
    std::vector<std::pair<std::string, std::string>> sent;
    auto sending =
        GameResponse::OnEventSent.Subscribe([&sent](const std::string& name, const nlohmann::ordered_json& p) {
            if (name == "LevelGameFinish" || name == "s_levelwin_show") sent.emplace_back(name, p.dump());
        });
    Launch();
    EnterLevel();
    Panel_MainGame_Level* game = Game();
    auto* global = GlobalDataManager::Instance();
    // A badge a pass must work out again: no level-skin pack unlocks at level 2.
    Vorn::RedPointNotify::SetMark(Vorn::ERedPointItem::LevelUnlockSkin, 1);
    ASSERT_TRUE(PlayUntil([global] { return global->isWin; }, 25)) << "level 1 not won, steps left " << game->stepCount;
    EXPECT_EQ(global->curCheckPoint, 2);
    // Read now, because the bonus pieces count the steps down to 0 afterwards.
    const int stepsLeft = game->stepCount;
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].first, "LevelGameFinish");
    // The level sent is the one just won, although curCheckPoint has already moved on to 2. The
    // text is compared as a whole, which relies on ordered_json keeping its keys in insertion
    // order.
    EXPECT_EQ(sent[0].second, "{\"level\":1,\"stepRemaining\":" + std::to_string(stepsLeft) + "}");
    EXPECT_EQ(sent[1].first, "s_levelwin_show");
    EXPECT_EQ(LevelManger::Instance()->DropCount, game->expendStepCount) << "this attempt's drops";

    // The banner first, then the steps left fall as bonus pieces, then the result panel.
    ASSERT_GE(FramesUntil([this] { return Shown<Panel_Lose_Level>() != nullptr; }, 60), 0);
    Panel_Lose_Level* result = Shown<Panel_Lose_Level>();
    EXPECT_TRUE(result->isShowAheadPanel);
    Frames(50);
    Snapshot("level_win_banner.png");
    ASSERT_GE(FramesUntil([result] { return !result->IsShown(); }, 400), 0);
    // A win on the last step has no steps to drop. Otherwise the limit is 60 frames for each step
    // plus two steps' worth: 5 left allow 420 frames.
    if (stepsLeft > 0) {
        ASSERT_GE(FramesUntil([game] { return game->stepCount == 0; }, 60 * (stepsLeft + 2)), 0);
        EXPECT_EQ(StepText(), "0");
    }
    const int goldBefore = ItemManager::Instance()->gold();
    ASSERT_GE(FramesUntil(
                  [this] {
                      auto* r = Shown<Panel_Lose_Level>();
                      return r && !r->isShowAheadPanel;
                  },
                  600),
              0);
    result = Shown<Panel_Lose_Level>();
    EXPECT_EQ(Vorn::RedPointNotify::GetCount(Vorn::ERedPointItem::LevelUnlockSkin), 0);
    // Taken as the result appears; the score shown must match this number even after the 150
    // frames that follow.
    const std::string mergesAtResult = std::to_string(game->cloud->mergeCount);
    // The last bonus merges' coins are still flying.
    Frames(150);
    EXPECT_TRUE(Active(result, "winTran"));
    EXPECT_FALSE(Active(result, "loseTran"));
    EXPECT_EQ(Text(result, "rewardGoldTxt"), "50");
    EXPECT_EQ(Text(result, "txt_Name"), "Tester");
    EXPECT_EQ(Text(result, "txt_score"), mergesAtResult) << "the attempt's merges";
    Snapshot("level_win_result.png");

    // Next: the level entry offers level 2 and the gold arrives last. The bonus merges paid on their own.
    const int goldAtResult = ItemManager::Instance()->gold();
    EXPECT_GE(goldAtResult, goldBefore);
    Press(result, "nextLevelBtn");
    // The second press must not pay again: the balance may grow by 50 once.
    Press(result, "nextLevelBtn");
    Frames(30);
    EXPECT_FALSE(result->IsShown());
    EXPECT_FALSE(game->IsShown());
    auto* enter = Shown<Panel_LevelEnter>();
    ASSERT_TRUE(enter);
    EXPECT_EQ(enter->level, 2);
    EXPECT_EQ(ItemManager::Instance()->gold(), goldAtResult + 50) << "paid once";
}

TEST_F(LevelEndTest, ATimeLevelRunsOutOffersMoreMovesAndClosingLosesAHeartClearsTheBoxAndPaysTheLoseGold) {
    Launch();
    AtLevel(5);  // a time level
    EnterLevel();
    Panel_MainGame_Level* game = Game();
    ASSERT_EQ(game->gameMode, Panel_MainGame_Level::GameMode::Time);
    game->GameTime = 3;  // the last seconds of its minute and a half
    Cloud_Level* cloud = game->cloud.Get();
    // Pieces are dropped so that the loss has something to clear; they may merge, hence the later
    // check for at least one.
    for (int i = 0; i < 3; ++i) {
        ASSERT_GE(FramesUntil([cloud] { return cloud->isReady; }), 0);
        cloud->DropPM();
        Frames(20);
    }
    ASSERT_GE(FramesUntil([this] { return Shown<Panel_AddMove>() != nullptr; }, 1500), 0);
    Panel_AddMove* offer = Shown<Panel_AddMove>();
    EXPECT_TRUE(offer->isAddMoveMode);
    EXPECT_TRUE(GlobalDataManager::Instance()->islose);
    EXPECT_FALSE(Active(offer, "dieLineModeTipTxt"));
    EXPECT_FLOAT_EQ(offer->tipImg->GetLocalScale().x, 1);
    Frames(30);
    Snapshot("level_add_moves.png");

    const int hearts = StaminaMgr::Instance()->stamina();
    // Counted before the offer is closed, since closing clears the box and the delay depends on
    // the number of pieces.
    const std::size_t pieces = Box().size();
    ASSERT_GE(pieces, 1u);
    Press(offer, "closeBtn");
    Press(offer, "closeBtn");
    Frames(1);
    EXPECT_TRUE(offer->isClickClose);
    EXPECT_EQ(StaminaMgr::Instance()->stamina(), hearts - 1) << "one heart, whatever the clicks";
    const int spacing = Panel_MainGame_Level::LoseDelayMs(pieces);
    ASSERT_GE(FramesUntil([this] { return Shown<Panel_Lose_Level>() != nullptr; }, 400), 0);
    EXPECT_TRUE(Box().empty());
    Panel_Lose_Level* result = Shown<Panel_Lose_Level>();
    // The first such window after the close is the result itself, with no banner before it.
    EXPECT_FALSE(result->isShowAheadPanel);
    Frames(30);
    EXPECT_TRUE(Active(result, "loseTran"));
    EXPECT_FALSE(Active(result, "winTran"));
    EXPECT_EQ(Text(result, "rewardGoldTxt"), "10");
    EXPECT_GT(spacing, 0);
    Snapshot("level_lose_result.png");

    // The loss gold is added on leaving the result, not on showing it, so the balance is read just
    // before the press.
    const int gold = ItemManager::Instance()->gold();
    Press(result, "backHomeBtn");
    Frames(30);
    EXPECT_EQ(ItemManager::Instance()->gold(), gold + 10);
    EXPECT_EQ(Shown<Panel_LevelEnter>(), nullptr) << "home without the entry window";
    EXPECT_NE(Shown<Panel_Welcome>(), nullptr);
    EXPECT_EQ(GlobalDataManager::Instance()->curCheckPoint, 5) << "the same level again";
}

TEST_F(LevelEndTest, ExtraMovesBoughtWithGoldAddTenStepsOnceAndAShortBalanceKeepsTheOffer) {
    Launch();
    EnterLevel();
    Panel_MainGame_Level* game = Game();
    ItemManager* items = ItemManager::Instance();
    // Spends the whole balance, so the first purchase has to be refused.
    items->SubCurrency(cfg::CurrencyType::Gold, items->gold());
    Panel_AddMove* offer = RunOutOfSteps();
    ASSERT_TRUE(offer);
    Press(offer, "btn_BuyCoin");
    Frames(5);
    EXPECT_TRUE(offer->IsShown()) << "no gold, no steps";
    EXPECT_EQ(game->stepCount, 0);

    items->AddCurrency(cfg::CurrencyType::Gold, 2500);
    // With 2500 gold, one purchase at 1000 leaves 1500; a second press that went through would
    // leave 500, and a close that went through would start the loss.
    Press(offer, "btn_BuyCoin");
    Press(offer, "btn_BuyCoin");
    Press(offer, "closeBtn");
    Frames(30);
    EXPECT_EQ(items->gold(), 1500);
    EXPECT_EQ(game->stepCount, 10);
    EXPECT_EQ(StepText(), "10");
    EXPECT_FALSE(GlobalDataManager::Instance()->islose);
    EXPECT_FALSE(game->mask->ActiveSelf());
    EXPECT_FALSE(offer->IsShown());
    EXPECT_EQ(Shown<Panel_Lose_Level>(), nullptr) << "the close after paying was not taken";

    // A second offer in the same attempt pays again.
    offer = RunOutOfSteps();
    ASSERT_TRUE(offer);
    Press(offer, "btn_BuyCoin");
    Frames(30);
    EXPECT_EQ(items->gold(), 500);
    EXPECT_EQ(game->stepCount, 10);
}

TEST_F(LevelEndTest, FourStepsLeftAtAWinFallAsTwelveLevelOnePiecesWhileTheCountGoesDown) {
    Launch();
    EnterLevel();
    Panel_MainGame_Level* game = Game();
    Cloud_Level* cloud = game->cloud.Get();
    ASSERT_GE(FramesUntil([cloud] { return cloud->isReady; }), 0);
    game->SetStepCount(4);
    // Sets the win flag and starts the routine by hand, so the number of steps left is known
    // exactly.
    GlobalDataManager::Instance()->isWin = true;
    int merges = 0;
    std::vector<std::string> shown;
    auto sub = cloud->onMerge.Subscribe([&merges](int, eng::Vec3) { ++merges; });
    const std::size_t before = Box().size();
    // The routine runs up to its first wait inside this call: the mask is up at once, and the
    // first text sampled below is already 3, not 4.
    game->StartRoutine(game->OnGameWin());
    EXPECT_TRUE(game->mask->ActiveSelf());
    for (int i = 0; i < 200 && game->stepCount >= 0; ++i) {
        if (shown.empty() || shown.back() != StepText()) shown.push_back(StepText());
        Frames(1);
        if (game->stepCount == 0 && i > 60) break;
    }
    Frames(30);
    // Each merge of two pieces leaves one fewer in the box.
    const int made = static_cast<int>(Box().size()) - static_cast<int>(before) + merges;
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0"}));
    // Three pieces for each of the four steps. Had the box gone from 1 piece to 8 with 5 merges,
    // the sum would be 8 - 1 + 5 = 12.
    EXPECT_EQ(made, 12);
    ASSERT_GE(FramesUntil([game] { return !game->mask->ActiveSelf(); }, 400), 0) << "the routine ends 3 s after";
}

TEST_F(LevelEndTest, ATargetMetWhileTheBoxSettlesPassesTheLevelWithoutAnOffer) {
    Launch();
    AtLevel(6);
    EnterLevel();
    Panel_MainGame_Level* game = Game();
    Cloud_Level* cloud = game->cloud.Get();
    game->SetStepCount(1);
    game->ReduceGameLimit();
    // Running out of steps marks the loss at once, but the offer waits for the box to settle; in
    // that gap the targets are met by hand.
    ASSERT_TRUE(GlobalDataManager::Instance()->islose);
    Frames(10);
    // Level 6: one level-5 piece and four wooden boxes.
    cloud->CheckPlumoraTarget(5, true, -1);
    // Reports all four boxes in one call, which completes the last target; the win then replaces
    // the loss already marked.
    cloud->CheckCompleteTask(1, TargetTranType::MapProp, 4, -1);
    EXPECT_TRUE(GlobalDataManager::Instance()->isWin);
    EXPECT_FALSE(GlobalDataManager::Instance()->islose);
    Frames(1200);
    EXPECT_EQ(Shown<Panel_AddMove>(), nullptr);
    auto* result = Shown<Panel_Lose_Level>();
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->isShowAheadPanel) << "banner, pass routines, then the result";
}

TEST_F(LevelEndTest, ARewardLevelPassesAtItsLimitAndPaysItsCoinsPlusTwoHundred) {
    Launch();
    AtLevel(7);  // a reward level
    EnterLevel();
    Panel_MainGame_Level* game = Game();
    game->cloud->CheckCompleteTask(6, TargetTranType::MapProp, 37, -1);
    // Counting coins does not end a reward level; using up its steps does, and then as a win
    // rather than with an offer.
    ASSERT_FALSE(GlobalDataManager::Instance()->isWin) << "coins are still in the box";
    game->SetStepCount(1);
    game->ReduceGameLimit();
    ASSERT_GE(FramesUntil([] { return GlobalDataManager::Instance()->isWin; }, 1200), 0);
    ASSERT_GE(FramesUntil(
                  [this] {
                      auto* r = Shown<Panel_Lose_Level>();
                      return r && !r->isShowAheadPanel;
                  },
                  900),
              0);
    EXPECT_EQ(Shown<Panel_AddMove>(), nullptr);
    Panel_Lose_Level* result = Shown<Panel_Lose_Level>();
    // The 37 coins reported above plus the fixed 200.
    EXPECT_EQ(Text(result, "rewardGoldTxt"), "237");
    const int gold = ItemManager::Instance()->gold();
    Press(result, "retryPlayBtn");
    Frames(30);
    EXPECT_EQ(ItemManager::Instance()->gold(), gold + 237);
    EXPECT_TRUE(Shown<Panel_LevelEnter>());
}

TEST_F(LevelEndTest, AReviveAtTheDeadLineClearsThePiecesAboveItAndCanBeBoughtAgain) {
    Launch();
    EnterLevel();
    Panel_MainGame_Level* game = Game();
    Cloud_Level* cloud = game->cloud.Get();
    ItemManager::Instance()->AddCurrency(cfg::CurrencyType::Gold, 5000);
    const int gold = ItemManager::Instance()->gold();
    const int steps = game->stepCount;
    for (int round = 1; round <= 2; ++round) {
        // A piece held above the dead line, one resting in the box.
        Plumora* high = cloud->GetANewPM(cloud->tans_PlumoraParent.Get());
        ASSERT_TRUE(high);
        high->SetPlumora(2, true);
        high->node().SetLocalScale(1);
        const eng::Vec3 line = game->img_LoseCtr->node().GetPosition();
        // 150 above the line, with no speed and no gravity, the piece hangs where it is until the
        // revive removes it.
        high->node().SetPosition({line.x, game->img_LoseCtr->GetDiePosY() + 150, line.z});
        high->EnablePlumora({0, 0});
        high->rigibody->SetGravityScale(0);
        Frames(2);
        game->CheckAlive();
        Frames(30);
        Panel_AddMove* offer = Shown<Panel_AddMove>();
        ASSERT_TRUE(offer) << round;
        EXPECT_FALSE(offer->isAddMoveMode);
        EXPECT_TRUE(Active(offer, "dieLineModeTipTxt"));
        EXPECT_FLOAT_EQ(offer->tipImg->GetLocalScale().x, Panel_AddMove::kDeadLineTipScale);
        game->CheckAlive();
        EXPECT_EQ(Shown<Panel_AddMove>(), offer) << "one offer at a time";
        Press(offer, "btn_BuyCoin");
        Frames(2);
        EXPECT_FALSE(high->GetNode()->ActiveInHierarchy()) << "cleared from above the line";
        // A revive brings ten steps as well, so the count is 10 higher after the first round and
        // 20 after the second.
        EXPECT_EQ(game->stepCount, steps + 10 * round);
        EXPECT_EQ(ItemManager::Instance()->gold(), gold - 1000 * round);
        Frames(90);
    }
}

TEST_F(LevelEndTest, AMergeDuringTheWinRoutinePaysItsLevelInGoldAndARestartStopsThePay) {
    Launch();
    EnterLevel();
    Panel_MainGame_Level* game = Game();
    Cloud_Level* cloud = game->cloud.Get();
    ItemManager* items = ItemManager::Instance();
    // No steps left means no bonus pieces, whose merges would pay too and blur the sum.
    game->SetStepCount(0);
    GlobalDataManager::Instance()->isWin = true;
    game->StartRoutine(game->OnGameWin());
    const int gold = items->gold();
    // Raises the merge event directly with level 3, so 3 gold are due when the coins arrive.
    cloud->onMerge(3, game->cloudController->node().GetPosition());
    Frames(3);
    EXPECT_EQ(items->gold(), gold) << "paid when the coins land";
    Frames(120);
    EXPECT_EQ(items->gold(), gold + 3);

    // A new attempt while the routine runs: later merges pay nothing.
    game->RestartGame();
    // The win flag is set again after the restart, so the missing pay cannot be put down to a
    // cleared flag.
    GlobalDataManager::Instance()->isWin = true;
    cloud->onMerge(4, game->cloudController->node().GetPosition());
    Frames(120);
    EXPECT_EQ(items->gold(), gold + 3);
}

TEST_F(LevelEndTest, TheWinBannerClosesAfterThreePointOneSecondsAndTheLossBannerAfterOnePointOne) {
    Launch();
    for (const auto& [lost, seconds] : {std::pair{false, 3.1f}, std::pair{true, 1.1f}}) {
        GlobalDataManager::Instance()->islose = lost;
        bool called = false;
        auto* banner = ui()->ShowWindow<Panel_Lose_Level>(std::make_shared<UIWindowContextData>("", true));
        ASSERT_TRUE(banner);
        // The hide callback ends the wait below; the limit of 10 s turns a callback that is not
        // called into a failed check instead of an endless loop.
        banner->onHideCall = [&called] { called = true; };
        EXPECT_EQ(Active(banner, "winTranAhead"), !lost);
        EXPECT_EQ(Active(banner, "loseTranAhead"), lost);
        EXPECT_FALSE(Active(banner, "ResultPanel"));
        float elapsed = 0;
        const int gold = ItemManager::Instance()->gold();
        while (!called && elapsed < 10) {
            Frames(1);
            elapsed += eng::Time::deltaTime();
        }
        EXPECT_TRUE(called);
        EXPECT_NEAR(elapsed, seconds, 0.1f) << (lost ? "loss" : "win");
        EXPECT_EQ(ItemManager::Instance()->gold(), gold) << "a banner grants nothing";
        Frames(5);
    }
}

// The first piece levels are beatable by the simple player too (level 1 is played above with its result).
class FirstLevelsTest : public LevelEndTest, public ::testing::WithParamInterface<int> {};

TEST_P(FirstLevelsTest, TheSimplePlayerClearsTheLevel) {
    const int level = GetParam();
    eng::Random::SeedEverySource(11);
    Launch();
    GlobalDataManager::Instance()->curCheckPoint = level;
    EnterLevel();
    Panel_MainGame_Level* game = Game();
    auto* global = GlobalDataManager::Instance();
    // A step level allows as many drops as it has steps. A level on time has no such count, so 200
    // is just an upper bound there.
    const int drops = game->gameMode == Panel_MainGame_Level::GameMode::Step ? game->stepCount : 200;
    const bool won = PlayUntil([global] { return global->isWin; }, drops);
    std::string left;
    for (const TargetEntry& t : game->cloud->currentTargetData)
        left += " " + std::to_string(t.data.targetSetting.TargetCount);
    // Taken before the assertion, which would leave the test on a loss.
    if (!won) Snapshot("level_" + std::to_string(level) + "_lost_by_the_player.png");
    ASSERT_TRUE(won) << "level " << level << " not won; targets left:" << left;
    EXPECT_EQ(global->curCheckPoint, level + 1);
}

// Level 5 runs on time, so it takes the bound of 200 drops.
INSTANTIATE_TEST_SUITE_P(Levels, FirstLevelsTest, ::testing::Values(2, 3, 5));

// Fixed props do not fall into place: each must stand where its level file puts it, inside the box's walls.
TEST_F(LevelEndTest, TheRealLevelWindowPlacesFixedPropsWhereTheLevelFileSaysInsideTheBox) {
    Launch();
    GlobalDataManager::Instance()->curCheckPoint = 9;
    EnterLevel();
    Panel_MainGame_Level* game = Game();
    const std::vector<MapProp>& records = *PMLevelDataManager::Instance()->currentLevelData->equipProps;
    std::vector<MapPropItemBase*> props = game->GetNode()->GetComponentsInChildren<MapPropItemBase>();
    ASSERT_EQ(props.size(), records.size());
    eng::Node* box = game->cloud->tans_PlumoraParent.Get();
    // Props and records are paired by index, so this relies on the window listing its props in the
    // order of the level file.
    for (std::size_t i = 0; i < props.size(); ++i) {
        ASSERT_TRUE(props[i]->selfMapPropItem().IsFixed);
        const eng::Vec3 want = Cloud_Level::PlacementPosition(records[i].PropPos);
        const eng::Vec3 got = props[i]->node().GetPosition();
        EXPECT_NEAR(got.x, want.x, 0.5f) << i;
        EXPECT_NEAR(got.y, want.y, 0.5f) << i;
        // The limits for walls and floor are in the box's local units, so the world position is
        // converted first.
        const eng::Vec3 local = box->InverseTransformPoint(got);
        EXPECT_GT(local.x, -3.0f) << i;
        EXPECT_LT(local.x, 3.0f) << i;
        EXPECT_GT(local.y, -3.5f) << "above the floor " << i;
        EXPECT_LT(local.y, -1.5f) << "in the bottom rows " << i;
    }
    Snapshot("level_9_fixed_props.png");
}

}  // namespace

namespace {

// A level with every prop on joints and targets, in the real level window: the rope's fourteen links hang
// inside the box between its walls, the balloon carries its piece, and the level plays on with them.
TEST_F(LevelEndTest, ALevelWithTheJointPropsHangsItsRopeInTheBoxAndPlays) {
    eng::Random::SeedEverySource(5);
    Launch();
    AtLevel(34);  // a lock rope and a balloon carrying a piece
    EnterLevel();
    Panel_MainGame_Level* game = Game();
    LockRope* rope = nullptr;
    Balloon* balloon = nullptr;
    for (MapPropItemBase* p : game->GetNode()->GetComponentsInChildren<MapPropItemBase>()) {
        if (!rope) rope = dynamic_cast<LockRope*>(p);
        if (!balloon) balloon = dynamic_cast<Balloon*>(p);
    }
    ASSERT_TRUE(rope && balloon);
    ASSERT_EQ(rope->chainSpawner->outListNode.size(), 14u);
    eng::Node* box = game->cloud->tans_PlumoraParent.Get();
    // Lets the physics act on the joints first; the links are checked where they hang, not where
    // they were created.
    Frames(60);
    for (const auto& link : rope->chainSpawner->outListNode) {
        const eng::Vec3 local = box->InverseTransformPoint(link->node().GetPosition());
        EXPECT_GT(local.x, -3.5f);
        EXPECT_LT(local.x, 3.5f);
        EXPECT_GT(local.y, -3.5f) << "above the floor";
    }
    ASSERT_NE(balloon->bindGo, nullptr);
    EXPECT_TRUE(balloon->bindGo->ActiveInHierarchy());
    Snapshot("level_joint_props.png");
    auto* global = GlobalDataManager::Instance();
    // The result is not used: the level need not be won. Twelve drops at most have to bring the
    // step count below 45 with the props in play.
    PlayUntil([global] { return global->isWin; }, 12);
    Snapshot("level_joint_props_played.png");
    EXPECT_LT(game->stepCount, 45);
}

}  // namespace
