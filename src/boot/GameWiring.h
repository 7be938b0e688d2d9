#pragma once
#include <memory>

#include "boot/AppInit.h"
#include "engine/core/Handle.h"

namespace eng {
class Renderer;
class Scene;
}  // namespace eng
struct Options;

// Everything between the command line and the first frame, shared by the executable, the frame
// benchmark and the tests that start the real game.
class GameWiring {
public:
    // The process-wide settings of a run: the language, the data folder (made when missing) with the
    // preference store open in it, the outside services and the ranking service, the seed (a fresh one
    // when none is given, logged either way), the links between the game's folders (Boot) and the
    // templates. False, with the reason on stderr, when the data folder cannot be used.
    static bool PrepareProcess(Options& options);
    // The off-screen surface (1080x1920 unless a size is given) or the window; null, with the reason on
    // stderr, when there is none. A windowed run also gets its sound (the device opens in the background
    // and the first use of sound waits for it); both load the generated clips.
    static std::unique_ptr<eng::Renderer> CreateRenderer(bool headless, int width = 0, int height = 0);

    struct SceneSetup {
        bool headless = true;  // frames drawn only when a picture of them is asked for
        bool debug = false;    // the start-up's debug switch; a window also logs its frame rate
        bool demo = false;     // the UI toolkit's demo screen instead of the game
    };
    // Makes `scene` current with the engine's core systems, draws it with `renderer` and builds the first
    // scene: the start-up object with the game's steps (returned), or the demo (no start-up object). The
    // debug commands of scripted runs are installed in both.
    static eng::Handle<AppInit> BuildScene(eng::Scene& scene, eng::Renderer& renderer, const SceneSetup& setup);
    // The scene no longer drawn nor current.
    static void ReleaseScene(eng::Scene& scene);
    // After the last scene: the music stopped, the sound and the preference store closed.
    static void ShutdownProcess();
};
