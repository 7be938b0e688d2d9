/*
 * Runs a window's move and scale tweens and its delayed actions as coroutines. MoveTo and ScaleTo
 * meet in StartTween, which starts TweenRoutine on the window itself. Delayed actions start on a
 * host instead: the window when the action should depend on it, otherwise the object ManagerHost
 * picks, so that the wait outlasts a hide. Targets and windows are held by handle and looked up
 * again after each wait, since either may be gone by then.
 */
#include "ui/BaseUITween.h"

#include <algorithm>

#include "app/DelayActionController.h"
#include "engine/scene/Time.h"
#include "ui/UIManager.h"

namespace {

using TweenType = BaseUITween::TweenType;

// A target that is gone or on its way out is skipped without stopping the tween, so TweenRoutine
// keeps counting and still reaches onComplete.
void Write(const eng::Handle<eng::Node>& target, TweenType type, eng::Vec3 v) {
    eng::Node* n = target.Get();
    if (!n || n->IsDestroying()) return;
    if (type == TweenType::Position)
        n->SetLocalPosition(v);
    else
        n->SetLocalScale(v);
}

eng::Routine TweenRoutine(eng::Handle<eng::Node> target, TweenType type, eng::Vec3 from, eng::Vec3 to, float duration,
                          std::function<void()> onComplete, std::shared_ptr<const eng::AnimationCurve> curve) {
    if (!target) {
        if (onComplete) onComplete();
        co_return;
    }
    float progress = 0;
    // The floor keeps a duration of zero or less from dividing by zero. At 0.0001 the speed is
    // 10000, so a frame of 0.016 s brings progress to 160 and the tween ends on its first step.
    const float speed = 1.0f / std::max(duration, 0.0001f);
    Write(target, type, from);
    co_yield nullptr;
    for (;;) {
        progress += eng::Time::deltaTime() * speed;
        float t = curve && curve->KeyCount() >= 2 ? curve->Evaluate(progress) : std::clamp(progress, 0.0f, 1.0f);
        // The t of the last step is dropped and `to` is written after the loop, so a curve that
        // does not end at 1 jumps there. With a duration of 0.25 s and frames of 0.1 s, progress
        // goes 0.4, 0.8, 1.2: two steps are written, then the end value.
        if (progress >= 1) break;
        Write(target, type, from + (to - from) * t);
        co_yield nullptr;
    }
    Write(target, type, to);
    if (onComplete) onComplete();
}

eng::Routine DelayRoutine(eng::Handle<eng::Node> window, float delay, bool waitForEndOfFrame,
                          std::function<void()> action) {
    co_yield eng::WaitForSeconds{std::max(delay, 0.0f)};
    if (waitForEndOfFrame) co_yield eng::WaitForEndOfFrameInstruction{};
    if (eng::Node* n = window.Get(); n && !n->IsDestroying()) action();
}

eng::Routine NextFrameRoutine(eng::Handle<eng::Node> window, std::function<void()> action) {
    co_yield nullptr;
    if (eng::Node* n = window.Get(); n && !n->IsDestroying()) action();
}

}  // namespace

eng::RoutineHandle BaseUITween::MoveTo(eng::Node* target, eng::Vec3 from, eng::Vec3 to, float duration,
                                       std::function<void()> onComplete,
                                       std::shared_ptr<const eng::AnimationCurve> curve) {
    return StartTween(TweenType::Position, target, from, to, duration, std::move(onComplete), std::move(curve));
}

eng::RoutineHandle BaseUITween::ScaleTo(eng::Node* target, eng::Vec3 from, eng::Vec3 to, float duration,
                                        std::function<void()> onComplete,
                                        std::shared_ptr<const eng::AnimationCurve> curve) {
    return StartTween(TweenType::Scale, target, from, to, duration, std::move(onComplete), std::move(curve));
}

eng::RoutineHandle BaseUITween::StartTween(TweenType type, eng::Node* target, eng::Vec3 from, eng::Vec3 to,
                                           float duration, std::function<void()> onComplete,
                                           std::shared_ptr<const eng::AnimationCurve> curve) {
    return StartRoutine(TweenRoutine(eng::Handle<eng::Node>(target), type, from, to, duration, std::move(onComplete),
                                     std::move(curve)));
}

eng::Component* BaseUITween::ManagerHost() {
    if (UIManager* m = UIManager::InstanceNotAutoCreate()) return m;
    // No window manager (tests of a bare window): the delay controller also outlives the window.
    return DelayActionController::Instance();
}

void BaseUITween::DelayDoAction(float delay, bool dependentSelf, bool waitForEndOfFrame, std::function<void()> action) {
    if (!action) return;
    eng::Component* host = dependentSelf ? this : ManagerHost();
    if (!host) return;
    // The handle is to this window's node even when another object hosts the routine; that is how
    // the action is dropped once the window has been destroyed.
    host->StartRoutine(DelayRoutine(eng::Handle<eng::Node>(GetNode()), delay, waitForEndOfFrame, std::move(action)));
}

void BaseUITween::DelayDoActionNextFrame(std::function<void()> action) {
    if (!action) return;
    if (eng::Component* host = ManagerHost())
        host->StartRoutine(NextFrameRoutine(eng::Handle<eng::Node>(GetNode()), std::move(action)));
}
