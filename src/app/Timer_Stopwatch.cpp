/*
 * Counts a duration down tick by tick, with callbacks on restart and finish.
 */
#include "app/Timer_Stopwatch.h"

#include "engine/scene/Time.h"

void Timer_Stopwatch::Update() { Update(eng::Time::deltaTime()); }

void Timer_Stopwatch::Update(float deltaTime) {
    if (!isRun) return;
    if (timer <= 0) {
        // Cleared before the callback, so a Restart made inside onFinish keeps the timer running.
        isRun = false;
        timer = 0;
        // May Restart, which already loses this frame's time below.
        if (onFinish) onFinish();
    }
    timer -= deltaTime;
}

void Timer_Stopwatch::Restart() {
    isRun = true;
    timer = time;
    if (onRestart) onRestart();
}

void Timer_Stopwatch::Reset() {
    timer = 0;
    isRun = false;
}
