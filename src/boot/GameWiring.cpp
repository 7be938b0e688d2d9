/*
 * Takes parsed options to a built scene, and closes everything down again after the run.
 * PrepareProcess sets the process-wide state first, CreateRenderer makes the surface and starts
 * the sound, and BuildScene joins scene and renderer and hands back the start-up object for the
 * frame loop. ReleaseScene and then ShutdownProcess take this down in the opposite order. The
 * class holds no state of its own: the steps meet in process-wide engine objects such as the
 * current scene, the audio engine and the preference store, so their order matters.
 */
#include "boot/GameWiring.h"

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include <unistd.h>

#include "boot/AppTemplates.h"
#include "boot/Boot.h"
#include "boot/Options.h"
#include "engine/audio/AudioEngine.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Device.h"
#include "engine/platform/Paths.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/CoreSystems.h"
#include "engine/scene/Scene.h"
#include "services/ServicesDebug.h"
#include "ui/DemoScene.h"
#include "ui/UIDebugCommands.h"
#include "ui/UIManager.h"

namespace {

namespace fs = std::filesystem;

// Makes the data folder; why it cannot be used, empty when it can.
std::string DataDirProblem(const std::string& dir) {
    // The error_code overloads report a failure as a value instead of throwing. A folder that
    // already exists is no error.
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return ec.message();
    if (!fs::is_directory(dir, ec)) return ec ? ec.message() : "not a folder";
    // An existing folder may still be read-only, which creating it does not reveal.
    if (access(dir.c_str(), W_OK) != 0) return "cannot be written";
    return {};
}

// The handler returns true for a command it took and false for one it does not know.
void InstallDebugCommands() {
    UIDebugCommands::Install();
    // "ui:ad PLACEMENT" asks for a rewarded video as an offering window does; "ui:adfill on|off" switches fill.
    UIDebugCommands::extraCommands = [](std::string_view command, const std::string& argument) {
        if (command == "ad") {
            ServicesDebug::RequestRewardedVideo(argument.empty() ? "DebugVideo" : argument, [](bool earned) {
                eng::Log::Info(earned ? "debug video: reward" : "debug video: no reward");
            });
            return true;
        }
        // Only the exact word "off" switches fill off; any other argument, or none, switches it
        // on.
        if (command == "adfill") return ServicesDebug::SetAdFill(argument != "off");
        return false;
    };
}

}  // namespace

bool GameWiring::PrepareProcess(Options& options) {
    if (options.language) eng::Device::SetLanguageOverride(*options.language);
    if (!options.dataDir.empty()) eng::Paths::SetDataDir(options.dataDir);
    // Checked before the store is opened, and after the override above, so that it tests the
    // folder the run will really use.
    if (std::string problem = DataDirProblem(eng::Paths::DataDir()); !problem.empty()) {
        std::fprintf(stderr, "plumora: cannot use the data folder \"%s\": %s\n", eng::Paths::DataDir().c_str(),
                     problem.c_str());
        return false;
    }
    try {
        // Preferences and saves live in the data folder; the store is open before any game code runs.
        eng::PrefStore::SetCurrent(eng::PrefStore::Open(fs::path(eng::Paths::DataDir()) / "prefs.db"));
        // The services get the resolved folder, since the option itself is empty when the player's
        // own folder is used.
        options.services.dataDir = eng::Paths::DataDir();
        options.services.Apply();
        options.rankService.Apply();
        // The room service can refuse its options, which ends the preparation; no message is
        // printed here for that case.
        if (!options.roomService.Apply()) return false;
    } catch (const fs::filesystem_error& e) {
        std::fprintf(stderr, "plumora: cannot use the data folder \"%s\": %s\n", eng::Paths::DataDir().c_str(),
                     e.what());
        return false;
    }
    // The assignments inside the calls below keep the value for the log line. A drawn seed is also
    // written back to the options, so later readers find the seed in use either way.
    unsigned seed = 0;
    if (options.seed) {
        eng::Random::SeedEverySource(seed = *options.seed);
    } else {
        eng::Random::Seed(seed = static_cast<unsigned>(std::random_device{}()));
        options.seed = seed;
    }
    eng::Log::Info("plumora: seed " + std::to_string(seed) + ", language " + eng::Device::LanguageName());
    Boot::InstallLinks();
    AppTemplates::Register();
    return true;
}

