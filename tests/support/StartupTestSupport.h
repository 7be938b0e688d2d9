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
#include "engine/audio/SilentAudio.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/platform/Language.h"
#include "engine/platform/services/ScriptedAds.h"
#include "engine/platform/services/ScriptedAnalytics.h"
#include "engine/platform/services/ScriptedRemoteConfig.h"
#include "engine/testing/Headless.h"
#include "support/GameTest.h"
#include "support/Taps.h"

namespace eng {
class Button;
class Node;
}  // namespace eng

namespace startuptest {

// One launch of the game in this process, through the executable's own wiring (GameWiring): the options of
// a headless run with the test's folder as the data folder, the process prepared from them, a headless
// renderer, and the first scene built as main builds it. What the test supplies instead of the world: the
// scripted doubles of the outside services, a silent audio output, the seed, the language, frames of game
// time and the table texts it edits. Badge counters and the log are recorded. Nothing reaches a network.
// The debug panel (the debug switch's) hidden while a picture is taken, and shown again after: pictures show
// what a player sees.
class DebugPanelHidden {
public:
    DebugPanelHidden();
    ~DebugPanelHidden();
    DebugPanelHidden(const DebugPanelHidden&) = delete;
    DebugPanelHidden& operator=(const DebugPanelHidden&) = delete;

private:
    bool wasShown_ = false;
};

class StartupTest : public testsupport::GameTest {
protected:
    StartupTest();
    ~StartupTest() override;

    // The first scene (loading canvas and start-up object), not yet run.
    AppInit* Build(bool isDebug = false);
    // Runs frames until the start-up finished or failed, at most maxFrames; the frames run.
    int RunStartup(int maxFrames = 600);
    // The game quit and started again as a new process would: the scene and its managers gone, what the
    // process kept forgotten, the process prepared again from the same options (the store reopened from
    // its file, the same ranking service) with the next seed (or `seed`), fresh doubles.
    void Restart(std::optional<unsigned> seed = std::nullopt);
    // The screen's pixels from the next Restart on, as --size gives them.
    void SetScreenSize(int width, int height);
    void Frames(int n = 1) { eng::testing::Frames(n); }
    // A player's tap on a button (see testsupport::Tap).
    bool Tap(eng::Button* button) { return testsupport::Tap(button); }
    bool Tap(eng::Node* node) { return testsupport::Tap(node); }
    bool Tap(std::string_view name, eng::Node* root = nullptr) { return testsupport::Tap(name, root); }
    // A first start at home queues the day's currency and check-in windows: each closed as it comes (at most
    // 5 s); false when one never came.
    bool CloseDayPopups();
    // A named player's start with the guide done, on to home: the day's popups are closed with the back key
    // as they come. The test fails unless home ends on top.
    void StartNamedAtHome();
    // The back key pressed and let go, a frame each.
    void Back();
    // The screen as a PNG named `name` in $PLUMORA_SCREENSHOT_DIR (else the test's folder); its path.
    std::string Snapshot(const std::string& name);

    // Names of the steps reported so far, in order.
    std::vector<std::string> StepNames() const;
    int CountSent(std::string_view event) const { return static_cast<int>(analytics->Named(event).size()); }

    // Replaces one generated table file's text for the next start-up.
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
    eng::ScriptedRemoteConfig* remote = nullptr;
    std::vector<Step> steps;
    // Called after each reported step (tests look at the world there).
    std::function<void(int, const std::string&)> onStep;

    // The first launch's seed; each launch takes the next one, as two real launches never share one.
    static constexpr unsigned kFirstSeed = 1;

private:
    struct Process;  // the command line of the launches (data folder, seed, language) and the renderer

    void Launch();
    void Quit();
    void InstallDoubles();
    void ForgetProcessState();

    std::unique_ptr<Process> process_;
    std::optional<eng::Language> previousLanguage_;
    std::string previousHost_;
    eng::Subscription stepSubscription_;
    std::vector<std::pair<std::string, std::string>> tableOverrides_;
};

}  // namespace startuptest
