#pragma once
#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "engine/task/Routine.h"

// A routine that can be started, paused, resumed and stopped, with a finished event. It runs on
// DelayActionController's node, one inner step at a time, waiting for whatever each step yields.
// Copies share one routine. Stop ends it at the wrapper's next step (onFinished still runs); a stopped
// routine cannot be resumed: Start again continues the already advanced inner routine.
class RoutineInfo {
public:
    using FinishedDelegate = std::function<void()>;

    explicit RoutineInfo(eng::Routine routine);

    // The engine's handle of the wrapper; empty when already running (nothing changes then).
    eng::RoutineHandle Start();
    void Pause();
    void Unpause();
    void Stop();

    bool isRunning() const { return state_->running; }
    bool isPaused() const { return state_->paused; }
    eng::Event<>& onFinished() { return state_->onFinished; }

private:
    struct State {
        eng::Routine routine;
        bool running = false;
        bool paused = false;
        eng::Event<> onFinished;
    };
    static eng::Routine Wrapper(std::shared_ptr<State> state);

    std::shared_ptr<State> state_;
};
