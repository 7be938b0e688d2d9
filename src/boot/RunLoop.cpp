#include "boot/RunLoop.h"

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <thread>

#include "boot/LiveControl.h"
#include "boot/Options.h"
#include "duel/PMRumoMgr.h"
#include "engine/net/HttpInFlight.h"
#include "engine/render/EventPump.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "ui/DemoScene.h"

namespace {
constexpr double kLoadingFrameRate = 60;  // frames per second the loading screen is drawn at, at most
// Set by SIGTERM and SIGINT: the frame loop ends as a window close does, so the game is saved.
volatile std::sig_atomic_t stopRequested = 0;
extern "C" void RequestStop(int) { stopRequested = 1; }

// The requests' own timeouts end every exchange well before this; it only keeps a broken transport from
// holding a run for ever.
constexpr std::chrono::seconds kReplyWaitBound{30};
// How often a wait for replies looks at a stop request.
constexpr std::chrono::milliseconds kReplyWaitSlice{100};

// A headless frame covers 1/60 s of game time in far less real time, so it starts only once every HTTP
// reply the game is owed is in the main thread's queue: a run then sees the same replies at the same frames
// however fast the other side answers. False once the bound has passed (said once); the run goes on
// without waiting from then on.
bool WaitForHttpReplies() {
    const auto giveUp = std::chrono::steady_clock::now() + kReplyWaitBound;
    while (!eng::HttpInFlight::WaitUntilNone(kReplyWaitSlice)) {
        if (stopRequested) return true;
        if (std::chrono::steady_clock::now() >= giveUp) {
            std::fprintf(stderr,
                         "plumora: %d HTTP exchange(s) still unanswered after %lld s; frames go on without them\n",
                         eng::HttpInFlight::Count(), static_cast<long long>(kReplyWaitBound.count()));
            return false;
        }
    }
    return true;
}
}  // namespace

int RunLoop::Run(eng::Scene& scene, eng::Renderer& renderer, Options& options, eng::Handle<AppInit> startup) {
    const bool headless = options.headless;
    std::optional<eng::InputScript>& script = options.script;
    auto& renderSystem = scene.GetSystem<eng::RenderSystem>();
    int exitCode = 0;

    std::unique_ptr<LiveControl> live;
    if (!options.control.empty()) {
        std::string error;
        live = LiveControl::Open(options.control, options.observe, error);
        if (!live) {
            std::fprintf(stderr, "plumora: %s\n", error.c_str());
            return 2;
        }
        if (!script) script.emplace();
    }

    eng::EventPump pump(&renderer);
    bool quit = false;
    if (script) {
        script->onQuit = [&quit] { quit = true; };
        script->onScreenshot = [&renderSystem](const std::string& path) { renderSystem.RequestScreenshot(path); };
    }
    const float fixedStep = 1.0f / 60;
    int frames = options.frames;
    // A driven run lasts until its driver quits.
    if (headless && frames == 0 && !options.untilInteractive && !live)
        frames = script ? static_cast<int>(std::ceil((script->EndTime() + 0.5) / fixedStep)) + 1 : 1;

    // After the renderer, so these replace the window library's own handlers in both modes.
    std::signal(SIGTERM, RequestStop);
    std::signal(SIGINT, RequestStop);
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    // A window's start-up runs its frames as fast as they come, drawing the loading screen at most at the
    // frame rate, instead of waiting for the frame clock between its steps.
    bool loading = !headless && startup && !startup->Finished();
    if (loading) {
        renderSystem.SetDrawOnDemand(true);
        // Waiting for the display's refresh at each of those frames would hold the start-up's steps back.
        renderer.HoldVsync(true);
    }
    Clock::time_point lastDrawn{};
    // A headless game in a room keeps time with its peer: the room's clock is real time, so its frames go
    // no faster than that while the room service is in use.
    // The earliest point (a default one: none) the running paced stretch lets the next frame start.
    Clock::time_point pacedUntil{};
    bool waitForReplies = headless;
    for (int done = 0; !quit && !stopRequested && (frames == 0 || done < frames); ++done) {
        // A paced stretch keeps the room's real clock, as a window does, so it does not stop for replies.
        if (waitForReplies && !PMRumoMgr::KeepsRealTime()) {
            waitForReplies = WaitForHttpReplies();
            if (stopRequested) break;
        }
        auto frameStart = Clock::now();
        if (!headless && !pump.Pump(scene)) break;
        if (live && !live->BeforeFrame(*script, scene)) break;
        if (script) script->Advance(scene.realtimeSinceStartup);
        float dt = fixedStep;
        if (!headless && done > 0) dt = std::chrono::duration<float>(frameStart - last).count();
        last = frameStart;
        if (!options.screenshot.empty() && (quit || (frames != 0 && done + 1 == frames))) renderSystem.DrawNextFrame();
        if (loading && frameStart - lastDrawn >= std::chrono::duration<double>(1.0 / kLoadingFrameRate)) {
            renderSystem.DrawNextFrame();
            lastDrawn = frameStart;
        }
        const std::int64_t drawnBefore = renderSystem.FramesDrawn();
        scene.Tick(dt);
        if (loading && (!startup || startup->Finished() || startup->FailedStep() != 0)) {
            loading = false;
            renderSystem.SetDrawOnDemand(false);
            // The first frame the player can play is shown at once.
            if (renderSystem.FramesDrawn() == drawnBefore) {
                renderer.Draw(renderSystem.LastFrameList());
                renderer.Present();
            }
            renderer.HoldVsync(false);
        }
        if (options.untilInteractive && startup && startup->Finished()) {
            std::printf("plumora: interactive after %lld frames\n", static_cast<long long>(scene.frameCount));
            std::fflush(stdout);
            return exitCode;
        }
        if (live) live->AfterFrame(scene);
        // Nobody is there to read the loading screen's stop: a headless run ends with it.
        if (headless && startup && startup->FailedStep() != 0) {
            std::fprintf(stderr, "plumora: start-up stopped at step %d: %s\n", startup->FailedStep(),
                         startup->FailedReason().c_str());
            exitCode = 1;
            break;
        }
        if (headless && PMRumoMgr::KeepsRealTime()) {
            const auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(fixedStep));
            const bool paced = pacedUntil != Clock::time_point{} && pacedUntil > frameStart - 10 * step;
            pacedUntil = paced ? pacedUntil + step : frameStart + step;
            std::this_thread::sleep_until(pacedUntil);
        } else {
            pacedUntil = {};
        }
        if (!headless && !loading && scene.targetFrameRate > 0) {
            auto due = frameStart + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(1.0 / scene.targetFrameRate));
            std::this_thread::sleep_until(due);
        }
    }
    if (!pump.Paused()) scene.SendApplicationPause(true);
    if (!options.screenshot.empty()) {
        // The last frame again, read back before anything else is drawn.
        renderer.Draw(renderSystem.LastFrameList());
        if (renderer.SaveScreenshot(options.screenshot)) {
            std::printf("plumora: screenshot %s\n", options.screenshot.c_str());
        } else {
            std::fprintf(stderr, "plumora: writing the screenshot \"%s\" failed\n", options.screenshot.c_str());
            exitCode = 1;
        }
    }
    // The run's own report, also when the game has switched its log off.
    if (options.demo)
        std::printf("plumora: %lld frames, %d button clicks\n", static_cast<long long>(scene.frameCount),
                    DemoScene::Clicks());
    else
        std::printf("plumora: %lld frames\n", static_cast<long long>(scene.frameCount));
    std::fflush(stdout);
    return exitCode;
}
