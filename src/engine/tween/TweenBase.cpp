/*
 * Implements the chainable settings, playback controls and queries shared by tween and sequence
 * handles. The state lives in a core held by shared pointer, so copies of a handle act on the same
 * tween, and an empty handle ignores calls and answers false or 0. Settings change the core
 * directly, while Kill, Complete, Restart and Rewind pass to the core's own methods.
 */
#include "engine/tween/TweenBase.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"

namespace eng {

template <class Self>
Self& TweenBase<Self>::SetEase(Ease ease) {
    if (core_) core_->ease = detail::EaseSpec::Of(ease);
    return self();
}

template <class Self>
Self& TweenBase<Self>::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    // Replaces the whole spec, so a curve set earlier is dropped and the named ease takes effect.
    if (core_) core_->ease = detail::EaseSpec{ease, true, overshootOrAmplitude, period, {}};
    return self();
}

template <class Self>
Self& TweenBase<Self>::SetEase(const AnimationCurve& curve) {
    // Copies the curve, so the caller may change or destroy its own afterwards. The shared_ptr
    // overload lets many tweens use one curve without copying.
    return SetEase(std::make_shared<const AnimationCurve>(curve));
}

template <class Self>
Self& TweenBase<Self>::SetEase(std::shared_ptr<const AnimationCurve> curve) {
    if (core_) {
        if (curve) {
            // Only the curve changes; the rest of the spec stays as it was.
            core_->ease.curve = std::move(curve);
        } else {
            // A null curve resets the whole spec, so a named ease set earlier is lost too.
            core_->ease = detail::EaseSpec{};
        }
    }
    return self();
}

template <class Self>
Self& TweenBase<Self>::SetLoops(int loops, LoopType loopType) {
    if (core_) {
        // Every negative count is stored as -1, so the core has one such value to deal with; 0 is
        // stored as given.
        core_->loops = loops < 0 ? -1 : loops;
        core_->loopType = loopType;
    }
    return self();
}

template <class Self>
Self& TweenBase<Self>::SetDelay(float seconds) {
    // Refused once started: the core's time includes the delay, so a late change would shift the
    // position that Elapsed works out. Negative and NaN delays become 0.
    if (core_ && !core_->started) core_->delay = seconds > 0 ? seconds : 0;
    return self();
}

template <class Self>
Self& TweenBase<Self>::SetAutoKill(bool autoKill) {
    if (core_) core_->autoKill = autoKill;
    return self();
}

template <class Self>
Self& TweenBase<Self>::SetUpdate(bool ignoreTimeScale) {
    if (core_) core_->realTime = ignoreTimeScale;
    return self();
}

template <class Self>
Self& TweenBase<Self>::SetRelative(bool relative) {
    if (core_) core_->relative = relative;
    return self();
}

template <class Self>
Self& TweenBase<Self>::SetTarget(Handle<Object> target) {
    if (core_) core_->BindTarget(target.Get());
    return self();
}

template <class Self>
Self& TweenBase<Self>::OnStart(TweenCallback fn) {
    // Each callback slot holds one function, here and in the setters below: a second call replaces
    // the first rather than adding to it.
    if (core_) core_->onStart = std::move(fn);
    return self();
}
template <class Self>
Self& TweenBase<Self>::OnUpdate(TweenCallback fn) {
    if (core_) core_->onUpdate = std::move(fn);
    return self();
}
template <class Self>
Self& TweenBase<Self>::OnStepComplete(TweenCallback fn) {
    if (core_) core_->onStepComplete = std::move(fn);
    return self();
}
template <class Self>
Self& TweenBase<Self>::OnComplete(TweenCallback fn) {
    if (core_) core_->onComplete = std::move(fn);
    return self();
}
template <class Self>
Self& TweenBase<Self>::OnKill(TweenCallback fn) {
    if (core_) core_->onKill = std::move(fn);
    return self();
}

