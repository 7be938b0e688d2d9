#pragma once
#include <cstdint>

namespace eng {

// Frame clock of the current scene. Seconds; "game time" is scaled by timeScale, "real" is not.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();  // game time since the scene started
    static float unscaledTime();
    static double realtimeSinceStartup();  // real seconds, advances with the frames (fixed in headless runs)
    static float fixedDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static std::int64_t frameCount();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static bool inFixedStep();
};

}  // namespace eng
