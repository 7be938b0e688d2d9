/*
 * Exercises the static play state of GameMediation, the wall component and the level statistics,
 * each in the fresh scene that PlayTest builds. GameMediation's values outlive a scene. The
 * fixture clears GameStateChange and sets the game state back to playing around each test, while
 * the duel test puts the online state back itself. Expectations on the player record are
 * differences from values read at the start of the test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "PlayTestSupport.h"
#include "config/TabrelConfigController.h"
#include "engine/physics/BoxCollider2D.h"
#include "play/Collider_Wall.h"
#include "play/GameMediation.h"
#include "play/LevelManger.h"
#include "player/PlayerSave_PlayerDataManager.h"

namespace playtest {
namespace {

class GameStateTest : public PlayTest {};

// Every set raises the event, repeats included, in subscription order.
TEST_F(GameStateTest, EverySetRaisesTheChange) {
    // Each entry pairs a subscriber's number with the state it received, so one list shows both
    // the order of delivery and the repeats. PlayTest set playing before these subscriptions
    // existed, so that change is not in it.
    std::vector<std::pair<int, GameState>> seen;
    auto a = GameMediation::GameStateChange.Subscribe([&](GameState s) { seen.emplace_back(1, s); });
    auto b = GameMediation::GameStateChange.Subscribe([&](GameState s) {
        seen.emplace_back(2, s);
        EXPECT_EQ(GameMediation::m_GameState(), s) << "stored before the event";
    });
    GameMediation::m_GameState(GameState::pause);
    GameMediation::m_GameState(GameState::pause);
    GameMediation::m_GameState(GameState::over);
    const std::vector<std::pair<int, GameState>> expected{{1, GameState::pause}, {2, GameState::pause},
                                                          {1, GameState::pause}, {2, GameState::pause},
                                                          {1, GameState::over},  {2, GameState::over}};
    EXPECT_EQ(seen, expected);
}

// A duel's win counts a match and a win, a loss a match, each saved at once; other values count nothing.
TEST_F(GameStateTest, OnlineResultsCountMatches) {
    struct Case {
        GameOnlineState state;
        int matches, wins;
    };
    // The expected counts are running totals, so the order of the rows matters: the first win
    // gives 1 and 1, the loss raises only the matches to 2, none leaves both, and the second win
    // ends at 3 and 2.
    const Case cases[] = {{GameOnlineState::playing, 0, 0},
                          {GameOnlineState::onlinewin, 1, 1},
                          {GameOnlineState::onlinelose, 2, 1},
                          {GameOnlineState::none, 2, 1},
                          {GameOnlineState::onlinewin, 3, 2}};
    auto* record = PlayerSave_PlayerDataManager::Instance();
    const int m0 = record->matchCount(), w0 = record->matchWin();
    for (const Case& c : cases) {
        GameMediation::m_GameOnlineState(c.state);
        EXPECT_EQ(GameMediation::m_GameOnlineState(), c.state);
        EXPECT_EQ(record->matchCount() - m0, c.matches);
        EXPECT_EQ(record->matchWin() - w0, c.wins);
    }
    // The old scene must end before the next is built; assigning directly would construct the
    // second while the first still lived. The manager is then fetched again instead of through the
    // earlier pointer.
    scene.reset();
    scene = std::make_unique<eng::testing::HeadlessScene>();
    EXPECT_EQ(PlayerSave_PlayerDataManager::Instance()->matchCount() - m0, 3) << "saved";
    // The last row left onlinewin in a static value; none restores a neutral one without counting
    // a match.
    GameMediation::m_GameOnlineState(GameOnlineState::none);
}

TEST_F(GameStateTest, DuelRewardsComeFromTheConfigurationTable) {
    const auto* table = TabrelConfigController::Instance()->GetLB_GameConfigurationConfig();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(GameMediation::GetRewardsOnline(true), table->PVPWinGold());
    EXPECT_EQ(GameMediation::GetRewardsOnline(false), table->PVPFailGold());
    EXPECT_FLOAT_EQ(GameMediation::GetRewardsOnline_ADMul(true), table->PVPWinGoldMul());
    EXPECT_FLOAT_EQ(GameMediation::GetRewardsOnline_ADMul(false), table->PVPFailGoldMul());
    GameMediation::m_GameWinType(GameWinType::Leave);
    EXPECT_EQ(GameMediation::m_GameWinType(), GameWinType::Leave);
    GameMediation::m_GameWinType(GameWinType::TimeOut);
    EXPECT_EQ(GameMediation::midLevel, 3);
    EXPECT_EQ(GameMediation::bigLevel, 6);
}

TEST_F(GameStateTest, BottomValueMovesTheFloor) {
    eng::Node* n = eng::Node::Create("walls");
    auto* bottom = eng::Node::Create(Collider_Wall::kBottomName, n)->AddComponent<eng::BoxCollider2D>();
    auto* walls = n->AddComponent<Collider_Wall>();
    // The side walls are left null because only the floor is moved and read here.
    walls->SetColliders(nullptr, nullptr, bottom);
    walls->SetBottomValue(-2.5f);
    EXPECT_EQ(bottom->node().GetLocalPosition(), (eng::Vec3{0, -2.5f, 0}));
    // The clone's collider must sit under the clone. A reference still pointing at the source's
    // floor would have n as its parent.
    eng::Node* copy = eng::Node::Instantiate(n);
    EXPECT_EQ(copy->GetComponent<Collider_Wall>()->coll_Buttom()->GetNode()->GetParent(), copy)
        << "a clone has its own";
}

TEST_F(GameStateTest, LevelStatistics) {
    LevelManger* stats = LevelManger::Instance();
    // Seeded before the start to tell apart what StartGame keeps and what it replaces: the 7
    // survives, while the 3 gives way to 9 and 10.
    stats->DropCount = 7;
    stats->pMGet_AD_HighLevelPMHashset().insert(3);
    const SaveDateTime start = SaveDateTime::FromCivil(2024, 3, 5, 10, 0, 0);
    stats->StartGame(start, 4, {9, 10}, 2);
    EXPECT_EQ(stats->DropCount, 7) << "left alone";
    EXPECT_EQ(stats->mergeCount, 4);
    EXPECT_EQ(stats->StarGet, 2);
    EXPECT_EQ(stats->pMGet_AD_HighLevelPMHashset(), (std::set<int>{9, 10}));
    stats->AddStar(3);
    stats->AddMergeCount();
    EXPECT_EQ(stats->StarGet, 5);
    EXPECT_EQ(stats->mergeCount, 5);
    stats->gameEndTime = start + std::chrono::minutes(3);
    EXPECT_EQ(stats->GetGameTakesTime(), std::chrono::minutes(3));
}

}  // namespace
}  // namespace playtest
