/*
 * Turns passing time into applied values, callbacks and state, for one tween or a tree of them
 * under a sequence. Step adds the frame time and calls Render, which handles the delay and the
 * first start; RenderBody then works out loop and position for ApplyValue or RenderSequence. A
 * sequence moves its children by calling their Render with a local time. Callbacks may change the
 * tween in the middle of this, so the render steps note the epoch and stop once it has moved or
 * the core is killed.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/tween/AnimationCurve.h"

namespace eng::detail {

// A curve takes precedence over the ease. With keys from 2 to 6, t = 0.25 reads the curve at 3; t
// is clamped, so reads stay inside the key range.
float EaseSpec::Evaluate(float t) const {
    if (curve) {
        float start = curve->StartTime(), end = curve->EndTime();
        return curve->Evaluate(start + std::clamp(t, 0.0f, 1.0f) * (end - start));
    }
    return custom ? EaseValue(ease, t, param, period) : EaseValue(ease, t);
}

void TweenCore::BindTarget(Object* object) {
    // Remembered apart from the handle, so that a tween that never had a target is not mistaken
    // for one whose target is gone.
    hasTarget = object != nullptr;
    target = Handle<Object>(object);
    targetNode = dynamic_cast<Node*>(object);
    targetComponent = dynamic_cast<Component*>(object);
}

bool TweenCore::TargetAlive() const {
    if (!hasTarget) return true;
    if (!target) return false;
    // Destroy is deferred, but a node or component on its way out already counts as dead.
    if (targetNode) return !targetNode->IsDestroying();
    if (targetComponent) {
        Node* node = targetComponent->GetNode();
        return !targetComponent->IsDestroyed() && !(node && node->IsDestroying());
    }
    return true;
}

// One dead target anywhere below makes the answer false, and Step then kills the whole tree.
bool TweenCore::TreeTargetsAlive() const {
    if (!TargetAlive()) return false;
    for (const auto& e : entries)
        if (e.tween && !e.tween->TreeTargetsAlive()) return false;
    return true;
}

bool TweenCore::TreeHasTarget(const Object* object) const {
    if (hasTarget && target.Get() == object) return true;
    for (const auto& e : entries)
        if (e.tween && e.tween->TreeHasTarget(object)) return true;
    return false;
}

double TweenCore::BodyDuration() const { return duration; }

std::int64_t TweenCore::EffectiveLoops(double body) const {
    std::int64_t l = loops == 0 ? 1 : loops;
    if (l < 0) {
        // A negative count passes through as "forever" only for a top-level tween with a positive
        // body. Nested it must be finite, or the parent's duration would become infinite.
        if (parent || body <= 0) return 1;
        if (forcedLoops > 0) return forcedLoops;
    }
    return l;
}

double TweenCore::FullDuration() const {
    double body = BodyDuration();
    std::int64_t l = EffectiveLoops(body);
    if (l < 0) return std::numeric_limits<double>::infinity();
    // The delay counts once, not per loop: delay 0.5, body 2 and three loops give 6.5.
    return delay + body * static_cast<double>(l);
}

void TweenCore::RecomputeDuration() {
    if (!isSequence) return;
    // Children's settings may have changed since they were added.
    for (const auto& e : entries)
        if (e.tween) duration = std::max(duration, e.at + e.tween->FullDuration());
}

void TweenCore::Fire(const TweenCallback& fn) {
    if (!fn) return;
    auto copy = fn;  // the callback may replace itself
    copy();
}

TweenCore& TweenCore::Root() {
    TweenCore* c = this;
    while (c->parent) c = c->parent;
    return *c;
}

// Sets flags only and runs no callback, so the OnKill of nested tweens stays silent.
void TweenCore::MarkKilled() {
    killed = true;
    playing = false;
    for (auto& e : entries)
        if (e.tween) e.tween->MarkKilled();
}

// Called on a child, this kills from the root. The flags are set before OnKill fires, so a Kill
// from inside that callback finds the tree dead and OnKill runs once.
void TweenCore::KillNow() {
    TweenCore& root = Root();
    if (root.killed) return;
    root.MarkKilled();
    Fire(root.onKill);
}

void TweenCore::Release() {
    onStart = onUpdate = onStepComplete = onComplete = onKill = nullptr;
    // Ownership is given up first because Recycle disposes of the object itself; keeping it in the
    // unique_ptr would delete it a second time.
    if (value) value.release()->Recycle();
    auto old = std::move(entries);
    entries.clear();
    for (auto& e : old) {
        if (!e.tween) continue;
        e.tween->Release();
        e.tween->parent = nullptr;  // a handle on the child may outlive this core
    }
    // The storage stays with the core, for the sequence a reuse of it builds.
    old.clear();
    if (entries.empty() && entries.capacity() < old.capacity()) entries = std::move(old);
}

void TweenCore::ResetForReuse() {
    // Assigning a fresh core would drop the vector's capacity, so the emptied storage is set aside
    // and put back.
    auto storage = std::move(entries);
    storage.clear();
    *this = TweenCore{};
    entries = std::move(storage);
}

void TweenCore::Step(double dt) {
    // Written as !(dt > 0) so that a NaN step is turned away along with zero and negative ones.
    if (killed || !playing || complete || !(dt > 0)) return;
    if (!TreeTargetsAlive()) {
        KillNow();
        return;
    }
    Render(time + dt);
}

void TweenCore::Render(double t) {
    // Must be read before time is overwritten: it tells whether the tween had already moved past
    // its delay.
    double prevBody = time - delay;
    time = t;
    double body = t - delay;
    if (body < 0) {
        if (started && prevBody > 0) ResetToStart();  // moved back before its start
        return;
    }
    if (!started) {
        started = true;
        if (isSequence) {
            RecomputeDuration();
        } else if (value) {
            // Checked before Capture, which would otherwise read start values for a target that is
            // gone.
            if (!TargetAlive()) {
                KillNow();
                return;
            }
            value->Capture(relative);
        }
        // If OnStart restarts, completes or kills this tween, the body time computed above is
        // stale and must not be rendered.
        std::uint64_t mark = epoch;
        Fire(onStart);
        if (Interrupted(mark)) return;
    }
    RenderBody(body);
}

void TweenCore::RenderBody(double a) {
    const std::uint64_t mark = ++epoch;
    double d = BodyDuration();
    std::int64_t l = EffectiveLoops(d);
    if (d > 0) {
        // Frame times rarely add up exactly to a duration given in float: a microsecond short counts.
        double k = std::round(a / d);
        // With d = 0.1 and a = 0.0999999, k is 1 and the gap 1e-7, so a becomes d and the loop
        // ends in this frame, not the next.
        if (std::fabs(a - k * d) < 1e-6) a = k * d;
    }
    std::int64_t loop;
    double pos;
    bool done = false;
    if (d <= 0) {
        loop = l - 1;
        pos = 0;
        done = true;
    } else if (l > 0 && a >= d * static_cast<double>(l)) {
        // With d = 2 and three loops, a = 6 stays in loop 2 at position 2, the end, instead of
        // opening a loop 3. Below that, a = 5 gives loop 2, position 1.
        loop = l - 1;
        pos = d;
        done = true;
    } else {
        loop = static_cast<std::int64_t>(std::floor(a / d));
        pos = a - static_cast<double>(loop) * d;
        if (pos < 0) pos = 0;
    }

    if (isSequence)
        RenderSequence(loop, pos, d);
    else
        ApplyValue(loop, d > 0 ? pos / d : 1.0);
    if (Interrupted(mark)) return;
    renderedLoop = loop;

    Fire(onUpdate);
    if (Interrupted(mark)) return;

    // A step over several loops fires OnStepComplete once per loop: from 0 to 3 completed, three
    // times. Moving backward just lowers the count.
    std::int64_t nowCompleted = done ? l : loop;
    if (nowCompleted > completedLoops) {
        std::int64_t n = nowCompleted - completedLoops;
        completedLoops = nowCompleted;
        if (onStepComplete) {
            for (std::int64_t i = 0; i < n; ++i) {
                Fire(onStepComplete);
                if (Interrupted(mark)) return;
            }
        }
    } else {
        completedLoops = nowCompleted;
    }

    if (!done) {
        complete = false;
        return;
    }
    // Rendering a finished tween at its end again must not repeat OnComplete. The flag is set
    // before the callback, so a restart inside it can clear it and escape the auto-kill.
    if (complete) return;
    complete = true;
    Fire(onComplete);
    // OnComplete may have restarted or killed it.
    if (!Interrupted(mark) && complete && !parent && autoKill) KillNow();
}

void TweenCore::ApplyValue(std::int64_t loop, double progress) {
    if (!value) return;
    if (!TargetAlive()) {
        KillNow();
        return;
    }
    bool backward = loopType == LoopType::Yoyo && (loop & 1);
    float lin = static_cast<float>(backward ? 1 - progress : progress);
    // Yoyo mirrors odd loops before easing, so the way back retraces the same curve. Incremental
    // passes the loop index: loop 2 adds two whole changes.
    value->Apply(ease.Evaluate(lin), loopType == LoopType::Incremental ? loop : 0);
}

double TweenCore::TimelinePos(std::int64_t loop, double pos, double body) const {
    bool backward = loopType == LoopType::Yoyo && (loop & 1);
    double p = pos / body;
    float lin = static_cast<float>(backward ? 1 - p : p);
    // Clamped because an overshooting ease can leave [0, 1], while the timeline has nothing
    // outside its body. Linear yoyo with body 2, loop 1, pos 0.5 gives 1.5. The division needs
    // body > 0, which RenderSequence checks first.
    return std::clamp(static_cast<double>(ease.Evaluate(lin)) * body, 0.0, body);
}

void TweenCore::RenderSequence(std::int64_t loop, double pos, double body) {
    const std::uint64_t mark = epoch;
    if (body <= 0) {
        RenderTimeline(0);
        return;
    }
    // Going back to an earlier loop starts over from loop 0 and replays forward up to the wanted
    // one.
    if (loop < renderedLoop) {
        RewindTimeline();
        renderedLoop = 0;
    }
    // Play out every loop passed on the way, so that nothing in them is skipped.
    while (renderedLoop < loop) {
        RenderTimeline(TimelinePos(renderedLoop, body, body));
        if (Interrupted(mark)) return;
        ++renderedLoop;
        // A yoyo loop starts where the last one ended, so only the other loop types go back to the
        // start in between.
        if (loopType != LoopType::Yoyo) RewindTimeline();
        if (Interrupted(mark)) return;
    }
    RenderTimeline(TimelinePos(loop, pos, body));
}

void TweenCore::RenderTimeline(double to) {
    const std::uint64_t mark = epoch;
    double from = seqPos;
    if (to >= from) {
        // Forward in insertion order, so a later child captures what an earlier one left.
        for (std::size_t i = 0; i < entries.size(); ++i) {
            Entry& e = entries[i];
            if (e.callback) {
                // Open at from and closed at to, so a callback on a frame boundary fires once.
                // With seqPos at -1 before the start, one placed at 0 still fires.
                if (from < e.at && e.at <= to) Fire(e.callback);
            } else if (e.tween) {
                auto child = e.tween;
                double full = child->FullDuration();
                if (e.at <= to && e.at + full >= from) {
                    // A child passed over entirely is still shown at its end: at 1, lasting 2,
                    // with to = 5, local is 4 clamped to 2.
                    double local = std::clamp(to - e.at, 0.0, full);
                    if (!(child->started && child->time == local)) child->Render(local);
                }
            }
            if (Interrupted(mark)) return;
        }
    } else {
        // Backward runs in reverse order, so where children drive the same property the earlier
        // one writes last.
        for (std::size_t i = entries.size(); i-- > 0;) {
            Entry& e = entries[i];
            if (e.callback) {
                if (to <= e.at && e.at < from) Fire(e.callback);
            } else if (e.tween) {
                auto child = e.tween;
                double full = child->FullDuration();
                if (child->started && e.at <= from && e.at + full >= to) {
                    double local = std::clamp(to - e.at, 0.0, full);
                    if (child->time != local) child->Render(local);
                }
            }
            if (Interrupted(mark)) return;
        }
    }
    seqPos = to;
}

void TweenCore::RewindTimeline() {
    // Latest first, so the earliest child's start values are the ones left showing.
    for (std::size_t i = entries.size(); i-- > 0;) {
        auto child = entries[i].tween;
        if (!child || !child->started) continue;
        child->ResetToStart();
        child->time = 0;
        // Resetting a child whose target is gone kills from the root, which includes this
        // sequence.
        if (killed) return;
    }
    seqPos = -1;
}

void TweenCore::ResetToStart() {
    // Makes a render still running further up the stack stop. started stays true, so a replay
    // neither captures new start values nor fires OnStart again.
    ++epoch;
    if (!started) return;
    if (isSequence)
        RewindTimeline();
    else
        ApplyValue(0, 0);
    completedLoops = 0;
    renderedLoop = 0;
    complete = false;
}

bool TweenCore::CanControl(const char* what) const {
    if (killed) return false;
    if (parent) {
        Log::Warning(std::string("tween: ") + what + " ignored on a tween inside a sequence");
        return false;
    }
    return true;
}

void TweenCore::Kill(bool completeFirst) {
    if (!CanControl("Kill")) return;
    if (completeFirst) Complete();
    // Does nothing if Complete already auto-killed the tween, so OnKill is not run twice.
    KillNow();
}

void TweenCore::Complete() {
    if (!CanControl("Complete") || complete || completing) return;
    // The end time is computed below, before Render would measure an unstarted sequence.
    if (isSequence && !started) RecomputeDuration();
    double d = BodyDuration();
    // Gives an endless tween a finite end, the close of the loop it is in: with loop index 3
    // showing and 3 completed, it ends after 4.
    if (loops < 0 && d > 0) forcedLoops = std::max<std::int64_t>(renderedLoop + 1, completedLoops + 1);
    std::int64_t l = EffectiveLoops(d);
    completing = true;
    Render(delay + d * static_cast<double>(l));
    completing = false;
}

void TweenCore::Restart(bool includeDelay) {
    if (!CanControl("Restart")) return;
    ResetToStart();
    if (killed) return;
    forcedLoops = 0;
    // Starting the clock at delay puts the body at 0, which skips the wait.
    time = includeDelay ? 0 : delay;
    complete = false;
    playing = true;
}

void TweenCore::Rewind() {
    if (!CanControl("Rewind")) return;
    ResetToStart();
    if (killed) return;
    forcedLoops = 0;
    time = 0;
    complete = false;
    playing = false;
}

bool TweenCore::Accepts(const std::shared_ptr<TweenCore>& child, const char* what) const {
    auto refuse = [&](const char* why) {
        Log::Warning(std::string("tween: sequence ") + what + " ignored: " + why);
        return false;
    };
    if (killed) return refuse("the sequence was killed");
    // Refusing nested parents and nested children also rules out longer cycles: a child that
    // already contained this sequence would be its parent or further ancestor.
    if (parent) return refuse("the sequence is inside another sequence");
    if (started) return refuse("the sequence has already started");
    if (!child) return true;  // callbacks and intervals
    if (child.get() == this) return refuse("a sequence cannot contain itself");
    if (child->killed) return refuse("the tween was killed");
    if (child->parent) return refuse("the tween is already in a sequence");
    if (child->started) return refuse("the tween has already started");
    return true;
}

void TweenCore::AddEntry(Entry entry) {
    if (entry.tween) {
        auto& child = *entry.tween;
        if (child.loops < 0) Log::Warning("tween: a forever-looping tween inside a sequence plays one loop");
        // Set before FullDuration is asked, since having a parent is what makes an endless child
        // count as one loop and not as infinity.
        child.parent = this;
        duration = std::max(duration, entry.at + child.FullDuration());
    } else {
        duration = std::max(duration, entry.at);
    }
    lastAddedAt = entry.at;
    // Stable by time: entries of one time play in the order they were added.
    auto it =
        std::upper_bound(entries.begin(), entries.end(), entry.at, [](double at, const Entry& e) { return at < e.at; });
    // Inserting at 1 among times 0, 1, 1, 2 lands after both ones, which keeps the order
    // RenderTimeline relies on.
    entries.insert(it, std::move(entry));
}

}  // namespace eng::detail
