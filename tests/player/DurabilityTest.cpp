#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "PlayerTestSupport.h"
#include "player/GlobalDataManager.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "player/PlayerSave_ScoreManager.h"

namespace {

class DurabilityTest : public playertest::PlayerTest {};

// A child process plays, tells the parent that its actions returned, and keeps running frames until the
// parent kills it without warning. Everything those actions saved must be there at the next start.
TEST_F(DurabilityTest, KillingTheProcessAfterAnActionThatSavedLosesNothing) {
    // The child opens the store itself: no database connection may cross the fork.
    scene.reset();
    eng::PrefStore::SetCurrent(nullptr);

    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        eng::PrefStore::SetCurrent(eng::PrefStore::Open(StoreFile()));
        eng::testing::HeadlessScene game;
        GlobalDataManager::Instance()->passCP(4);
        GlobalDataManager::Instance()->UserName("Kira");
        auto* player = PlayerSave_PlayerDataManager::Instance();
        player->gold(55);
        player->AddItem(2, 3);
        player->fruitsMergedNum(9);  // no save of its own ...
        player->stamina(3);          // ... until this one
        PlayerSave_ScoreManager::Instance()->AddScore(777);
        char done = 1;
        if (write(ready[1], &done, 1) != 1) _exit(2);
        for (;;) {
            eng::testing::Frames(1);
            player->fruitsMergedNum(player->fruitsMergedNum() + 1);  // unsaved work in flight
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    close(ready[1]);
    char done = 0;
    ASSERT_EQ(read(ready[0], &done, 1), 1);
    close(ready[0]);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    eng::PrefStore::SetCurrent(eng::PrefStore::Open(StoreFile()));
    scene = std::make_unique<eng::testing::HeadlessScene>();
    EXPECT_EQ(GlobalDataManager::Instance()->passCP(), 4);
    EXPECT_EQ(GlobalDataManager::Instance()->UserName(), "Kira");
    auto* player = PlayerSave_PlayerDataManager::Instance();
    EXPECT_EQ(player->gold(), 55);
    EXPECT_EQ(player->GetItemNum(2), 3);
    EXPECT_EQ(player->stamina(), 3);
    EXPECT_EQ(player->fruitsMergedNum(), 9u);
    EXPECT_EQ(player->GetSkinPack_Choose(cfg::SkinPackType::BG_PM), 1);
    EXPECT_EQ(PlayerSave_ScoreManager::Instance()->rankData_All_Personal(), std::vector<std::string>{"777"});
    EXPECT_FALSE(store().HasKey("playerSave_PlayerData.corrupt"));
}

}  // namespace
