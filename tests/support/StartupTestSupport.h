#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "boot/AppInit.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/platform/services/ScriptedAds.h"
#include "engine/platform/services/ScriptedAnalytics.h"
#include "engine/testing/Headless.h"
#include "support/GameTest.h"

namespace startuptest {

// One launch of the game in a headless scene: a preference file in a temporary folder, the scripted doubles
// of the outside services, a silent audio engine that knows the table's clip names, the built-in resources
// with those clips, the templates registered, badge counters and the log recorded. Nothing reaches a
// network.
class StartupTest : public testsupport::GameTest {
protected:
    StartupTest();
    ~StartupTest() override;

    // The first scene (loading canvas and start-up object), not yet run.
    AppInit* Build(bool isDebug = false);
    // Runs frames until the start-up finished or failed, at most maxFrames; the frames run.
    int RunStartup(int maxFrames = 600);
    // The scene and its managers gone; the store closed and reopened from its file.
    void Restart();
    void Frames(int n = 1) { eng::testing::Frames(n); }
    // The screen as a PNG named `name` in $PLUMORA_SCREENSHOT_DIR (else the test's folder); its path.
    std::string Snapshot(const std::string& name);

    // Names of the steps reported so far, in order.
    std::vector<std::string> StepNames() const;
    int CountSent(std::string_view event) const { return static_cast<int>(analytics->Named(event).size()); }

    // Replaces one generated table file's text for the next start-up (empty: every file as authored).
    void OverrideTable(std::string fileName, std::string text);

    struct Step {
        int number;
        std::string name;
    };

    std::unique_ptr<eng::testing::HeadlessScene> scene;
    AppInit* app = nullptr;
    eng::SilentAudio* audio = nullptr;
    eng::ScriptedAnalytics* analytics = nullptr;
    eng::ScriptedAds* ads = nullptr;
    std::vector<Step> steps;
    // Called after each reported step (tests look at the world there).
    std::function<void(int, const std::string&)> onStep;

    // Clip names the sound table and skin packs use, known to the silent audio and the resources.
    static const std::vector<std::string>& TableClips();

private:
    void InstallDoubles();
    void ForgetProcessState();
    void UseTableSource();

    std::string previousHost_;
    std::unique_ptr<eng::AssetRegistry> resources_;
    eng::Subscription stepSubscription_;
    std::vector<std::pair<std::string, std::string>> tableOverrides_;
};

}  // namespace startuptest
