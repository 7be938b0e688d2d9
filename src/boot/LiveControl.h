#pragma once
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

namespace eng {
class InputScript;
class Scene;
}  // namespace eng

// The lockstep channel of `--control FILE --observe FILE`: a driving program (a player, a test) sends
// commands, the game runs the frames it is granted and then writes one observation line. Headless runs
// only, so the frames are the fixed 1/60 s ones and a run replays from its seed and the same commands.
// It feeds input and reports state; nothing the game does depends on it.
//
// Commands, one a line:
//   run N                            run N frames, then write an observation
//   observe                          write an observation now
//   tap|drag|down|move|up|key|text|screenshot|quit ...   a step of the --script format without its time,
//                                    fed before the next frame
// Observations, one JSON object a line, in canvas units (1080x1920, origin bottom-left, y up):
//   {"frame":N, "time":seconds, "windows":[shown window classes], "top":class,
//    "buttons":[{"window","name","x","y"}] (active, interactable), "gold", "stamina", "checkpoint",
//    "level":{...} while the level game is shown (see level/LevelObservation.h)}
// A control file that ends is the same as quit.
class LiveControl {
public:
    // Opens both files (the observation file is created or truncated); null with `error` set when one
    // cannot be opened.
    static std::unique_ptr<LiveControl> Open(const std::string& controlPath, const std::string& observePath,
                                             std::string& error);
    ~LiveControl();

    // Before each frame: reads commands until frames are granted, feeding their input steps into `script`
    // at the scene's current time. False once the driver has quit or hung up.
    bool BeforeFrame(eng::InputScript& script, const eng::Scene& scene);
    // After each frame: the observation once the granted frames are run.
    void AfterFrame(const eng::Scene& scene);

private:
    LiveControl() = default;
    void WriteObservation(const eng::Scene& scene);

    std::ifstream control_;
    std::FILE* observe_ = nullptr;
    long long framesLeft_ = 0;
    bool quit_ = false;
};
