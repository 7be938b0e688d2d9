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
#include "engine/prefs/PrefStore.h"
#include "engine/task/MainThread.h"
#include "engine/testing/Headless.h"
#include "player/PlayerServiceHooks.h"
#include "support/TempDir.h"

namespace playertest {

// The UTC moment of a calendar reading.
eng::Clock::TimePoint Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// Loads the configuration tables once per process: the authored ones, with small fixtures in place of the
// skin, pack, avatar, skin-level, migration, shop pack, check-in and game configuration tables (see
// PlayerTestSupport.cpp).
void LoadFixtureTables();

// Everything a player-data test needs: a preference file in a temporary folder as the current store, a
// fresh scene, a fake HTTP client (nothing reaches a network), the clock pinned (UTC+2 local zone), the
// player's service hooks and the log recorded.
class PlayerTest : public ::testing::Test {
protected:
    PlayerTest();
    ~PlayerTest() override;

    // Quits and starts again: scene and managers gone, store closed and reopened from its file.
    void Restart();
    void SetNow(eng::Clock::TimePoint utc) { eng::Clock::SetOverride(utc); }
    eng::PrefStore& store() { return eng::PrefStore::Current(); }
    std::filesystem::path StoreFile() const { return dir / "prefs.db"; }

    int CountEvents(const std::string& sender) const;
    const PlayerServiceHooks::Params* LastEvent(const std::string& sender) const;
    bool Logged(const std::string& part) const;

    testsupport::TempDir dir;
    std::unique_ptr<eng::testing::HeadlessScene> scene;
    std::shared_ptr<eng::FakeHttpClient> http = std::make_shared<eng::FakeHttpClient>();
    std::vector<std::pair<std::string, PlayerServiceHooks::Params>> events;
    std::vector<std::pair<eng::LogLevel, std::string>> logs;

private:
    std::shared_ptr<eng::IHttpClient> previousHttp_;
    std::unique_ptr<eng::PrefStore> previousStore_;
    eng::Log::Sink previousSink_;
    std::string previousHost_;
};

}  // namespace playertest
