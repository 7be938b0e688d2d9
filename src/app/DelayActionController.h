#pragma once
#include <functional>
#include <memory>

#include "app/SceneSingleton.h"
#include "engine/task/Routine.h"

class RoutineInfo;

// Runs an action once after some seconds or frames, on routines hosted by its own node "[DelayActionController]",
// so pending actions survive the windows that asked for them. Nothing can be cancelled: an action whose
// owner may go away should capture an eng::Handle and check it.
class DelayActionController : public SceneSingleton<DelayActionController> {
    ENG_COMPONENT(DelayActionController)
public:
    DelayActionController() = default;

    // Game seconds (or real seconds with `realtime`); a delay at or below 0 still waits for a later frame.
    void DelayDoAction(float delay, std::function<void()> action) { DelayDoAction(delay, false, std::move(action)); }
    void DelayDoAction(float delay, bool realtime, std::function<void()> action);

    // After `frame` frame boundaries: the end of a frame with EndOfFrame, else the next frame's resume
    // phase. frame <= 0 runs the action at once, inside the call.
    void DelayFrameDoAction(int frame, std::function<void()> action) {
        DelayFrameDoAction(frame, false, std::move(action));
    }
    void DelayFrameDoAction(int frame, bool EndOfFrame, std::function<void()> action);

    // A handle on the routine, not started yet; null for an empty routine.
    std::shared_ptr<RoutineInfo> CreateRoutine(eng::Routine routine);

protected:
    void OnInit() override {}

private:
    static eng::Routine DelaySeconds(float delay, bool realtime, std::function<void()> action);
    static eng::Routine DelayFrames(int frame, bool endOfFrame, std::function<void()> action);
};
