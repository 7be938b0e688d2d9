/*
 * Makes tweens and hands back handles to them. A maker wraps a property in a getter and a setter;
 * Make checks these, takes a core from the scene's TweenManager and gives it a PropertyValue, and
 * Register binds the target and adds the core to the manager. PropertyValue then does the work
 * through the closures: Capture reads the start, Apply writes a step, and Recycle puts the object
 * among the spares of its type. DelayedCall and NewSequence register cores without giving them a
 * value.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"

namespace eng::tween {
namespace {

// Arithmetic of the tweenable types.
float Add(float a, float b) { return a + b; }
float Sub(float a, float b) { return a - b; }
float Mul(float a, float s) { return a * s; }
Vec2 Add(Vec2 a, Vec2 b) { return a + b; }
Vec2 Sub(Vec2 a, Vec2 b) { return a - b; }
Vec2 Mul(Vec2 a, float s) { return a * s; }
Vec3 Add(Vec3 a, Vec3 b) { return a + b; }
Vec3 Sub(Vec3 a, Vec3 b) { return a - b; }
Vec3 Mul(Vec3 a, float s) { return a * s; }
Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
Color Mul(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }

// A property's tweener value. Released values wait among their type's spares (made ahead, up to a limit) for
// the next tween, so starting a tween does not allocate one.
template <class T>
class PropertyValue final : public detail::TweenValue {
public:
    // A full box keeps about 60 pieces, each holding its pop-in's two values between merges.
    static constexpr std::size_t kSpares = 160;

    // A spare still has the fields of its last tween, so all of them are set again here, and a
    // field added to the class needs its reset here too. With the spares used up, as by a 161st
    // value of one type alive at once, a new one is allocated.
    static std::unique_ptr<detail::TweenValue> Make(std::function<T()> get, std::function<void(T)> set, T end) {
        auto& spares = Spares();
        if (spares.empty()) return std::make_unique<PropertyValue>(std::move(get), std::move(set), end);
        std::unique_ptr<PropertyValue> v = std::move(spares.back());
        spares.pop_back();
        v->get_ = std::move(get);
        v->set_ = std::move(set);
        v->endParam_ = v->end_ = end;
        v->start_ = T{};
        return v;
    }

    PropertyValue(std::function<T()> get, std::function<void(T)> set, T end)
        : get_(std::move(get)), set_(std::move(set)), endParam_(end), end_(end) {}

    // Takes ownership of this object, so the caller must have released it from its own unique_ptr
    // and must not touch it afterwards. When the list is full, self deletes the object on return.
    void Recycle() override {
        std::unique_ptr<PropertyValue> self(this);
        // Dropping the closures lets go of whatever they captured, such as the shared float in
        // Value, which a waiting spare would otherwise keep alive.
        get_ = nullptr;
        set_ = nullptr;
        if (auto& spares = Spares(); spares.size() < kSpares) spares.push_back(std::move(self));
    }

    // With a start of 3 and an endParam_ of 2, a relative capture sets end_ to 5 and an absolute
    // one to 2. endParam_ itself stays as given, so capturing again does not add to an earlier
    // sum.
    void Capture(bool relative) override {
        start_ = get_();
        end_ = relative ? Add(start_, endParam_) : endParam_;
    }

    void Apply(float eased, std::int64_t loopOffset) override {
        T from = start_, to = end_;
        // The offset shifts both ends by whole changes, so the round with offset 3 begins where
        // the one with offset 2 ends. For 10 to 30 and an offset of 2, from is 50 and to is 70,
        // and an eased value of 0.5 writes 60.
        if (loopOffset != 0) {
            T change = Sub(end_, start_);
            from = Add(start_, Mul(change, static_cast<float>(loopOffset)));
            to = Add(from, change);
        }
        // The ends are written as captured, not recomputed: a finished tween sits exactly on them.
        if (eased == 0)
            set_(from);
        else if (eased == 1)
            set_(to);
        else
            set_(Add(from, Mul(Sub(to, from), eased)));
    }

private:
    // Tweens run on the main thread. Never destroyed: a scene let go at exit still gives its values back.
    static std::vector<std::unique_ptr<PropertyValue>>& Spares() {
        static auto* spares = [] {
            auto* made = new std::vector<std::unique_ptr<PropertyValue>>;
            made->reserve(kSpares);
            for (std::size_t i = 0; i < kSpares; ++i)
                made->push_back(std::make_unique<PropertyValue>(nullptr, nullptr, T{}));
            return made;
        }();
        return *spares;
    }

    std::function<T()> get_;
    std::function<void(T)> set_;
    T endParam_{}, start_{}, end_{};
};

// A null target fails both casts and lands on the current scene, which is how unbound tweens and
// sequences get theirs. So does a node or component that is in no scene.
Scene& SceneOf(Object* target) {
    if (auto* n = dynamic_cast<Node*>(target); n && n->GetScene()) return *n->GetScene();
    if (auto* c = dynamic_cast<Component*>(target); c && c->GetNode() && c->GetNode()->GetScene())
        return *c->GetNode()->GetScene();
    return Scene::Current();
}

// Searches in the same order as SceneOf, but through CurrentOrNull and FindSystem, so the result
// can be null and callers must test it.
TweenManager* ManagerOf(const Object* target) {
    Scene* scene = nullptr;
    if (auto* n = dynamic_cast<const Node*>(target))
        scene = n->GetScene();
    else if (auto* c = dynamic_cast<const Component*>(target); c && c->GetNode())
        scene = c->GetNode()->GetScene();
    if (!scene) scene = Scene::CurrentOrNull();
    return scene ? scene->FindSystem<TweenManager>() : nullptr;
}

// A fresh core from the manager that will run it (one left by a dead tween nobody holds, when there is one).
std::shared_ptr<detail::TweenCore> NewCore(Object* target) { return SceneOf(target).GetSystem<TweenManager>().NewCore(); }

std::shared_ptr<detail::TweenCore> Register(Object* target, std::shared_ptr<detail::TweenCore> core) {
    core->BindTarget(target);
    SceneOf(target).GetSystem<TweenManager>().Add(core);
    return core;
}

// The value tweens made here all pass through this function. An empty handle can mean a dead
// target or a tween meant to have none, and bound tells them apart: only the first is refused.
// Refusals return before a core or a spare is taken, so nothing has to be undone.
template <class T>
Tween Make(Handle<Object> target, bool bound, std::function<T()> get, std::function<void(T)> set, T end,
           float duration) {
    if (bound && !target) {
        Log::Warning("tween: target is null or destroyed; nothing to tween");
        return {};
    }
    if (!get || !set) {
        Log::Warning("tween: a getter and a setter are required");
        return {};
    }
    auto core = NewCore(target.Get());
    // A negative duration becomes 0.
    core->duration = std::max(0.0f, duration);
    core->value = PropertyValue<T>::Make(std::move(get), std::move(set), end);
    return Tween(Register(target.Get(), std::move(core)));
}

// One axis of a vector property; the other axes are read fresh at each write.
template <class V>
Tween Axis(Handle<Object> target, std::function<V()> get, std::function<void(V)> set, float V::*axis, float end,
           float duration) {
    // Empty functions are passed on as empty: the lambdas below are non-empty whatever they wrap,
    // so Make would accept them and the first call would throw.
    if (!get || !set) return Make<float>(target, true, nullptr, nullptr, end, duration);
    // Both closures need their own copy of get, since a write starts with a read. To bring x to 7
    // the setter reads (1, 4) and writes (7, 4), so a y changed by something else since the last
    // step is kept.
    return Make<float>(
        target, true, [get, axis] { return get().*axis; },
        [get, set, axis](float x) {
            V v = get();
            v.*axis = x;
            set(v);
        },
        end, duration);
}

// A node tween's closures hold the node itself, which keeps them in std::function's own storage: the node is
// the tween's target, and a tween whose target is gone or going is killed before it reads or writes.
template <Vec3 (Node::*Get)() const, void (Node::*Set)(Vec3)>
Tween NodeAxis(Handle<Node> n, float Vec3::*axis, float end, float duration) {
    // The node must be alive here, which OnNode has checked. Get and Set are template arguments
    // and take no room in the closures, which carry just p and axis.
    Node* p = n.Get();
    return Make<float>(
        n, true, [p, axis] { return (p->*Get)().*axis; },
        [p, axis](float x) {
            Vec3 v = (p->*Get)();
            v.*axis = x;
            (p->*Set)(v);
        },
        end, duration);
}

// Tests the node once on behalf of the node makers, so that make can use the raw pointer. A node
// whose destruction has begun is refused as well.
template <class F>
Tween OnNode(Handle<Node> node, F&& make) {
    if (!node || node->IsDestroying()) {
        Log::Warning("tween: target node is null or destroyed; nothing to tween");
        return {};
    }
    return make(node);
}

}  // namespace

Tween Move(Handle<Node> node, Vec3 end, float duration) {
    // The outer lambda may capture by reference because OnNode calls it before returning. The
    // inner closures outlive this call and so copy p.
    return OnNode(node, [&](Handle<Node> n) {
        Node* p = n.Get();
        return Make<Vec3>(
            n, true, [p] { return p->GetPosition(); }, [p](Vec3 v) { p->SetPosition(v); }, end, duration);
    });
}

Tween MoveX(Handle<Node> node, float end, float duration) {
    // Getter and setter must belong to the same space: a local getter with a world setter would
    // write the other axes back in the wrong space at each step.
    return OnNode(node, [&](Handle<Node> n) { return NodeAxis<&Node::GetPosition, &Node::SetPosition>(n, &Vec3::x, end, duration); });
}

Tween MoveY(Handle<Node> node, float end, float duration) {
    return OnNode(node, [&](Handle<Node> n) { return NodeAxis<&Node::GetPosition, &Node::SetPosition>(n, &Vec3::y, end, duration); });
}

Tween LocalMove(Handle<Node> node, Vec3 end, float duration) {
    return OnNode(node, [&](Handle<Node> n) {
        Node* p = n.Get();
        return Make<Vec3>(
            n, true, [p] { return p->GetLocalPosition(); }, [p](Vec3 v) { p->SetLocalPosition(v); }, end, duration);
    });
}

Tween LocalMoveX(Handle<Node> node, float end, float duration) {
    return OnNode(node, [&](Handle<Node> n) { return NodeAxis<&Node::GetLocalPosition, &Node::SetLocalPosition>(n, &Vec3::x, end, duration); });
}

Tween LocalMoveY(Handle<Node> node, float end, float duration) {
    return OnNode(node, [&](Handle<Node> n) { return NodeAxis<&Node::GetLocalPosition, &Node::SetLocalPosition>(n, &Vec3::y, end, duration); });
}

// Only the end is uniform: from (1, 2, 1) to 3, each axis covers its own distance and the scale is
// (2, 2.5, 2) halfway.
Tween Scale(Handle<Node> node, float end, float duration) { return Scale(node, Vec3{end, end, end}, duration); }

Tween Scale(Handle<Node> node, Vec3 end, float duration) {
    return OnNode(node, [&](Handle<Node> n) {
        Node* p = n.Get();
        return Make<Vec3>(
            n, true, [p] { return p->GetLocalScale(); }, [p](Vec3 v) { p->SetLocalScale(v); }, end, duration);
    });
}

Tween ScaleX(Handle<Node> node, float end, float duration) {
    return OnNode(node, [&](Handle<Node> n) { return NodeAxis<&Node::GetLocalScale, &Node::SetLocalScale>(n, &Vec3::x, end, duration); });
}

Tween ScaleY(Handle<Node> node, float end, float duration) {
    return OnNode(node, [&](Handle<Node> n) { return NodeAxis<&Node::GetLocalScale, &Node::SetLocalScale>(n, &Vec3::y, end, duration); });
}

Tween RotateZ(Handle<Node> node, float endDegrees, float duration) {
    return OnNode(node, [&](Handle<Node> n) {
        Node* p = n.Get();
        // Apply sees an ordinary float: from 350 to 10 the angle falls by 340 and passes 180
        // halfway, not taking the short way through 360.
        return Make<float>(
            n, true, [p] { return p->GetRotationZ(); }, [p](float d) { p->SetRotationZ(d); }, endDegrees, duration);
    });
}

Tween LocalRotateZ(Handle<Node> node, float endDegrees, float duration) {
    return OnNode(node, [&](Handle<Node> n) {
        Node* p = n.Get();
        return Make<float>(
            n, true, [p] { return p->GetLocalRotationZ(); }, [p](float d) { p->SetLocalRotationZ(d); }, endDegrees,
            duration);
    });
}

Tween To(Handle<Object> target, std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    return Make<float>(target, true, std::move(get), std::move(set), end, duration);
}
Tween To(Handle<Object> target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration) {
    return Make<Vec2>(target, true, std::move(get), std::move(set), end, duration);
}
Tween To(Handle<Object> target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration) {
    return Make<Vec3>(target, true, std::move(get), std::move(set), end, duration);
}
Tween To(Handle<Object> target, std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
    return Make<Color>(target, true, std::move(get), std::move(set), end, duration);
}
// The empty handle is accepted because bound is false. No target's death ends this tween, so what
// the closures refer to must outlive it, or the tween must be killed first.
Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    return Make<float>({}, false, std::move(get), std::move(set), end, duration);
}
Tween To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration) {
    return Make<Vec2>({}, false, std::move(get), std::move(set), end, duration);
}
Tween To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration) {
    return Make<Vec3>({}, false, std::move(get), std::move(set), end, duration);
}
Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
    return Make<Color>({}, false, std::move(get), std::move(set), end, duration);
}

Tween AnchorPos(Handle<Object> target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
                float duration) {
    return Make<Vec2>(target, true, std::move(get), std::move(set), end, duration);
}
Tween AnchorPosX(Handle<Object> target, std::function<Vec2()> get, std::function<void(Vec2)> set, float end,
                 float duration) {
    return Axis<Vec2>(target, std::move(get), std::move(set), &Vec2::x, end, duration);
}
Tween AnchorPosY(Handle<Object> target, std::function<Vec2()> get, std::function<void(Vec2)> set, float end,
                 float duration) {
    return Axis<Vec2>(target, std::move(get), std::move(set), &Vec2::y, end, duration);
}

Tween ColorTo(Handle<Object> target, std::function<Color()> get, std::function<void(Color)> set, Color end,
              float duration) {
    return Make<Color>(target, true, std::move(get), std::move(set), end, duration);
}

Tween Fade(Handle<Object> target, std::function<Color()> get, std::function<void(Color)> set, float endAlpha,
           float duration) {
    return Axis<Color>(target, std::move(get), std::move(set), &Color::a, endAlpha, duration);
}

Tween Value(float from, float to, float duration, std::function<void(float)> onValue) {
    // Both closures share this float as the property: the setter stores each step where the getter
    // reads. Captured by value, it would be two separate copies, and the getter would keep
    // returning from.
    auto value = std::make_shared<float>(from);
    return Make<float>(
        {}, false, [value] { return *value; },
        [value, fn = std::move(onValue)](float v) {
            *value = v;
            if (fn) fn(v);
        },
        to, duration);
}

// fn is stored as onComplete, so it runs when the tween completes after its delay. No value is
// set, so code that handles cores must expect one without.
Tween DelayedCall(float delay, TweenCallback fn) {
    auto core = NewCore(nullptr);
    core->delay = std::max(0.0f, delay);
    core->onComplete = std::move(fn);
    return Tween(Register(nullptr, std::move(core)));
}

Sequence NewSequence() {
    auto core = NewCore(nullptr);
    core->isSequence = true;
    // Make leaves the ease as NewCore gave it, but a sequence sets Linear, so its own progress
    // stays even.
    core->ease = detail::EaseSpec::Of(Ease::Linear);
    return Sequence(Register(nullptr, std::move(core)));
}

// A null target is looked up in the current scene. Without a scene or a manager the answer is 0.
int KillTweensOf(const Object* target, bool complete) {
    TweenManager* m = ManagerOf(target);
    return m ? m->KillTweensOf(target, complete) : 0;
}

bool IsTweening(const Object* target) {
    TweenManager* m = ManagerOf(target);
    return m && m->IsTweening(target);
}

}  // namespace eng::tween
