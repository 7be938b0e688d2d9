#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "ClassicTestSupport.h"
#include "app/JsonHelper.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Toggle.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "home/Panel_Welcome.h"
#include "play/BezierParticleContainer.h"
#include "play/Cloud.h"
#include "play/CloudController.h"
#include "play/EffectSwitches.h"
#include "play/G_ScreenDragInput.h"
#include "play/GameFormulaManager.h"
#include "play/GameMediation.h"
#include "play/Img_loseCtr.h"
#include "play/LevelManger.h"
#include "play/Panel_MainGame.h"
#include "play/ParticleManager.h"
#include "play/Plumora.h"
#include "play/PlumoraParticleContainer.h"
#include "player/GlobalDataManager.h"
#include "player/PlayerSave_LevelManager.h"
#include "player/PlayerSave_ScoreManager.h"
#include "player/SaveStore.h"
#include "ui/GImage_SizeAdaptive.h"
#include "ui/UIManager.h"

namespace classictest {
namespace {

int Score() { return GlobalDataManager::Instance()->score(); }

TEST_F(ClassicTest, OpensANewGameWithTheBoxAndTheDropperReady) {
    Panel_MainGame* game = Launch();
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->IsShown());
    EXPECT_EQ(GameMediation::m_GameState(), GameState::playing);
    EXPECT_EQ(Score(), 0);
    EXPECT_EQ(game->txt_score->GetText(), "0");
    EXPECT_TRUE(BoxLevels().empty());
    EXPECT_NE(Dropper()->GetNowPM(), nullptr);
    EXPECT_TRUE(Logged("检测线启动!"));
}

// Two pieces of a level stacked in the box merge once; the score grows by the formula of the new level.
TEST_F(ClassicTest, AMergeAddsTheScoreOfTheNewLevel) {
    struct Case {
        int level;
        int added;
    };
    for (const Case c : {Case{3, 10}, Case{1, 3}, Case{11, 78}}) {
        SCOPED_TRACE(c.level);
        if (!Game()) Launch();
        Press("btn_pause");
        Press("btn_restart");
        Frames(2);
        GameMediation::m_GameState(GameState::playing);
        const int before = Score();
        const float size = 3.1f;  // room for the widest piece
        Spawn(c.level, {0, kFloorY + size / 2});
        Spawn(c.level, {0, kFloorY + size * 1.6f});
        FramesUntil([&] { return Score() != before; }, 300);
        EXPECT_EQ(Score() - before, c.added);
        Frames(40);
        EXPECT_EQ(Score() - before, c.added) << "one merge per pair";
        EXPECT_EQ(Game()->txt_score->GetText(), std::to_string(Score()));
    }
}

TEST_F(ClassicTest, DropsAreCountedAndTheNextPieceIsPreviewed) {
    Panel_MainGame* game = Launch();
    ASSERT_TRUE(DropAt(kCentreX));
    ASSERT_TRUE(DropAt(kCentreX + 200));
    EXPECT_EQ(LevelManger::Instance()->DropCount, 2);
    ASSERT_NE(game->img_pm1, nullptr);
    EXPECT_NE(game->img_pm1->GetNode()->GetComponent<eng::Image>()->GetSprite(), nullptr);
}

// The pieces dealt follow the launch's seed, as --seed replays a run: the same seed deals the same levels,
// another seed others.
TEST_F(ClassicTest, ALaunchDealsThePiecesOfItsSeed) {
    auto deal = [this](unsigned seed) {
        Restart(seed);
        store().DeleteKey(PlayerSave_LevelManager::kKey);  // a new game, not the stored one
        Launch();
        std::vector<int> levels;
        for (int i = 0; i < 8; ++i) {
            Cloud* cloud = Dropper();
            FramesUntil([cloud] { return cloud->isReady && cloud->GetNowPM() != nullptr; }, 120);
            levels.push_back(cloud->GetNowPM()->cur_level);
            EXPECT_TRUE(DropAt(kCentreX + static_cast<float>(i % 3 - 1) * 250.0f));
        }
        return levels;
    };
    Launch();  // the first start of the install; the launches compared are all later ones
    const std::vector<int> first = deal(7);
    EXPECT_EQ(deal(7), first);
    EXPECT_NE(deal(8), first);
}

// Leaving from the pause panel keeps the game; opening the classic game after a restart of the program
// brings back the same box, score, waiting and next levels, and the game's clock, with drops counted anew.
TEST_F(ClassicTest, LeavingWhilePausedAndReopeningAfterARestartContinuesTheSameGame) {
    Panel_MainGame* game = Launch();
    for (float x : {-250.0f, 0.0f, 250.0f, -100.0f}) ASSERT_TRUE(DropAt(kCentreX + x));
    Frames(120);  // everything lands
    GlobalDataManager::Instance()->score(57);
    const std::vector<int> levels = BoxLevels();
    const int now = Dropper()->GetNowPM()->cur_level;
    const int next = Dropper()->_bubbleNextLvl;
    const SaveDateTime started = LevelManger::Instance()->gameStartTime;
    Press("btn_pause");
    EXPECT_EQ(GameMediation::m_GameState(), GameState::pause);
    Frames(30);
    Press("btn_main");
    Frames(30);
    EXPECT_FALSE(game->IsShown());
    EXPECT_FALSE(PlayerSave_LevelManager::Instance()->data().fruitDatas.empty());

    Relaunch();
    std::vector<int> restored = BoxLevels();
    std::vector<int> expected = levels;
    std::sort(restored.begin(), restored.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(restored, expected);
    EXPECT_EQ(Score(), 57);
    EXPECT_EQ(Dropper()->GetNowPM()->cur_level, now);
    EXPECT_EQ(Dropper()->_bubbleNextLvl, next);
    EXPECT_EQ(LevelManger::Instance()->gameStartTime.ToText(), started.ToText()) << "stored to the second";
    EXPECT_EQ(LevelManger::Instance()->DropCount, 0);
    // The snapshot stays stored until play replaces it, so a kill right after continuing loses nothing.
    EXPECT_EQ(PlayerSave_LevelManager::Instance()->data().fruitDatas.size(), levels.size());
    EXPECT_EQ(PlayerSave_LevelManager::Instance()->data().lastScore, 57);
}

// Play keeps the stored unfinished game current without any pause or leave: each drop or merge is in the
// store a few frames later, at most a few writes a second.
TEST_F(ClassicTest, PlayRewritesTheStoredUnfinishedGameAfterDropsAndMerges) {
    Launch();
    const auto& stored = PlayerSave_LevelManager::Instance()->data();
    EXPECT_TRUE(stored.fruitDatas.empty());
    std::string lastText;
    auto text = [] { return SaveStore::ReadText(PlayerSave_LevelManager::kKey); };
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(DropAt(kCentreX + (i % 3 - 1) * 200.0f));
        const int frames = FramesUntil([&] { return text() != lastText; }, 60);
        ASSERT_LE(frames, 60) << "drop " << i << " never reached the store";
        lastText = text();
    }
    // Once the last pieces have landed, they are in the store too.
    Frames(120);
    PlayerSave_LevelData onDisk;
    JsonHelper::ReadRecord(text(), onDisk);
    EXPECT_EQ(onDisk.lastScore, Score());
    EXPECT_EQ(onDisk.fruitDatas.size(), BoxLevels().size());
    EXPECT_EQ(onDisk.lastGameStartTime.ToText(), LevelManger::Instance()->gameStartTime.ToText());
    EXPECT_EQ(onDisk.nowPlumoraLevel, Dropper()->GetNowPM()->cur_level);
}

// Closing the program (the engine sends a pause) writes the unfinished game like leaving does.
TEST_F(ClassicTest, QuittingDuringPlaySavesTheUnfinishedGame) {
    Launch();
    ASSERT_TRUE(DropAt(kCentreX));
    Frames(90);
    eng::Scene::Current().SendApplicationPause(true);
    const auto& saved = PlayerSave_LevelManager::Instance()->data();
    EXPECT_EQ(saved.fruitDatas.size(), 1u);
    Relaunch();
    EXPECT_EQ(BoxLevels().size(), 1u);
}

TEST_F(ClassicTest, RestartAsksForAnInterstitialOnlyAboveTheDropCount) {
    Launch();
    for (int drops : {30, 31}) {
        SCOPED_TRACE(drops);
        LevelManger::Instance()->DropCount = drops;
        const int before = CountInterstitials("MainGameRestart");
        Press("btn_pause");
        Frames(10);
        Press("btn_restart");
        Frames(30);
        EXPECT_EQ(CountInterstitials("MainGameRestart") - before, drops > 30 ? 1 : 0);
        EXPECT_EQ(LevelManger::Instance()->DropCount, 0);
        EXPECT_EQ(GameMediation::m_GameState(), GameState::playing);
    }
}

TEST_F(ClassicTest, ASecondPausePressDuringItsAnimationStartsNoSecondOne) {
    Panel_MainGame* game = Launch();
    Press("btn_pause");
    Frames(9);  // past the click gate, inside the 0.4 s animation
    EXPECT_EQ(game->curShowTrans.size(), 1u);
    // The pause screen's mask is over the button by now: the second tap lands on it.
    testsupport::TapAt(game->GetNode()->DeepFind("btn_pause"));
    EXPECT_EQ(game->curShowTrans.size(), 1u);
    Frames(30);
    EXPECT_TRUE(game->curShowTrans.empty());
    EXPECT_TRUE(game->tra_pause->ActiveInHierarchy());
    EXPECT_NEAR(game->tra_pause->FindChild("tra_animation")->GetLocalScale().x, 1.0f, 1e-3f);
    Snapshot("classic_paused.png");
    Press("btn_close");
    Frames(30);
    EXPECT_FALSE(game->tra_pause->ActiveInHierarchy());
    EXPECT_EQ(GameMediation::m_GameState(), GameState::playing);
}

// Backgrounded after the dead line fired (the revive offer is up): the snapshot is cleared and the
// game's score is stored once, so the best score is not lost.
TEST_F(ClassicTest, PausedAfterDeathClearsTheSnapshotAndKeepsTheScore) {
    Panel_MainGame* game = Launch();
    ASSERT_TRUE(DropAt(kCentreX));
    Frames(90);
    game->Save();  // a snapshot exists
    ASSERT_FALSE(PlayerSave_LevelManager::Instance()->data().fruitDatas.empty());
    GlobalDataManager::Instance()->score(321);
    game->CheckAlive();
    EXPECT_EQ(GameMediation::m_GameState(), GameState::over);
    eng::Scene::Current().SendApplicationPause(true);
    EXPECT_TRUE(PlayerSave_LevelManager::Instance()->data().fruitDatas.empty());
    EXPECT_EQ(GlobalDataManager::Instance()->highest_score(), 321);
    EXPECT_EQ(GlobalDataManager::Instance()->last_Score(), 321);
    const auto& day = PlayerSave_ScoreManager::Instance()->rankData_Daily_Personal();
    ASSERT_FALSE(day.empty());
    EXPECT_EQ(day.front(), "321");
    eng::Scene::Current().SendApplicationPause(true);
    EXPECT_EQ(std::count(day.begin(), day.end(), "321"), 1) << "stored once";
}

// A saved box holds a merge that is still moving as its result, never as the two old pieces.
TEST_F(ClassicTest, ASaveDuringAMergeStoresTheMergeResult) {
    Launch();
    const float size = 1.06f;
    Spawn(4, {0, kFloorY + size / 2});
    Spawn(4, {0, kFloorY + size * 1.6f});
    Plumora* merging = nullptr;
    FramesUntil([&] {
        for (Plumora* pm : Dropper()->GetAllPMs_InContainer())
            if (pm->IsMerging()) merging = pm;
        return merging != nullptr;
    });
    ASSERT_NE(merging, nullptr);
    const std::vector<FruitData> box = Dropper()->GetFruitDatas();
    ASSERT_EQ(box.size(), 1u);
    EXPECT_EQ(box[0].fruitLevel, 5);
}

// A quit at any frame of a merge, from the touch through the new piece's pop-in and fall, stores a box and
// a score that agree: old pieces without the merge's points, or the new piece with them.
TEST_F(ClassicTest, AQuitAtAnyFrameOfAMergeStoresTheScoreWithItsPiece) {
    Launch();
    const float size = 1.06f;
    const int before = Score();
    Spawn(4, {0, kFloorY + size / 2});
    Spawn(4, {0, kFloorY + size * 2.4f});
    bool sawMerged = false;
    for (int frame = 0; frame < 150; ++frame) {
        SCOPED_TRACE(frame);
        eng::Scene::Current().SendApplicationPause(true);
        PlayerSave_LevelData onDisk;
        JsonHelper::ReadRecord(SaveStore::ReadText(PlayerSave_LevelManager::kKey), onDisk);
        std::vector<int> levels;
        for (const FruitData& piece : onDisk.fruitDatas) levels.push_back(piece.fruitLevel);
        std::sort(levels.begin(), levels.end());
        if (onDisk.lastScore == before) {
            // A falling piece is stored once it has landed.
            EXPECT_LE(levels.size(), 2u);
            EXPECT_TRUE(std::all_of(levels.begin(), levels.end(), [](int l) { return l == 4; }));
        } else {
            EXPECT_EQ(onDisk.lastScore, before + GameFormulaManager::CalculatorPMScore(5));
            EXPECT_EQ(levels, std::vector<int>{5});
            sawMerged = true;
        }
        eng::Scene::Current().SendApplicationPause(false);
        Frames(1);
    }
    EXPECT_TRUE(sawMerged);
    EXPECT_EQ(BoxLevels(), std::vector<int>{5});
}

// The merge-effect toggle on home is the switch the particle manager follows: off, a classic merge places no
// burst; the flight toggle leaves the bursts alone.
TEST_F(ClassicTest, TheHomeEffectToggleSwitchesTheMergeBurstsOff) {
    struct Restore {
        ~Restore() {
            EffectSwitches::mergeEffects = EffectSwitches::curveEffects = true;
            EffectSwitches::onValueChange.Invoke();
        }
    } restore;
    Launch([this] {
        auto* home = UIManager::Instance()->GetWindow<Panel_Welcome>();
        ASSERT_TRUE(home && home->_合成特效->GetNode()->ActiveInHierarchy()) << "the toggle is on the home screen";
        EXPECT_TRUE(Tap(home->_合成特效->GetNode()));
        EXPECT_TRUE(Tap(home->_曲线特效->GetNode()));
        Tap(home->_曲线特效->GetNode());
        Frames(1);
        EXPECT_FALSE(home->_合成特效->GetIsOn());
        EXPECT_TRUE(home->_曲线特效->GetIsOn());
    });
    ParticleManager* effects = ParticleManager::InstanceNotAutoCreate();
    ASSERT_NE(effects, nullptr);
    EXPECT_FALSE(effects->UIPlumoraParticle->isRun);
    EXPECT_TRUE(effects->UIBezierParticle->isRun);
    auto bursts = [&] {
        std::size_t n = 0;
        for (auto& [level, pool] : effects->UIPlumoraParticle->dic) n += pool->poplist.size();
        return n;
    };
    const int before = Score();
    Spawn(4, {0, kFloorY + 0.53f});
    Spawn(4, {0, kFloorY + 1.7f});
    FramesUntil([&] { return Score() != before; }, 300);
    ASSERT_NE(Score(), before) << "the pieces merged";
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        ASSERT_EQ(bursts(), 0u) << "frame " << i;
    }
}

