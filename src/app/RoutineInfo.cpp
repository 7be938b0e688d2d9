#include "app/RoutineInfo.h"

#include "app/DelayActionController.h"

RoutineInfo::RoutineInfo(eng::Routine routine) : state_(std::make_shared<State>()) {
    state_->routine = std::move(routine);
}

eng::RoutineHandle RoutineInfo::Start() {
    if (state_->running) return {};
    DelayActionController* host = DelayActionController::Instance();
    if (!host || !host->GetNode()->ActiveInHierarchy()) return {};
    state_->running = true;
    return host->StartRoutine(Wrapper(state_));
}

void RoutineInfo::Pause() { state_->paused = true; }
void RoutineInfo::Unpause() { state_->paused = false; }

void RoutineInfo::Stop() {
    state_->running = false;
    state_->paused = false;
}

eng::Routine RoutineInfo::Wrapper(std::shared_ptr<State> state) {
    while (state->running) {
        if (state->paused) {
            co_yield nullptr;
            continue;
        }
        bool more = false;
        try {
            more = state->routine.MoveNext();
        } catch (...) {
            // The engine logs the failure; the handle must not stay "running" for ever.
            state->running = false;
            throw;
        }
        if (!more) {
            state->running = false;
            break;
        }
        // Wait for what the inner step asked for, then take its next step.
        co_yield eng::YieldInstruction(state->routine.Current());
    }
    state->onFinished.Invoke();
}
