#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/net/NetworkReachability.h"
#include "engine/task/MainThread.h"
#include "engine/testing/Headless.h"
#include "player/PlayerServiceHooks.h"
#include "support/GameTest.h"

namespace playertest {

// The UTC moment of a calendar reading.
eng::Clock::TimePoint Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// Loads the configuration tables (when another fixture loaded others): the authored ones, with small fixtures in place
// of the skin, pack, avatar, skin-level, migration, shop pack, check-in and game configuration tables (see
// PlayerTestSupport.cpp).
void LoadFixtureTables();

// Everything a player-data test needs: the game test's store and log, a fresh scene, a fake HTTP client
// (nothing reaches a network), the clock pinned (UTC+2 local zone) and the player's service hooks.
class PlayerTest : public testsupport::GameTest {
protected:
    PlayerTest();
    ~PlayerTest() override;

    // Quits and starts again: scene and managers gone, store closed and reopened from its file.
    void Restart();
    void SetNow(eng::Clock::TimePoint utc) { eng::Clock::SetOverride(utc); }

    int CountEvents(const std::string& sender) const;
    const PlayerServiceHooks::Params* LastEvent(const std::string& sender) const;

    std::unique_ptr<eng::testing::HeadlessScene> scene;
    std::shared_ptr<eng::FakeHttpClient> http = std::make_shared<eng::FakeHttpClient>();
    std::vector<std::pair<std::string, PlayerServiceHooks::Params>> events;

private:
    std::shared_ptr<eng::IHttpClient> previousHttp_;
    std::string previousHost_;
};

}  // namespace playertest