// A scripted game: drops at seeded positions until the dead line ends it; the score is the sum of the
// merge formula over every merge the dropper reported.
TEST_F(ClassicTest, AScriptedGameRunsToTheDeadLineWithTheScoreOfItsMerges) {
    Launch();
    int expected = 0;
    eng::Subscription merges = Dropper()->onMerge.Subscribe(
        [&expected](int level, eng::Vec3) { expected += GameFormulaManager::CalculatorPMScore(level + 1); });
    bool died = false;
    eng::Subscription dead = Game()->img_LoseCtr->onDead.Subscribe([&died] { died = true; });
    // A careless player: each piece goes where no landed piece of its level is near, so merges are rare.
    auto carelessX = [this](std::mt19937& rng) {
        const int level = Dropper()->GetNowPM()->cur_level;
        float best = 0, bestGap = -1;
        for (int i = 0; i < 9; ++i) {
            const float x =
                -2.3f + 0.575f * static_cast<float>(i) + std::uniform_real_distribution<float>(-0.1f, 0.1f)(rng);
            float gap = 100;
            for (Plumora* pm : Dropper()->GetAllPMs_InContainer())
                if (pm->cur_level == level) gap = std::min(gap, std::abs(pm->node().GetLocalPosition().x - x));
            if (gap > bestGap) {
                bestGap = gap;
                best = x;
            }
        }
        return kCentreX + best * 150;
    };
    std::mt19937 random(7);
    int drops = 0;
    while (!died && drops < 200) {
        if (!Dropper()->GetNowPM()) Frames(15);
        if (!Dropper()->GetNowPM() || !DropAt(carelessX(random))) break;
        ++drops;
    }
    FramesUntil([&died] { return died; }, 600);
    Snapshot("classic_dead_line.png");
    EXPECT_TRUE(died) << drops << " drops";
    EXPECT_LE(drops, 200);
    EXPECT_GT(expected, 0);
    EXPECT_EQ(Score(), expected);
    EXPECT_EQ(GameMediation::m_GameState(), GameState::over);
}

}  // namespace
}  // namespace classictest

