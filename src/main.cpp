// plumora: the game's executable. Windowed by default; --headless runs the same frames off-screen.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "boot/AppInit.h"
#include "boot/AppTemplates.h"
#include "boot/Boot.h"
#include "ui/DemoScene.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/platform/InputScript.h"
#include "engine/platform/Paths.h"
#include "engine/platform/ProcessRestart.h"
#include "home/Pane_GM.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/DrawList.h"
#include "engine/render/EventPump.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/CoreSystems.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "ranking/RankServiceOptions.h"
#include "services/ServicesCli.h"
#include "services/ServicesOptions.h"
#include "services/ServicesDebug.h"
#include "ui/NoticeHelper.h"
#include "ui/UIDebugCommands.h"
#include "ui/UIManager.h"
#include "ui/templates/UITemplates.h"

namespace {
// Set by SIGTERM and SIGINT: the frame loop ends as a window close does, so the game is saved.
volatile std::sig_atomic_t stopRequested = 0;
extern "C" void RequestStop(int) { stopRequested = 1; }

namespace fs = std::filesystem;

// Why a picture cannot be written to `path` (its folder missing, not writable, or the path a folder);
// empty when it can.
std::string PictureProblem(const std::string& path) {
    std::error_code ec;
    const fs::path file(path);
    if (fs::is_directory(file, ec) || !file.has_filename()) return "is a folder";
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    if (!fs::is_directory(folder, ec)) return "has no folder " + folder.string();
    if (access(folder.c_str(), W_OK) != 0) return "is in a folder that cannot be written";
    return {};
}

// Makes the data folder; why it cannot be used, empty when it can.
std::string DataDirProblem(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return ec.message();
    if (!fs::is_directory(dir, ec)) return ec ? ec.message() : "not a folder";
    if (access(dir.c_str(), W_OK) != 0) return "cannot be written";
    return {};
}

// The checks of the command line and the script that a run cannot start without; prints and returns false.
bool CheckRunOptions(const std::string& screenshot, const std::optional<eng::InputScript>& script) {
    std::vector<std::string> pictures;
    if (!screenshot.empty()) pictures.push_back(screenshot);
    if (script)
        for (const auto& step : script->Steps())
            if (step.kind == eng::InputScript::Step::Kind::Screenshot) pictures.push_back(step.text);
    for (const std::string& picture : pictures) {
        if (std::string problem = PictureProblem(picture); !problem.empty()) {
            std::fprintf(stderr, "plumora: cannot write the screenshot \"%s\": it %s\n", picture.c_str(),
                         problem.c_str());
            return false;
        }
    }
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    eng::ProcessRestart::SetCommandLine(argc, argv);
#ifndef NDEBUG
    Pane_GM::restartApp = [] { eng::ProcessRestart::Restart(); };
#endif
    std::setlocale(LC_ALL, "C");  // numbers and texts never depend on the player's locale

    CLI::App app{"Plumora: drop round pieces into the box; two touching pieces of one level merge into the next."};
    bool headless = false;
    int frames = 0;
    std::string screenshot, dataDir, languageName, scriptPath;
    unsigned seed = 0;
    bool seedGiven = false;
    app.add_flag("--headless", headless,
                 "run without a window or sound, with fixed 1/60 s frames, as fast as possible");
    app.add_option("--frames", frames,
                   "stop after N frames (default: until the window closes; headless: until the script ends, else 1)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--screenshot", screenshot, "write a PNG of the last frame to FILE.png");
    app.add_option("--data-dir", dataDir, "keep preferences and saves in DIR instead of ~/.local/share/plumora");
    app.add_option("--language", languageName,
                   "device language: an English name (French, ChineseTraditional), a table name (c_french, c_chs, "
                   "c_cht) or a locale (fr_FR)");
    auto* seedOpt = app.add_option("--seed", seed, "seed for everything random");
    app.add_option("--script", scriptPath,
                   "timed taps, drags and keys in canvas units, e.g. \"0.5 tap 540 960\" (format in README.md)");
    bool debug = false, demo = false;
    app.add_flag("--debug", debug, "start with the debug switch on: log output and the debug panel");
    app.add_flag("--demo", demo, "show the UI toolkit's demo screen instead of the game");
    ServicesOptions services;
    AddServicesOptions(app, services);
    RankServiceOptions rankService;
    rankService.AddTo(app);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help answers 0; every other mistake on the command line is exit code 2, as for bad values below.
        return app.exit(e) == 0 ? 0 : 2;
    }
    seedGiven = seedOpt->count() > 0;
    if (app.count("--data-dir") > 0 && dataDir.empty()) {
        std::fprintf(stderr, "plumora: --data-dir needs a folder (an empty value would use the real data folder)\n");
        return 2;
    }

