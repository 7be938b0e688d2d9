#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/AssetRegistry.h"
#include "engine/assets/SettingsAsset.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/net/NetworkReachability.h"
#include "engine/platform/Language.h"
#include "engine/platform/services/ScriptedAnalytics.h"
#include "engine/task/MainThread.h"
#include "engine/testing/Headless.h"
#include "support/GameTest.h"

namespace playertest {

// The UTC moment of a calendar reading.
eng::Clock::TimePoint Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// Loads the configuration tables (when another fixture loaded others): the authored ones, with small fixtures in place
// of the skin, pack, avatar, skin-level, migration, shop pack, check-in and game configuration tables (see
// PlayerTestSupport.cpp).
void LoadFixtureTables();

// Everything a player-data test needs: the game test's store and log, a fresh scene, a fake HTTP client
// (nothing reaches a network), the clock pinned (UTC+2 local zone), an English device and the scripted
// doubles of the outside services, the analytics one started (the events the player data sends arrive
// there).
class PlayerTest : public testsupport::GameTest {
protected:
    PlayerTest();
    ~PlayerTest() override;

    // Quits and starts again: scene and managers gone, store closed and reopened from its file.
    void Restart();
    void SetNow(eng::Clock::TimePoint utc) { eng::Clock::SetOverride(utc); }

    // A designer settings asset in place of the shipped one, loaded as the start-up loads them; the shipped
    // assets are loaded again when the test ends.
    template <class T>
    void UseSettings(const char* path, T value) {
        eng::AssetRegistry::Main().Register(path, std::make_shared<eng::SettingsAsset<T>>(T::kName, std::move(value)));
        replacedSettings_.push_back(path);
        LoadSettings();
    }

    // Analytics events of that name the service received; the last one, or none.
    int CountEvents(std::string_view name) const { return static_cast<int>(analytics->Named(name).size()); }
    std::optional<eng::ScriptedAnalytics::Logged> LastEvent(std::string_view name) const;

    std::unique_ptr<eng::testing::HeadlessScene> scene;
    std::shared_ptr<eng::FakeHttpClient> http = std::make_shared<eng::FakeHttpClient>();
    eng::ScriptedAnalytics* analytics = nullptr;

private:
    void StartServices();
    void LoadSettings();

    std::vector<std::string> replacedSettings_;
    std::shared_ptr<eng::IHttpClient> previousHttp_;
    std::string previousHost_;
    std::optional<eng::Language> previousLanguage_;
};

}  // namespace playertest
