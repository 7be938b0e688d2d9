/*
 * Plays the states of a controller, one per layer, by moving each layer's time, firing the clip
 * events it passes and writing the sampled curves to nodes. Play sets a layer up, binds its curves
 * to nodes and shows the first pose; Update then drives Advance every frame. Event and clip-end
 * listeners may call Play or SetController in the middle of an advance. Each Play therefore stamps
 * its layer with a new serial, and the advancing code compares serials after each callback before
 * it goes on.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Fnv1a.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"

namespace eng {
namespace {

// One writer shared by all animators. Until one is set, alpha curves have no effect.
std::function<void(Node&, float)>& AlphaWriter() {
    static std::function<void(Node&, float)> writer;
    return writer;
}

// Loops handled per advance before the rest of a huge step is dropped.
constexpr int kMaxLoopsPerAdvance = 64;

}  // namespace

Animator::Animator() { WantUpdate(); }

Animator::Animator(std::shared_ptr<AnimatorController> controller) : Animator() {
    SetController(std::move(controller));
}

// Takes the settings but not the playback: the source's bindings point at its own nodes, so the
// copy starts with blank layers.
Animator::Animator(const Animator& o)
    : Component(o), controller_(o.controller_), speed_(o.speed_), unscaled_(o.unscaled_) {
    layers_.resize(controller_ ? static_cast<std::size_t>(controller_->LayerCount()) : 0);
}

int Animator::StringToHash(std::string_view name) { return static_cast<int>(Fnv1a::Hash32(name)); }

void Animator::SetAlphaWriter(std::function<void(Node&, float)> writer) { AlphaWriter() = std::move(writer); }

// Discards all playback. An animator that is already enabled gets no new enable call, so the
// default states are started by hand.
void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    layers_.clear();
    layers_.resize(controller_ ? static_cast<std::size_t>(controller_->LayerCount()) : 0);
    if (GetNode() && IsActiveAndEnabled()) OnEnable();
}

// Restarts each layer that has a default state, so disabling and enabling again does not resume
// where it stopped.
void Animator::OnEnable() {
    if (!controller_) return;
    for (int i = 0; i < controller_->LayerCount(); ++i) {
        const std::string& def = controller_->GetLayer(i).defaultState;
        if (!def.empty()) Play(def, i);
    }
}

void Animator::Update() { Advance(unscaled_ ? Time::unscaledDeltaTime() : Time::deltaTime()); }

int Animator::GetLayerCount() const { return controller_ ? controller_->LayerCount() : 0; }

bool Animator::HasState(int layer, std::string_view state) const {
    return controller_ && controller_->FindState(layer, state) >= 0;
}

// Starts a state from the given fraction of its clip, even if it is already playing. A negative
// layer means the first layer that has the state. An unknown state returns false and leaves the
// playback as it was.
bool Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (!controller_) return false;
    if (layer < 0) {
        for (int i = 0; i < controller_->LayerCount() && layer < 0; ++i)
            if (controller_->FindState(i, state) >= 0) layer = i;
    }
    int index = controller_->FindState(layer, state);
    if (index < 0) return false;
    // The controller is shared and may have gained layers since SetController sized this list.
    if (layers_.size() < static_cast<std::size_t>(controller_->LayerCount()))
        layers_.resize(static_cast<std::size_t>(controller_->LayerCount()));
    const AnimatorController::State& st = controller_->GetLayer(layer).states[static_cast<std::size_t>(index)];
    LayerState& ls = layers_[static_cast<std::size_t>(layer)];
    ls.clip = st.clip;
    ls.name = st.name;
    ls.hash = st.nameHash;
    ls.stateSpeed = st.speed;
    ls.next = st.next;
    float len = ls.clip ? ls.clip->GetLength() : 0;
    // A fraction of 0.5 in a 0.4 second clip starts at 0.2. Events at or before that point are
    // then skipped, because FireEvents excludes its lower bound.
    ls.time = std::clamp(normalizedTime, 0.0f, 1.0f) * len;
    ls.prevTime = ls.time > 0 ? ls.time : -1;  // events at the very start fire on the first advance
    ls.loops = 0;
    ls.ended = false;
    ls.serial = ++serialCounter_;
    // Bind has to come first: it records the base values that additive clips build on, and Sample
    // overwrites them.
    Bind(ls);
    Sample(ls);
    return true;
}

// Looks up paths once per Play. A curve whose node is not found is left out until the state is
// played again.
void Animator::Bind(LayerState& ls) {
    ls.bindings.clear();
    if (!ls.clip || !GetNode()) return;
    const auto& curves = ls.clip->Curves();
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const auto& c = curves[i];
        Node* target = c.path.empty() ? GetNode() : GetNode()->FindChild(c.path);
        if (!target) continue;
        float base = 0;
        switch (c.property) {
            case AnimationClip::Property::PositionX:
                base = target->GetLocalPosition().x;
                break;
            case AnimationClip::Property::PositionY:
                base = target->GetLocalPosition().y;
                break;
            case AnimationClip::Property::PositionZ:
                base = target->GetLocalPosition().z;
                break;
            case AnimationClip::Property::Rotation:
                base = target->GetLocalRotationZ();
                break;
            case AnimationClip::Property::Scale:
            case AnimationClip::Property::ScaleX:
                base = target->GetLocalScale().x;
                break;
            case AnimationClip::Property::ScaleY:
                base = target->GetLocalScale().y;
                break;
            case AnimationClip::Property::Alpha:
                // Alpha can be written but not read here, so additive alpha multiplies 1.
                base = 1;
                break;
        }
        ls.bindings.push_back({Handle<Node>(target), i, base});
    }
}

void Animator::Sample(const LayerState& ls) const {
    if (!ls.clip) return;
    const bool additive = ls.clip->IsAdditive();
    const auto& curves = ls.clip->Curves();
    for (const Binding& b : ls.bindings) {
        Node* n = b.node.Get();
        if (!n || b.curve >= curves.size()) continue;
        const auto& c = curves[b.curve];
        float v = c.Evaluate(ls.time);
        bool multiply = c.property == AnimationClip::Property::Scale || c.property == AnimationClip::Property::ScaleX ||
                        c.property == AnimationClip::Property::ScaleY || c.property == AnimationClip::Property::Alpha;
        // With a base of 100, a position value of 12 gives 112; with a base of 2, a scale value of
        // 1.5 gives 3.
        if (additive) v = multiply ? b.base * v : b.base + v;
        // Read afresh for each binding, so separate x and y curves on one node keep each other's
        // result.
        Vec3 p = n->GetLocalPosition();
        Vec3 s = n->GetLocalScale();
        switch (c.property) {
            case AnimationClip::Property::PositionX:
                p.x = v, n->SetLocalPosition(p);
                break;
            case AnimationClip::Property::PositionY:
                p.y = v, n->SetLocalPosition(p);
                break;
            case AnimationClip::Property::PositionZ:
                p.z = v, n->SetLocalPosition(p);
                break;
            case AnimationClip::Property::Rotation:
                n->SetLocalRotationZ(v);
                break;
            case AnimationClip::Property::Scale:
                if (additive) {
                    // The base is x; keep the node's own x:y ratio.
                    float ratio = b.base != 0 ? s.y / s.x : 1;
                    // A node at scale (2, 1) with a curve value of 1.5 gets v = 3 and ratio 0.5,
                    // so it becomes (3, 1.5).
                    n->SetLocalScale(Vec3{v, v * (std::isfinite(ratio) ? ratio : 1), s.z});
                } else {
                    n->SetLocalScale(Vec3{v, v, s.z});
                }
                break;
            case AnimationClip::Property::ScaleX:
                s.x = v, n->SetLocalScale(s);
                break;
            case AnimationClip::Property::ScaleY:
                s.y = v, n->SetLocalScale(s);
                break;
            case AnimationClip::Property::Alpha:
                if (AlphaWriter()) AlphaWriter()(*n, v);
                break;
        }
    }
}

// Fires events later than from and up to to, so one on the border of two steps fires once. Returns
// false as soon as a callback has restarted or removed the layer; the caller must then drop its
// old timing.
bool Animator::FireEvents(int layer, float from, float to) {
    LayerState& ls = layers_[static_cast<std::size_t>(layer)];
    std::uint64_t serial = ls.serial;
    std::shared_ptr<AnimationClip> clip = ls.clip;  // events may be added while they fire
    for (std::size_t i = 0; i < clip->Events().size(); ++i) {
        // Copied because a callback that adds an event may move the list's storage.
        AnimationEvent e = clip->Events()[i];
        if (!(e.time > from && e.time <= to)) continue;
        onEvent.Invoke(e);
        if (Changed(layer, serial)) return false;
        // Gathered before any call, since a handler may add or remove components. The handles let
        // the loop below skip receivers that an earlier handler destroyed or disabled.
        std::vector<Handle<Component>> receivers;
        for (auto& c : GetNode()->Components())
            if (c->As<AnimationEventReceiver>()) receivers.emplace_back(c.get());
        for (auto& h : receivers) {
            Component* c = h.Get();
            if (!c || c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
            c->As<AnimationEventReceiver>()->OnAnimationEvent(e);
            if (Changed(layer, serial)) return false;
        }
    }
    return true;
}

void Animator::Advance(float dt) {
    // Written as a negation so that a NaN step is refused along with zero and negative ones.
    if (!controller_ || !(dt > 0) || !GetNode()) return;
    for (std::size_t li = 0; li < layers_.size(); ++li) {
        int layer = static_cast<int>(li);
        if (!layers_[li].clip || layers_[li].ended) continue;
        std::uint64_t serial = layers_[li].serial;
        // Indexes again on each use, because a callback can resize layers_ and invalidate a stored
        // reference.
        auto current = [&]() -> LayerState& { return layers_[li]; };
        float len = current().clip->GetLength();
        float t = current().time + dt * speed_ * current().stateSpeed;
        // Zero or negative speed holds the layer still: time does not run backwards and the pose
        // is not rewritten.
        if (t <= current().time) continue;
        bool changed = false;
        // Each pass covers one stretch up to the clip's end. With length 0.4, time 0.3 and a step
        // of 0.6, t is 0.9: the passes fire up to 0.4, wrap to 0.5, wrap to 0.1 and stop there
        // with two loops counted.
        for (int loops = 0; loops < kMaxLoopsPerAdvance; ++loops) {
            float segmentEnd = std::min(t, len);
            if (!FireEvents(layer, current().prevTime, segmentEnd)) {
                changed = true;
                break;
            }
            if (t < len) {
                current().time = current().prevTime = t;
                break;
            }
            // The clip has reached its end.
            current().time = len;
            current().prevTime = len;
            // A looping clip of zero length would never use up t, so it ends like a one-shot.
            bool loop = current().clip->IsLooping() && len > 0;
            // Set before the callback: a listener that calls Play clears the flag, and setting it
            // afterwards would freeze the new state.
            if (!loop) current().ended = true;
            onClipEnd.Invoke(layer, current().hash);
            if (Changed(layer, serial)) {
                changed = true;
                break;
            }
            if (!loop) {
                // The final pose is written before the next state binds, so an additive follower
                // builds on it. Time left beyond the end is dropped.
                Sample(current());
                // Copied because Play overwrites this field while switching states.
                std::string next = current().next;
                if (!next.empty()) Play(next, layer);
                changed = true;
                break;
            }
            ++current().loops;
            t -= len;
            current().time = 0;
            // Below zero, so that events at time 0 fire again in every round.
            current().prevTime = -1;
            if (t <= 0) {
                break;
            }
        }
        if (!changed) Sample(current());
    }
}

// A layer that no longer exists counts as changed, which keeps callers from indexing it.
bool Animator::Changed(int layer, std::uint64_t serial) const {
    return layer < 0 || static_cast<std::size_t>(layer) >= layers_.size() ||
           layers_[static_cast<std::size_t>(layer)].serial != serial;
}

int Animator::GetCurrentStateNameHash(int layer) const {
    if (layer < 0 || static_cast<std::size_t>(layer) >= layers_.size()) return 0;
    const LayerState& ls = layers_[static_cast<std::size_t>(layer)];
    return ls.name.empty() ? 0 : ls.hash;
}

// The view points into the layer's own string, so it should not be kept across a Play or
// SetController.
std::string_view Animator::GetCurrentStateName(int layer) const {
    if (layer < 0 || static_cast<std::size_t>(layer) >= layers_.size()) return {};
    return layers_[static_cast<std::size_t>(layer)].name;
}

// The whole part counts finished loops and the fraction is the place in the current one: 0.1 into
// a 0.4 second clip after two loops gives 2.25.
float Animator::GetNormalizedTime(int layer) const {
    if (layer < 0 || static_cast<std::size_t>(layer) >= layers_.size()) return 0;
    const LayerState& ls = layers_[static_cast<std::size_t>(layer)];
    float len = ls.clip ? ls.clip->GetLength() : 0;
    if (len <= 0) return ls.ended ? 1.0f : 0.0f;
    return static_cast<float>(ls.loops) + ls.time / len;
}

// An empty name matches a layer that has played nothing, and also one that does not exist.
bool Animator::IsInState(int layer, std::string_view state) const { return GetCurrentStateName(layer) == state; }

}  // namespace eng