template <class Self>
void TweenBase<Self>::Kill(bool complete) const {
    if (auto c = core_) c->Kill(complete);  // the copy keeps it alive through its callbacks
}
template <class Self>
void TweenBase<Self>::Complete() const {
    // Holds a copy for the same reason as Kill, as do Restart and Rewind.
    if (auto c = core_) c->Complete();
}
template <class Self>
void TweenBase<Self>::Pause() const {
    // When CanControl refuses, the flag stays as it is; Play and TogglePause follow the same rule.
    if (core_ && core_->CanControl("Pause")) core_->playing = false;
}
template <class Self>
void TweenBase<Self>::Play() const {
    if (core_ && core_->CanControl("Play")) core_->playing = true;
}
template <class Self>
void TweenBase<Self>::TogglePause() const {
    if (core_ && core_->CanControl("TogglePause")) core_->playing = !core_->playing;
}
template <class Self>
void TweenBase<Self>::Restart(bool includeDelay) const {
    if (auto c = core_) c->Restart(includeDelay);
}
template <class Self>
void TweenBase<Self>::Rewind() const {
    if (auto c = core_) c->Rewind();
}

template <class Self>
bool TweenBase<Self>::IsActive() const {
    // A killed core stays allocated while a handle holds it, so a non-null pointer alone does not
    // mean a live tween.
    return core_ && !core_->killed;
}
template <class Self>
bool TweenBase<Self>::IsPlaying() const {
    if (!IsActive()) return false;
    // The playing flag is read from the root, so a nested tween's own flag has no say. Completion
    // of either the tween or its root ends playing.
    const detail::TweenCore& root = core_->Root();
    return root.playing && !core_->complete && !root.complete;
}
template <class Self>
bool TweenBase<Self>::IsComplete() const {
    return core_ && core_->complete;
}
template <class Self>
bool TweenBase<Self>::IsNested() const {
    return core_ && core_->parent;
}

template <class Self>
float TweenBase<Self>::Duration(bool includeLoops) const {
    if (!core_) return 0;
    double body = core_->BodyDuration();
    if (!includeLoops) return static_cast<float>(body);
    // Negative means endless, reported as infinity. Otherwise a body of 2 seconds with 3 effective
    // loops gives 6.
    std::int64_t loops = core_->EffectiveLoops(body);
    if (loops < 0) return std::numeric_limits<float>::infinity();
    return static_cast<float>(body * static_cast<double>(loops));
}

template <class Self>
float TweenBase<Self>::Elapsed(bool includeLoops) const {
    if (!core_ || !core_->started) return 0;
    double body = core_->BodyDuration();
    // Takes the delay off and stays at 0 while it runs: with a delay of 1, time 0.4 gives 0 and
    // time 3.5 gives 2.5.
    double a = std::max(0.0, core_->time - core_->delay);
    if (includeLoops) {
        std::int64_t loops = core_->EffectiveLoops(body);
        // Time may run past the end, so a finite tween is capped at its total length; an endless
        // one keeps counting.
        if (loops > 0) a = std::min(a, body * static_cast<double>(loops));
        return static_cast<float>(a);
    }
    // A finished tween reads as one full body, without going through the loop arithmetic below.
    if (core_->complete) return static_cast<float>(body);
    // Position within the loop last rendered, counted from 0: 5 seconds into a body of 2 with
    // renderedLoop 2 gives 1. A body of no length gives 0.
    return static_cast<float>(body > 0 ? a - static_cast<double>(core_->renderedLoop) * body : 0);
}

template <class Self>
int TweenBase<Self>::CompletedLoops() const {
    return core_ ? static_cast<int>(core_->completedLoops) : 0;
}

// The member definitions are visible only in this source file, so both handle types must be
// instantiated here; another handle type without such a line would fail to link.
template class TweenBase<Tween>;
template class TweenBase<Sequence>;

// Shares the sequence's core, so both handles control the same timeline.
Tween::Tween(const Sequence& sequence) : TweenBase(sequence.Core()) {}

}  // namespace eng
