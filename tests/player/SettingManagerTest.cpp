/*
 * Checks that the one setting defaults to off, is written to the store as soon as it is set, and
 * is read back after a restart.
 */
#include <gtest/gtest.h>

#include "PlayerTestSupport.h"
#include "player/PlayerSave_SettingManager.h"
#include "player/SaveStore.h"

namespace {

class SettingManagerTest : public playertest::PlayerTest {
protected:
    PlayerSave_SettingManager& settings() { return *PlayerSave_SettingManager::Instance(); }
};

TEST_F(SettingManagerTest, FollowHandIsOffUntilSetAndEachSetSurvivesARestart) {
    EXPECT_FALSE(settings().isClouldFollowHand());
    EXPECT_FALSE(SaveStore::HasKey("settingInfo"));  // reading writes nothing

    settings().isClouldFollowHand(true);
    EXPECT_EQ(SaveStore::ReadText("settingInfo"), R"({"isClouldFollowHand":true})");
    Restart();
    EXPECT_TRUE(settings().isClouldFollowHand());

    // Switching off stores an explicit false. The default is false too, so the stored text is what
    // proves the write.
    settings().isClouldFollowHand(false);
    Restart();
    EXPECT_FALSE(settings().isClouldFollowHand());
    EXPECT_EQ(SaveStore::ReadText("settingInfo"), R"({"isClouldFollowHand":false})");
}

}  // namespace