// The two modes treat a partial size differently. With 800 and 0 the off-screen surface becomes
// 800x1920, while a window ignores the pair and keeps its own default size.
std::unique_ptr<eng::Renderer> GameWiring::CreateRenderer(bool headless, int width, int height) {
    eng::RendererOptions window;
    if (width > 0 && height > 0) window.width = width, window.height = height;
    std::unique_ptr<eng::Renderer> renderer =
        headless ? eng::Renderer::CreateHeadless(width > 0 ? width : 1080, height > 0 ? height : 1920)
                 : eng::Renderer::Create(window);
    if (!renderer) {
        std::fprintf(stderr, "plumora: no renderer%s\n", headless ? "" : " (try --headless)");
        return nullptr;
    }
    const std::string clips = eng::Paths::GeneratedAssetsDir() + "/Sounds";
    // A headless run creates no mixer and loads the clips into the engine that is already there.
    if (headless)
        eng::AudioEngine::Get().LoadClipsFrom(clips);
    else
        eng::AudioEngine::InstallInBackground([] { return eng::AudioEngine::CreateMixer(); }, clips);
    return renderer;
}

eng::Handle<AppInit> GameWiring::BuildScene(eng::Scene& scene, eng::Renderer& renderer, const SceneSetup& setup) {
    // The scene must be current before anything is built, because the builders below are not
    // handed a scene.
    eng::Scene::SetCurrent(&scene);
    eng::InstallCoreSystems(scene);
    auto& renderSystem = scene.GetSystem<eng::RenderSystem>();
    renderSystem.SetRenderer(&renderer);
    // Off-screen nobody looks at a frame unless a picture of it is asked for.
    renderSystem.SetDrawOnDemand(setup.headless);
    renderSystem.SetFrameRateLog(setup.debug && !setup.headless);

    // Stays null in the demo; the frame loop tests for that.
    eng::Handle<AppInit> startup;
    if (setup.demo) {
        // The window manager's UI root comes first, so the demo's own canvas is not taken for it.
        UIManager::Instance();
        DemoScene::Build();
        eng::AudioEngine::Get().PlayMusic("BGM_Main", 0.7f, true, 1.5f);
    } else {
        startup = eng::Handle<AppInit>(AppInit::BuildFirstScene(setup.debug, 60, !setup.headless));
    }
    InstallDebugCommands();
    // The provider below keeps a reference to this system, which belongs to the scene, so
    // ReleaseScene has to clear it before the scene goes away.
    auto& canvas = scene.GetSystem<eng::CanvasSystem>();
    renderSystem.SetDrawListProvider([&canvas](eng::DrawList& list) {
        // Second cameras first: the frame shows their textures as they are now.
        canvas.RenderCameras();
        canvas.BuildDrawList(list);
    });
    return startup;
}

void GameWiring::ReleaseScene(eng::Scene& scene) {
    auto& renderSystem = scene.GetSystem<eng::RenderSystem>();
    renderSystem.SetDrawListProvider({});
    renderSystem.SetRenderer(nullptr);
    // Another scene may have become current meanwhile; that one is left in place.
    if (eng::Scene::CurrentOrNull() == &scene) eng::Scene::SetCurrent(nullptr);
}

void GameWiring::ShutdownProcess() {
    // The music is stopped while the engine that plays it is still installed.
    eng::AudioEngine::Get().StopMusic(0);
    eng::AudioEngine::Install(nullptr);
    eng::PrefStore::SetCurrent(nullptr);
}