    if (!languageName.empty()) {
        auto language = eng::ParseLanguage(languageName);
        if (!language) {
            std::fprintf(stderr, "plumora: unknown language \"%s\"\n", languageName.c_str());
            return 2;
        }
        eng::Device::SetLanguageOverride(*language);
    }
    std::optional<eng::InputScript> script;
    if (!scriptPath.empty()) {
        std::string error;
        script = eng::InputScript::Load(scriptPath, &error);
        if (!script) {
            std::fprintf(stderr, "plumora: %s\n", error.c_str());
            return 2;
        }
    }
    if (!CheckRunOptions(screenshot, script)) return 2;
    if (!dataDir.empty()) eng::Paths::SetDataDir(dataDir);
    if (std::string problem = DataDirProblem(eng::Paths::DataDir()); !problem.empty()) {
        std::fprintf(stderr, "plumora: cannot use the data folder \"%s\": %s\n", eng::Paths::DataDir().c_str(),
                     problem.c_str());
        return 2;
    }
    try {
        // Preferences and saves live in the data folder; the store is open before any game code runs.
        eng::PrefStore::SetCurrent(eng::PrefStore::Open(fs::path(eng::Paths::DataDir()) / "prefs.db"));
        services.dataDir = eng::Paths::DataDir();
        services.Apply();
        rankService.Apply();
    } catch (const fs::filesystem_error& e) {
        std::fprintf(stderr, "plumora: cannot use the data folder \"%s\": %s\n", eng::Paths::DataDir().c_str(),
                     e.what());
        return 2;
    }
    if (seedGiven)
        eng::Random::SeedEverySource(seed);
    else
        eng::Random::Seed(seed = static_cast<unsigned>(std::random_device{}()));
    eng::Log::Info("plumora: seed " + std::to_string(seed) + ", language " + eng::Device::LanguageName());

    std::unique_ptr<eng::Renderer> renderer;
    if (headless) {
        renderer = eng::Renderer::CreateHeadless(1080, 1920);
    } else {
        eng::RendererOptions options;
        renderer = eng::Renderer::Create(options);
    }
    if (!renderer) {
        std::fprintf(stderr, "plumora: no renderer%s\n", headless ? "" : " (try --headless)");
        return 1;
    }
    if (!headless) {
        if (auto mixer = eng::AudioEngine::CreateMixer()) eng::AudioEngine::Install(std::move(mixer));
    }
    eng::AudioEngine& audio = eng::AudioEngine::Get();
    std::string assets = eng::Paths::GeneratedAssetsDir();
    audio.LoadClipsFrom(assets + "/Sounds");