namespace classictest {
namespace {

// A finger dragged across the box moves the dropper by as much as the finger moved and draws the aim line;
// lifting it drops the piece where the dropper is, and the piece falls straight down there.
TEST_F(ClassicTest, DraggingAimsAndLiftingDropsWhereAimed) {
    Launch();
    Cloud* cloud = Dropper();
    FramesUntil([cloud] { return cloud->isReady && cloud->GetNowPM(); });
    ASSERT_TRUE(DropAt(kCentreX + 250));  // the dropper now rides at +250
    FramesUntil([cloud] { return cloud->isReady && cloud->GetNowPM(); });
    Frames(60);
    Plumora* dropped = nullptr;
    eng::Subscription sub = cloud->onDropPlumora.Subscribe([&dropped](Plumora* pm) { dropped = pm; });
    const float y = 900;
    eng::Input::FeedPointerDown(0, {kCentreX, y});
    Frames(1);
    for (int i = 1; i <= 20; ++i) {
        eng::Input::FeedPointerMove(0, {kCentreX - 12.5f * static_cast<float>(i), y});
        Frames(1);
    }
    EXPECT_TRUE(cloud->img_Line->GetNode()->ActiveInHierarchy()) << "aim line while dragging";
    EXPECT_NEAR(cloud->GetNode()->GetPosition().x, kCentreX, 2);
    Snapshot("classic_aiming.png");
    ASSERT_TRUE(cloud->hit.has_value());
    EXPECT_EQ(cloud->hit->node->GetName(), "coll_buttom") << "an empty column aims at the floor";
    EXPECT_EQ(dropped, nullptr);
    eng::Input::FeedPointerUp(0, {kCentreX - 250, y});
    Frames(1);
    ASSERT_NE(dropped, nullptr);
    EXPECT_FALSE(cloud->img_Line->GetNode()->ActiveInHierarchy());
    Frames(20);
    EXPECT_NEAR(dropped->node().GetPosition().x, kCentreX, 15) << "falls where aimed";
    // A second drop at once is refused by the cool-down.
    EXPECT_FALSE(cloud->DropPM());
}

}  // namespace
}  // namespace classictest

namespace classictest {
namespace {

// The dead line watches the highest landed piece, and lets go of it once the box has none left (a
// recycled piece must not be measured where it last lay).
TEST_F(ClassicTest, TheDeadLineForgetsThePieceWhenTheBoxEmpties) {
    Panel_MainGame* game = Launch();
    Plumora* pm = Spawn(3, {0, kFloorY + 0.5f});
    Frames(30);
    ASSERT_EQ(game->img_LoseCtr->heightestPM.Get(), pm->rectTransform.Get());
    Dropper()->RecyclePM(pm);
    Frames(2);
    EXPECT_EQ(game->img_LoseCtr->heightestPM.Get(), nullptr);
}

}  // namespace
}  // namespace classictest
