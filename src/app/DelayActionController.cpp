/*
 * Wraps each action in a small routine that yields for the wanted time or number of frames and
 * then calls it. The routines take the action by value, so it lives in the routine's own frame
 * after the caller has returned. An empty action is dropped before a routine is made, since
 * calling it would throw.
 */
#include "app/DelayActionController.h"

#include <algorithm>

#include "app/RoutineInfo.h"

void DelayActionController::DelayDoAction(float delay, bool realtime, std::function<void()> action) {
    if (!action) return;
    StartRoutine(DelaySeconds(std::max(delay, 0.0f), realtime, std::move(action)));
}

void DelayActionController::DelayFrameDoAction(int frame, bool EndOfFrame, std::function<void()> action) {
    if (!action) return;
    if (frame <= 0) {
        action();
        return;
    }
    StartRoutine(DelayFrames(frame, EndOfFrame, std::move(action)));
}

std::shared_ptr<RoutineInfo> DelayActionController::CreateRoutine(eng::Routine routine) {
    if (!routine.Valid()) return nullptr;
    return std::make_shared<RoutineInfo>(std::move(routine));
}

eng::Routine DelayActionController::DelaySeconds(float delay, bool realtime, std::function<void()> action) {
    if (realtime)
        co_yield eng::WaitForSecondsRealtime{delay};
    else
        co_yield eng::WaitForSeconds{delay};
    action();
}

eng::Routine DelayActionController::DelayFrames(int frame, bool endOfFrame, std::function<void()> action) {
    // With frame = 3 this yields three times, and the action runs on the resume after the third.
    while (frame > 0) {
        if (endOfFrame)
            co_yield eng::WaitForEndOfFrameInstruction{};
        else
            co_yield nullptr;
        --frame;
    }
    action();
}