    int exitCode = 0;
    eng::Handle<AppInit> startup;
    {
        eng::Scene scene;
        eng::Scene::SetCurrent(&scene);
        eng::InstallCoreSystems(scene);
        auto& renderSystem = scene.GetSystem<eng::RenderSystem>();
        renderSystem.SetRenderer(renderer.get());
        // Off-screen nobody looks at a frame unless a picture of it is asked for.
        renderSystem.SetDrawOnDemand(headless);
        renderSystem.SetFrameRateLog(debug && !headless);

        if (demo) {
            // The window manager's UI root comes first, so the demo's own canvas is not taken for it.
            Boot::InstallLinks();
            ui::RegisterUITemplates();
            UIManager::Instance();
            DemoScene::Build();
            audio.PlayMusic("BGM_Main", 0.7f, true, 1.5f);
        } else {
            AppTemplates::Register();
            startup = eng::Handle<AppInit>(AppInit::BuildFirstScene(debug));
        }
        UIDebugCommands::Install();
        // "ui:ad PLACEMENT" asks for a rewarded video as an offering window does; "ui:adfill on|off" switches fill.
        ServicesDebug::showAdNotReady = [] { NoticeHelper::ShowAdNotReady(); };
        UIDebugCommands::extraCommands = [](std::string_view command, const std::string& argument) {
            if (command == "ad") {
                ServicesDebug::RequestRewardedVideo(argument.empty() ? "DebugVideo" : argument, [](bool earned) {
                    eng::Log::Info(earned ? "debug video: reward" : "debug video: no reward");
                });
                return true;
            }
            if (command == "adfill") return ServicesDebug::SetAdFill(argument != "off");
            return false;
        };
        auto& canvas = scene.GetSystem<eng::CanvasSystem>();
        renderSystem.SetDrawListProvider([&canvas](eng::DrawList& list) {
            canvas.RenderCameras();
            canvas.BuildDrawList(list);
        });

        eng::EventPump pump(renderer.get());
        bool quit = false;
        if (script) {
            script->onQuit = [&quit] { quit = true; };
            script->onScreenshot = [&renderSystem](const std::string& path) { renderSystem.RequestScreenshot(path); };
        }
        const float fixedStep = 1.0f / 60;
        if (headless && frames == 0)
            frames = script ? static_cast<int>(std::ceil((script->EndTime() + 0.5) / fixedStep)) + 1 : 1;

        // After the renderer, so these replace the window library's own handlers in both modes.
        std::signal(SIGTERM, RequestStop);
        std::signal(SIGINT, RequestStop);
        using Clock = std::chrono::steady_clock;
        auto last = Clock::now();
        for (int done = 0; !quit && !stopRequested && (frames == 0 || done < frames); ++done) {
            auto frameStart = Clock::now();
            if (!headless && !pump.Pump(scene)) break;
            if (script) script->Advance(scene.realtimeSinceStartup);
            float dt = fixedStep;
            if (!headless && done > 0) dt = std::chrono::duration<float>(frameStart - last).count();
            last = frameStart;
            if (!screenshot.empty() && (quit || (frames != 0 && done + 1 == frames))) renderSystem.DrawNextFrame();
            scene.Tick(dt);
            // Nobody is there to read the loading screen's stop: a headless run ends with it.
            if (headless && startup && startup->FailedStep() != 0) {
                std::fprintf(stderr, "plumora: start-up stopped at step %d: %s\n", startup->FailedStep(),
                             startup->FailedReason().c_str());
                exitCode = 1;
                break;
            }
            if (!headless && scene.targetFrameRate > 0) {
                auto due = frameStart + std::chrono::duration_cast<Clock::duration>(
                                            std::chrono::duration<double>(1.0 / scene.targetFrameRate));
                std::this_thread::sleep_until(due);
            }
        }
        if (!pump.Paused()) scene.SendApplicationPause(true);
        if (!screenshot.empty()) {
            // The last frame again, read back before anything else is drawn.
            renderer->Draw(renderSystem.LastFrameList());
            if (renderer->SaveScreenshot(screenshot)) {
                std::printf("plumora: screenshot %s\n", screenshot.c_str());
            } else {
                std::fprintf(stderr, "plumora: writing the screenshot \"%s\" failed\n", screenshot.c_str());
                exitCode = 1;
            }
        }
        // The run's own report, also when the game has switched its log off.
        if (demo)
            std::printf("plumora: %lld frames, %d button clicks\n", static_cast<long long>(scene.frameCount),
                        DemoScene::Clicks());
        else
            std::printf("plumora: %lld frames\n", static_cast<long long>(scene.frameCount));
        std::fflush(stdout);
        renderSystem.SetDrawListProvider({});
        renderSystem.SetRenderer(nullptr);
        eng::Scene::SetCurrent(nullptr);
    }
    audio.StopMusic(0);
    eng::AudioEngine::Install(nullptr);
    eng::PrefStore::SetCurrent(nullptr);
    return exitCode;
}
