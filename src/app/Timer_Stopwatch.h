#pragma once
#include <functional>

// A count-down ticked by its owner once per frame (game time). New: stopped with timer 0.
// After Restart with duration d, onFinish runs in the first Update that finds the remaining time at or
// below 0, i.e. the frame after d seconds were consumed; timer then reads minus one frame's time.
class Timer_Stopwatch {
public:
    explicit Timer_Stopwatch(float time) : time(time) {}

    float time;       // the duration in seconds
    float timer = 0;  // remaining; goes below 0 by up to one frame after finishing
    std::function<void()> onFinish;
    std::function<void()> onRestart;
    bool isRun = false;

    // Per-frame tick with the frame's game time.
    void Update();
    void Update(float deltaTime);
    void Restart();
    // Stops and clears the remaining time.
    void Reset();
    // Stops; the remaining time stays, so setting isRun again continues.
    void Stop() { isRun = false; }
};
