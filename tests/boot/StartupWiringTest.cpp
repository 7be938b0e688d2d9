#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "boot/AppInit.h"
#include "engine/canvas/TextShaper.h"
#include "engine/core/Hooks.h"
#include "engine/platform/services/ScriptedAnalytics.h"
#include "engine/platform/services/ScriptedRemoteConfig.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "support/StartupTestSupport.h"

namespace startuptest {
namespace {

class StartupWiringTest : public StartupTest {
protected:
    void Launch(bool named) {
        if (named) store().SetString("UserName", "Tester");
        Build(true);
        RunStartup();
        ASSERT_TRUE(app->Finished());
        Frames(2);
    }
};

// What the game calls through a seam between its folders is put there by the start-up, for a first launch
// (the classic game and the name window) as for a named player (home).
TEST_F(StartupWiringTest, TheStartupInstallsEveryRequiredHook) {
    for (bool named : {false, true}) {
        if (named) Restart();
        Launch(named);
        const std::vector<eng::HookInfo> hooks = eng::Hooks::All();
        auto registered = [&](const char* name) {
            return std::any_of(hooks.begin(), hooks.end(), [name](const eng::HookInfo& h) { return h.name == name; });
        };
        EXPECT_TRUE(registered("DuelHome::show") && registered("PlayerServiceHooks::sendEvent"))
            << "the registry sees the game's hooks";
        for (const eng::HookInfo& h : hooks)
            EXPECT_TRUE(!h.required || h.installed)
                << h.name << " is never installed by the start-up" << (named ? " (home)" : " (first launch)");
    }
}

// The windows made at start-up have their faces opened ahead once the game is up, not while it starts.
TEST_F(StartupWiringTest, FacesOfTheWindowsMadeAtStartupOpenAheadOnceItIsDone) {
    Build(true);
    std::size_t atLastStep = 0;
    auto steps = AppInit::onStep.Subscribe([&](int, const std::string&) {
        eng::TextShaper::FinishOpeningAhead();
        atLastStep = eng::TextShaper::FacesOpened();
    });
    RunStartup();
    ASSERT_TRUE(app->Finished());
    eng::TextShaper::FinishOpeningAhead();
    EXPECT_GT(eng::TextShaper::FacesOpened(), atLastStep) << "the faces asked for ahead were never opened";
}

// The duel entry opens when the remote comparison is at most the shipped room-service version (1).
TEST_F(StartupWiringTest, TheRemoteDuelSwitchComparesTheShippedRoomServiceVersion) {
    for (auto [compare, open] : {std::pair{"1", true}, std::pair{"2", false}}) {
        Restart();
        Launch(true);
        analytics->AnswerDependencies(eng::DependencyStatus::Available);
        Frames(3);
        remote->SetServerValue("pvp_version_compare", compare);
        ASSERT_TRUE(remote->CompleteDefaults());
        ASSERT_TRUE(remote->CompleteFetch());
        ASSERT_TRUE(remote->CompleteActivate());
        Frames(5);
        EXPECT_EQ(PlayerSave_PlayerDataManager::Instance()->isPVP(), open) << "compared with " << compare;
    }
}

}  // namespace
}  // namespace startuptest
