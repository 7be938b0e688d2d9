/*
 * Plays levels 1 to 100 in a single running game, restarting it between levels, so that anything
 * one level leaves behind can show up in the next. A level waits for its banner, takes up to five
 * drops at spread positions and rests; then the dropper, the item pools, the listed props and the
 * log are checked. A level may be won or lost along the way, and from then on the drops and the
 * checks on dropper, items and props are skipped. Waits are counted in frames and limited, so a
 * stuck level fails instead of hanging.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/canvas/Button.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "home/HomeEntries.h"
#include "home/Panel_Welcome.h"
#include "level/Cloud_Level.h"
#include "level/LevelModeItemLoadHelper.h"
#include "level/MapPropItemBase.h"
#include "level/MapPropLoadHelper.h"
#include "level/PMLevelDataManager.h"
#include "level/Panel_LevelEnter.h"
#include "level/Panel_MainGame_Level.h"
#include "play/CloudController.h"
#include "player/GlobalDataManager.h"
#include "support/StartupTestSupport.h"
#include "ui/BaseWindow.h"
#include "ui/UIManager.h"

namespace {

constexpr int kLevels = 100;
constexpr int kDropsPerLevel = 5;

// Every shipped level played in one game: its banner, a few drops across the box, then a quiet second.
class LevelSmokeTest : public startuptest::StartupTest {
protected:
    ~LevelSmokeTest() override { HomeEntries::Clear(); }
    UIManager* ui() { return UIManager::Instance(); }
    Panel_MainGame_Level* Game() { return ui()->GetWindow<Panel_MainGame_Level>(false, false); }
    // Returns how many frames passed before `done` held, 0 if it held at once, or -1 if it did not
    // hold in time; callers therefore test for 0 or more. The condition is tried once more after
    // the last frame, so with a limit of 300 it may come true in frame 300 and still give 300.
    int FramesUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            Frames(1);
        }
        return done() ? limit : -1;
    }
    // `first` is the log size noted before a level, which keeps earlier messages out. The texts
    // themselves are returned so that a failed comparison prints them.
    std::vector<std::string> ErrorsSince(std::size_t first) const {
        std::vector<std::string> out;
        for (std::size_t i = first; i < logs.size(); ++i)
            if (logs[i].first >= eng::LogLevel::Error) out.push_back(logs[i].second);
        return out;
    }
    // An id appears once for each item still out, so two items of row 3 show as "3 3 ". Empty
    // handles in the list are passed over.
    static std::string OutItems() {
        std::string out;
        for (const auto& [id, pool] : LevelModeItemLoadHelper::Instance()->dic_Pool_LevelModeItems)
            for (const auto& h : pool->poplist)
                if (h) out += std::to_string(id) + " ";
        return out;
    }
    bool Ended() const { return GlobalDataManager::Instance()->isWin || GlobalDataManager::Instance()->islose; }
};

TEST_F(LevelSmokeTest, EveryLevelLoadsShowsItsBannerTakesDropsAndSettlesWithoutErrorsOrLeftovers) {
    store().SetString("UserName", "Tester");
    Build(false);
    RunStartup();
    ASSERT_TRUE(app->Finished());
    Frames(2);
    // The first game is opened by the player's route, from home through the entry window. Later
    // levels reuse that window and its dropper, which is why `game` and `cloud` are fetched once,
    // before the loop.
    ui()->GetWindow<Panel_Welcome>()->ClickBtn_Level();
    Frames(10);
    auto* enter = ui()->GetWindow<Panel_LevelEnter>(false, false);
    ASSERT_TRUE(enter && enter->IsShown());
    testsupport::WaitForTapGuard();
    enter->OnClickBtn_Start_Level();
    Frames(1);
    Panel_MainGame_Level* game = Game();
    ASSERT_TRUE(game && game->IsShown());
    Cloud_Level* cloud = game->cloud.Get();
    ASSERT_NE(cloud, nullptr);

    for (int level = 1; level <= kLevels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        // Noted before the restart, so that errors raised while the new level loads count against
        // it.
        const std::size_t firstLog = logs.size();
        GlobalDataManager::Instance()->curCheckPoint = level;
        // The current level is set before the restart so that the restart picks it up. The game
        // opened above serves for level 1.
        if (level > 1) game->RestartGame();
        EXPECT_FALSE(Logged(std::string("本地没有此关卡") + std::to_string(level))) << "the level file is missing";
        // A fatal failure in this loop ends the whole run, and the levels after it are not played.
        ASSERT_GE(FramesUntil([game] { return !game->TaskTipRunning(); }, 400), 0) << "the banner never finished";
        for (int drop = 0; drop < kDropsPerLevel && !Ended(); ++drop) {
            // Being ready is not enough: a piece must also be waiting for DropPM to release. The
            // end of the level stops the wait as well, since no further piece is needed then.
            ASSERT_GE(FramesUntil([&] { return Ended() || (cloud->isReady && cloud->_tempPlumora); }, 300), 0)
                << "the dropper is stuck after " << drop << " drops: ready " << cloud->isReady << ", waiting piece "
                << static_cast<bool>(cloud->_tempPlumora) << ", stopwatch "
                << (cloud->timer_Stopwatch_Cloud ? cloud->timer_Stopwatch_Cloud->isRun : false) << " "
                << (cloud->timer_Stopwatch_Cloud ? cloud->timer_Stopwatch_Cloud->timer : 0.0f);
            if (Ended()) break;
            eng::Node& dropper = game->cloudController->node();
            const eng::Vec3 at = dropper.GetLocalPosition();
            // Drop 0 goes to x -300, drop 1 to 200 and so on, so five drops use each spot once.
            // The modulo keeps the index inside the table should kDropsPerLevel grow. Height and
            // depth of the dropper are kept.
            constexpr float kSpread[] = {-300, 200, -100, 300, 0};
            dropper.SetLocalPosition({kSpread[drop % 5], at.y, at.z});
            Frames(1);
            cloud->DropPM();
            Frames(20);
        }
        // A quiet second and a half lets items finish and the pieces come to rest.
        Frames(90);
        // A level that has ended is not held to these checks, because its dropper need not refill
        // and its items may have been cut short.
        if (!Ended()) {
            EXPECT_GE(FramesUntil([&] { return cloud->isReady && cloud->_tempPlumora; }, 300), 0)
                << "the dropper never refilled";
            // Items run their own flights and sweeps; each must come back to its pool in the end.
            LevelModeItemLoadHelper* items = LevelModeItemLoadHelper::Instance();
            EXPECT_GE(FramesUntil([items] { return items->IsAllBeRecycle(); }, 600), 0)
                << "level items still out: " << OutItems();
            for (const auto& prop : MapPropLoadHelper::Instance()->outMapPropList) {
                // Fatal, because the next line reads the node through this handle.
                ASSERT_TRUE(prop) << "a prop listed as out is gone";
                EXPECT_TRUE(prop->node().ActiveInHierarchy()) << "a prop listed as out is hidden";
            }
        }
        // Runs for ended levels too. Comparing with an empty list makes a failure print the
        // messages.
        EXPECT_EQ(ErrorsSince(firstLog), std::vector<std::string>{});
    }
}

}  // namespace
