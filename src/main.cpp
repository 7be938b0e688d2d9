// plumora: the game's executable. Windowed by default; --headless runs the same frames off-screen.
#include <clocale>
#include <memory>

#include "boot/AppInit.h"
#include "boot/GameWiring.h"
#include "boot/Options.h"
#include "boot/RunLoop.h"
#include "engine/platform/ProcessRestart.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

int main(int argc, char** argv) {
    eng::ProcessRestart::SetCommandLine(argc, argv);
    std::setlocale(LC_ALL, "C");  // numbers and texts never depend on the player's locale
    int exitCode = 0;
    std::optional<Options> options = Options::Parse(argc, argv, exitCode);
    if (!options) return exitCode;
    if (!GameWiring::PrepareProcess(*options)) return 2;
    // Opening a window takes a while: the first screen's pictures decode meanwhile.
    if (!options->headless && !options->demo) AppInit::PrefetchFirstPictures();
    std::unique_ptr<eng::Renderer> renderer = GameWiring::CreateRenderer(options->headless, options->width, options->height);
    if (!renderer) return 1;
    {
        eng::Scene scene;
        eng::Handle<AppInit> startup = GameWiring::BuildScene(
            scene, *renderer, {.headless = options->headless, .debug = options->debug, .demo = options->demo});
        exitCode = RunLoop::Run(scene, *renderer, *options, startup);
        GameWiring::ReleaseScene(scene);
    }
    GameWiring::ShutdownProcess();
    return exitCode;
}
