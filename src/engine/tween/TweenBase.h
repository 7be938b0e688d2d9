#pragma once
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/InlineFunction.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace eng {

class AnimationCurve;
class Object;

namespace detail {
struct TweenCore;
}

// A tween's callbacks keep small closures in place: setting and running them allocates nothing.
using TweenCallback = InlineFunction<void()>;

// What tweens and sequences share: a small value handle on a tween owned by the scene's TweenManager.
// Copies refer to the same tween. An empty handle, or one whose tween was killed, ignores every call.
// Setters chain (`tween::LocalMoveX(node, 45, 0.1f).SetEase(Ease::OutBack).OnComplete(fn)`).
// Main thread only.
template <class Self>
class TweenBase {
public:
    // Settings; delays only count before the tween has started. Defaults: kDefaultEase (Linear for
    // sequences), one loop, no delay, auto-kill on completion, game time.
    Self& SetEase(Ease ease);
    Self& SetEase(Ease ease, float overshootOrAmplitude, float period = 0);
    // The curve is read over its key range as normalised time; its values need not stay in [0, 1].
    Self& SetEase(const AnimationCurve& curve);
    Self& SetEase(std::shared_ptr<const AnimationCurve> curve);
    // loops: -1 repeats forever (counted once inside a sequence), 0 counts as 1.
    Self& SetLoops(int loops, LoopType loopType = LoopType::Restart);
    Self& SetDelay(float seconds);
    // false: the finished tween stays (not playing) and can be restarted or rewound until killed.
    Self& SetAutoKill(bool autoKill);
    // true: advances on unscaled real time (runs while the time scale is 0).
    Self& SetUpdate(bool ignoreTimeScale);
    // true: the end value is an offset from the start value captured when the tween starts.
    Self& SetRelative(bool relative = true);
    // Binds the tween to an object: KillTweensOf(target) finds it, and it dies with the target.
    Self& SetTarget(Handle<Object> target);

    // Callbacks run on the main thread, in the tween phase when time moves them. OnStart: once, when the
    // tween first starts after its delay. OnStepComplete: after each loop. OnKill: when the tween dies
    // for any reason (after OnComplete when auto-killed). A callback may start, kill or change tweens.
    Self& OnStart(TweenCallback fn);
    Self& OnUpdate(TweenCallback fn);
    Self& OnStepComplete(TweenCallback fn);
    Self& OnComplete(TweenCallback fn);
    Self& OnKill(TweenCallback fn);

    // Control (ignored on tweens nested in a sequence: the sequence drives them).
    // Kill leaves the target where it is; complete = true jumps to the end first (OnComplete runs).
    void Kill(bool complete = false) const;
    void Complete() const;  // to the end now; a forever-looping tween ends its current loop
    void Pause() const;
    void Play() const;
    void TogglePause() const;
    // Back to the start values and playing again; start values stay the ones first captured.
    void Restart(bool includeDelay = true) const;
    // Back to the start values, paused.
    void Rewind() const;

    // State.
    bool IsActive() const;   // not killed (finished tweens with auto-kill off are still active)
    bool IsPlaying() const;  // active, not paused, not finished
    bool IsComplete() const;
    bool IsNested() const;  // owned by a sequence
    // Seconds; infinity for a forever-looping tween with includeLoops. Delays are not included.
    float Duration(bool includeLoops = true) const;
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const;

    // True when the handle refers to a tween (live or not); Reset empties the handle.
    explicit operator bool() const { return static_cast<bool>(core_); }
    void Reset() { core_.reset(); }
    friend bool operator==(const TweenBase& a, const TweenBase& b) { return a.core_ == b.core_; }

    const std::shared_ptr<detail::TweenCore>& Core() const { return core_; }

protected:
    TweenBase() = default;
    explicit TweenBase(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}
    Self& self() { return static_cast<Self&>(*this); }

    std::shared_ptr<detail::TweenCore> core_;
};

}  // namespace eng
