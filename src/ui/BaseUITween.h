#pragma once
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/task/Routine.h"
#include "engine/tween/AnimationCurve.h"
#include "ui/BaseWindowComponent.h"

// Frame-driven move and scale tweens and delayed actions that every window has. The tweens are routines
// on the window itself (they end when the window is hidden or destroyed); they do not use the tween system.
class BaseUITween : public BaseWindowComponent {
public:
    enum class TweenType { Position = 0, Scale = 1 };

    // Writes `from` now, then steps once per frame for `duration` seconds (game time, at least 0.0001):
    // progress through the curve when it has two keys or more (not clamped), else clamped to [0, 1];
    // ends exactly at `to`, then calls onComplete. A null target only calls onComplete (at once).
    eng::RoutineHandle MoveTo(eng::Node* target, eng::Vec3 from, eng::Vec3 to, float duration,
                              std::function<void()> onComplete = nullptr,
                              std::shared_ptr<const eng::AnimationCurve> curve = nullptr);
    eng::RoutineHandle ScaleTo(eng::Node* target, eng::Vec3 from, eng::Vec3 to, float duration,
                               std::function<void()> onComplete = nullptr,
                               std::shared_ptr<const eng::AnimationCurve> curve = nullptr);

    // Runs action once after max(delay, 0) game seconds (and then the end of that frame when asked), if the
    // window's object still exists. dependentSelf: hosted by the window, so hiding it cancels the action;
    // otherwise hosted by the window manager's object and it survives the hide.
    void DelayDoAction(float delay, std::function<void()> action) { DelayDoAction(delay, false, std::move(action)); }
    void DelayDoAction(float delay, bool dependentSelf, std::function<void()> action) {
        DelayDoAction(delay, dependentSelf, false, std::move(action));
    }
    void DelayDoAction(float delay, bool dependentSelf, bool waitForEndOfFrame, std::function<void()> action);
    // One frame later, hosted by the window manager's object.
    void DelayDoActionNextFrame(std::function<void()> action);

protected:
    BaseUITween() = default;
    BaseUITween(const BaseUITween&) = default;

private:
    eng::RoutineHandle StartTween(TweenType type, eng::Node* target, eng::Vec3 from, eng::Vec3 to, float duration,
                                  std::function<void()> onComplete, std::shared_ptr<const eng::AnimationCurve> curve);
    eng::Component* ManagerHost();
};
