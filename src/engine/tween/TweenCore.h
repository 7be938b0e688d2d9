#pragma once
// Internal to the tween module: the state behind Tween and Sequence handles.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenBase.h"

namespace eng {
class AnimationCurve;
class Component;
class Node;
class Object;
}  // namespace eng

namespace eng::detail {

// The property a tweener drives, with its captured start and end.
class TweenValue {
public:
    virtual ~TweenValue() = default;
    virtual void Capture(bool relative) = 0;
    // eased: eased progress of the current loop; loopOffset: whole changes to add (incremental loops).
    virtual void Apply(float eased, std::int64_t loopOffset) = 0;
    // Lets go of the closures and gives the object back to its kind's spares (or deletes it).
    virtual void Recycle() { delete this; }
};

struct EaseSpec {
    Ease ease = kDefaultEase;
    bool custom = false;
    float param = kDefaultOvershoot;
    float period = 0;
    std::shared_ptr<const AnimationCurve> curve;
    float Evaluate(float t) const;
    static EaseSpec Of(Ease e) {
        EaseSpec s;
        s.ease = e;
        return s;
    }
};

struct TweenCore {
    static constexpr std::size_t kKeptEntries = 4;  // room a kept core has for a small sequence's steps
    struct Entry {
        double at = 0;
        std::shared_ptr<TweenCore> tween;  // or a callback
        TweenCallback callback;
    };

    // Settings.
    bool isSequence = false;
    double duration = 0;  // a tweener's body; a sequence computes its own from the entries
    double delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    EaseSpec ease;
    bool autoKill = true;
    bool realTime = false;
    bool relative = false;
    std::unique_ptr<TweenValue> value;
    std::vector<Entry> entries;
    double lastAddedAt = 0;

    // Binding.
    bool hasTarget = false;
    Handle<Object> target;
    Node* targetNode = nullptr;  // the same object, when it is a node
    Component* targetComponent = nullptr;

    TweenCallback onStart, onUpdate, onStepComplete, onComplete, onKill;

    // State.
    TweenCore* parent = nullptr;
    double time = 0;  // own clock, delay included
    bool started = false;
    bool playing = true;
    bool complete = false;
    bool killed = false;
    std::int64_t completedLoops = 0;
    std::int64_t renderedLoop = 0;
    std::int64_t forcedLoops = 0;  // a forever-looping tween being completed
    double seqPos = -1;            // last rendered sequence position; -1 before the start
    // Bumped by every render and rewind: a callback that re-renders or restarts its own tween
    // (Complete, Restart) stops the outer render from going on with stale state.
    std::uint64_t epoch = 0;
    bool completing = false;  // inside Complete (its OnUpdate may ask again)

    void BindTarget(Object* object);
    bool TargetAlive() const;
    bool TreeTargetsAlive() const;
    bool TreeHasTarget(const Object* object) const;

    double BodyDuration() const;
    std::int64_t EffectiveLoops(double body) const;
    double FullDuration() const;  // delay + every loop; infinity when forever
    void RecomputeDuration();

    // One frame of the tween's own clock (top-level tweens only).
    void Step(double dt);
    // Shows the tween at time t of its own clock, running the callbacks passed on the way forward.
    void Render(double t);

    // Public controls (top-level only).
    bool CanControl(const char* what) const;
    void Kill(bool complete);
    void Complete();
    void Restart(bool includeDelay);
    void Rewind();

    // Kills the whole tree without completing it; OnKill of the top-level tween runs.
    void KillNow();
    TweenCore& Root();
    void MarkKilled();
    // Drops every closure (breaks handle cycles); only when nothing of this tree is running.
    void Release();
    // Back to the state of a just-made core, keeping only the entries' storage; for a released core that
    // nothing refers to.
    void ResetForReuse();

    // Sequence building.
    bool Accepts(const std::shared_ptr<TweenCore>& child, const char* what) const;
    void AddEntry(Entry entry);

private:
    void RenderBody(double bodyTime);
    void ApplyValue(std::int64_t loop, double progress);
    void RenderSequence(std::int64_t loop, double pos, double body);
    double TimelinePos(std::int64_t loop, double pos, double body) const;
    void RenderTimeline(double to);
    void RewindTimeline();
    void ResetToStart();
    bool Interrupted(std::uint64_t mark) const { return killed || epoch != mark; }
    static void Fire(const TweenCallback& fn);
};

}  // namespace eng::detail
