#pragma once
#include "boot/AppInit.h"
#include "engine/core/Handle.h"

namespace eng {
class Renderer;
class Scene;
}  // namespace eng
struct Options;

// The executable's frames: window events (windowed), the script, one tick, until the window closes, the
// frame count or the script ends, the start-up fails (headless) or SIGTERM / SIGINT arrive; then the
// application pause, the --screenshot picture and the run's report line ("plumora: N frames").
class RunLoop {
public:
    // The exit code: 0, or 1 when a headless start-up stopped or the picture could not be written.
    static int Run(eng::Scene& scene, eng::Renderer& renderer, Options& options, eng::Handle<AppInit> startup);
};
