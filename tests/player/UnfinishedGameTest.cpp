/*
 * Checks how a game left part-way is kept as one JSON text under a single key, and what is read
 * back from it. A test saves through the level manager, compares the stored text where its exact
 * form matters, then restarts and checks the data again, so that the values come from storage and
 * not from memory. Whether a game counts as unfinished follows the pieces: a record with none is
 * not one, whatever score it holds.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "PlayerTestSupport.h"
#include "player/PlayerSave_LevelManager.h"

namespace {

class UnfinishedGameTest : public playertest::PlayerTest {
protected:
    // Asks for the instance at each use and never keeps the pointer, because a test calls
    // Restart() between two uses.
    PlayerSave_LevelManager& level() { return *PlayerSave_LevelManager::Instance(); }
    std::string Stored() { return store().GetString(PlayerSave_LevelManager::kKey); }

    void SaveSnapshot() {
        // Given out of order on purpose: a std::set iterates in ascending order, so 9, 6 must be
        // stored as [6,9].
        std::set<int> granted{9, 6};
        level().SaveChallengeLevelData(120, 3, 2, {{4, 1.5f, -2.25f}, {1, 0.1f, 3.0f}},
                                       SaveDateTime::FromCivil(2024, 3, 5, 17, 4, 9), 7, &granted, 2);
    }
};

TEST_F(UnfinishedGameTest, ASnapshotIsStoredInItsExactTextAndReadsBackAfterARestart) {
    SaveSnapshot();
    EXPECT_EQ(Stored(),
              R"({"lastScore":120,"nowPlumoraLevel":3,"nextPlumoraLevel":2,)"
              R"("fruitDatas":[{"fruitLevel":4,"posx":1.5,"posy":-2.25},{"fruitLevel":1,"posx":0.1,"posy":3.0}],)"
              R"("lastGameStartTime":"03/05/2024 17:04:09","lastGameMergeCount":7,"lastGameStarCount":2,)"
              R"("pMGet_AD_HighLevelPMList":[6,9]})");

    Restart();
    EXPECT_TRUE(level().HasUnfinishedGame());
    const PlayerSave_LevelData& d = level().data();
    EXPECT_EQ(d.lastScore, 120);
    // Fatal on a wrong size, since the next lines index the second piece.
    ASSERT_EQ(d.fruitDatas.size(), 2u);
    EXPECT_EQ(d.fruitDatas[1].fruitLevel, 1);
    EXPECT_FLOAT_EQ(d.fruitDatas[1].posx, 0.1f);
    EXPECT_EQ(d.lastGameStartTime, SaveDateTime::FromCivil(2024, 3, 5, 17, 4, 9));
    EXPECT_EQ(d.pMGet_AD_HighLevelPMList, (std::vector<int>{6, 9}));
}

// Room for a full box is only room: no record is written before the game saves one, the snapshot saved keeps
// its text and pieces, and a full box saved later reads back whole.
TEST_F(UnfinishedGameTest, RoomForAFullBoxChangesNoSnapshot) {
    level().KeepRoomForPieces(64);
    EXPECT_FALSE(store().HasKey(PlayerSave_LevelManager::kKey));
    EXPECT_FALSE(level().HasUnfinishedGame());

    SaveSnapshot();
    const std::string saved = Stored();
    level().KeepRoomForPieces(64);
    EXPECT_EQ(Stored(), saved);
    EXPECT_EQ(level().data().fruitDatas.size(), 2u);

    std::vector<FruitData> full;
    // Levels run through 1 to 11 and begin again: piece 63 gets 1 + 63 % 11 = 1 + 8 = 9. The tiny
    // negative positions need a sign and many digits, which makes this record far longer than the
    // two-piece one.
    for (int i = 0; i < 64; ++i) full.push_back({1 + i % 11, -1.2345678e-5f * static_cast<float>(i), 321.75f});
    level().SaveChallengeLevelData(99999, 3, 2, full, SaveDateTime::FromCivil(2024, 3, 5), 7, nullptr, 2);
    Restart();
    ASSERT_EQ(level().data().fruitDatas.size(), 64u);
    EXPECT_EQ(level().data().fruitDatas[63].fruitLevel, 1 + 63 % 11);
    EXPECT_FLOAT_EQ(level().data().fruitDatas[63].posx, -1.2345678e-5f * 63);
}

TEST_F(UnfinishedGameTest, AFreshInstallHasNoUnfinishedGame) {
    EXPECT_FALSE(level().HasUnfinishedGame());
    // Saving untouched data writes every field with its default: both levels are 1, not 0, and the
    // unset time is the first day of year 1.
    level().Save();
    EXPECT_EQ(Stored(), R"({"lastScore":0,"nowPlumoraLevel":1,"nextPlumoraLevel":1,"fruitDatas":[],)"
                        R"("lastGameStartTime":"01/01/0001 00:00:00","lastGameMergeCount":0,"lastGameStarCount":0,)"
                        R"("pMGet_AD_HighLevelPMList":[]})");
}

TEST_F(UnfinishedGameTest, CleaningForgetsThePiecesButKeepsTheLevelsAndCounts) {
    SaveSnapshot();
    level().CleanChallengeLevelData();
    Restart();
    const PlayerSave_LevelData& d = level().data();
    EXPECT_FALSE(level().HasUnfinishedGame());
    EXPECT_EQ(d.lastScore, 0);
    EXPECT_TRUE(d.pMGet_AD_HighLevelPMList.empty());
    EXPECT_EQ(d.nowPlumoraLevel, 3);
    EXPECT_EQ(d.nextPlumoraLevel, 2);
    EXPECT_EQ(d.lastGameMergeCount, 7);
    EXPECT_EQ(d.lastGameStarCount, 2);
    EXPECT_EQ(d.lastGameStartTime, SaveDateTime::FromCivil(2024, 3, 5, 17, 4, 9));
}

TEST_F(UnfinishedGameTest, ASnapshotWithoutPiecesIsNoUnfinishedGameAndWithoutASetGrantsNothing) {
    SaveSnapshot();
    // The null set must clear the 6 and 9 left by the first snapshot, and the score of 40 must
    // survive although there are no pieces.
    level().SaveChallengeLevelData(40, 2, 5, {}, SaveDateTime::FromCivil(2024, 3, 6), 1, nullptr, 0);
    Restart();
    EXPECT_FALSE(level().HasUnfinishedGame());
    EXPECT_EQ(level().data().lastScore, 40);
    EXPECT_TRUE(level().data().pMGet_AD_HighLevelPMList.empty()) << "the earlier levels are replaced";
}

}  // namespace
