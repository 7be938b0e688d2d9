/*
 * Checks two lists of recorded event keys, one lasting for the whole install and one emptied
 * daily. An add returns true for a key not yet in its list, and several checks compare the JSON in
 * the store as well. Restart stands for a new run of the game, so what still holds after it was
 * read back from the store.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayerTestSupport.h"
#include "player/PlayerSave_PMEventMgr.h"
#include "player/PlayerSave_ScoreManager.h"

namespace {

using playertest::Utc;
using List = std::vector<std::string>;

class EventKeysTest : public playertest::PlayerTest {
protected:
    PlayerSave_PMEventMgr& keys() { return *PlayerSave_PMEventMgr::Instance(); }
    std::string Stored() { return store().GetString(PlayerSave_PMEventMgr::kKey); }
};

TEST_F(EventKeysTest, AOncePerInstallKeyIsNewOnlyOnceAlsoAcrossARestart) {
    EXPECT_FALSE(keys().IsContainsPMEvent("F_EnterName_3"));
    EXPECT_TRUE(keys().AddPMEventSave("F_EnterName_3"));
    EXPECT_FALSE(keys().AddPMEventSave("F_EnterName_3"));
    EXPECT_TRUE(keys().IsContainsPMEvent("F_EnterName_3"));
    EXPECT_EQ(Stored(), R"({"pmeventsSave":["F_EnterName_3"],"pmeventsSaveDaily":[]})");

    Restart();
    EXPECT_TRUE(keys().IsContainsPMEvent("F_EnterName_3"));
    EXPECT_FALSE(keys().AddPMEventSave("F_EnterName_3"));
    EXPECT_TRUE(keys().AddPMEventSave("F_Share_8"));
    EXPECT_FALSE(keys().IsContainsPMEvent("s_other")) << "only recorded keys";
    EXPECT_EQ(keys().data().pmeventsSave, (List{"F_EnterName_3", "F_Share_8"}));
}

TEST_F(EventKeysTest, AKeyListedTwiceInTheStoredRecordCountsOnce) {
    // Planted before this test first calls keys(), so the manager loads it; the duplicates stay in
    // the list, yet adding either key returns false.
    store().SetString(PlayerSave_PMEventMgr::kKey, R"({"pmeventsSave":["a","a"],"pmeventsSaveDaily":["d","d"]})");
    EXPECT_FALSE(keys().AddPMEventSave("a"));
    EXPECT_FALSE(keys().AddPMEventSaveDaily("d"));
    EXPECT_TRUE(keys().AddPMEventSave("b"));
    EXPECT_EQ(keys().data().pmeventsSave, (List{"a", "a", "b"}));
}

TEST_F(EventKeysTest, ADailyKeyIsNewAgainAfterTheRunningClocksBoundary) {
    SetNow(Utc(2024, 3, 5, 10));
    // The event manager is made before the clock starts, so it already exists when the day
    // changes.
    keys();
    PlayerSave_ScoreManager::Instance()->InitRefreshAndSendAction();
    EXPECT_TRUE(keys().AddPMEventSaveDaily("s_user_daily_first_video_trigger"));
    EXPECT_FALSE(keys().AddPMEventSaveDaily("s_user_daily_first_video_trigger"));
    EXPECT_TRUE(keys().AddPMEventSave("F_EnterName_3"));

    Restart();
    keys();
    PlayerSave_ScoreManager::Instance()->InitRefreshAndSendAction();
    EXPECT_FALSE(keys().AddPMEventSaveDaily("s_user_daily_first_video_trigger")) << "still the same day";

    // The boundary lies between 10:00 and 15:00 UTC on one date, not at UTC midnight; the frame
    // lets the running clock notice it.
    SetNow(Utc(2024, 3, 5, 15));
    eng::testing::Frames(1);
    EXPECT_EQ(Stored(), R"({"pmeventsSave":["F_EnterName_3"],"pmeventsSaveDaily":[]})")
        << "the daily list is emptied and saved at the boundary, the other kept";
    EXPECT_TRUE(keys().AddPMEventSaveDaily("s_user_daily_first_video_trigger"));
    EXPECT_FALSE(keys().AddPMEventSave("F_EnterName_3"));
}

}  // namespace
