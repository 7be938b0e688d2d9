#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/TypeId.h"
#include "engine/scene/ComponentClass.h"

namespace eng {

class Node;
class Scene;
class CloneMap;
struct CloneFields;
class Routine;
class RoutineHandle;
struct Collision2D;
class Collider2D;

// Every component class the game names at run time declares its name this way.
#define ENG_COMPONENT(ClassName)                                                                                     \
public:                                                                                                              \
    static constexpr const char* kName = #ClassName;                                                                 \
    const char* TypeName() const override { return kName; }                                                          \
    std::unique_ptr<::eng::Component> CloneComponent() const override { return std::make_unique<ClassName>(*this); } \
    friend struct ::eng::CloneFields;                                                                                \
                                                                                                                     \
private:

// Base of all behaviour attached to a Node. The node owns its components.
// Hooks run on the main thread in the order documented in Scene.h.
class Component : public Object {
public:
    static constexpr const char* kName = "Component";

    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    virtual const char* TypeName() const { return kName; }

    Node* GetNode() const { return node_; }
    Node& node() const { return *node_; }
    const std::string& GetName() const;

    // Behaviour switch: a disabled component gets no OnEnable / Update / LateUpdate / FixedUpdate.
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }
    bool IsUpdateIdle() const { return updateIdle_; }

    template <class T>
    T* GetComponent() const;

    // This component as a T (a class it is or derives from, or an interface it implements), else null. Constant
    // time: what its class is gets learnt once per T (see ComponentClass.h).
    template <class T>
    T* As() const {
        using U = std::remove_cv_t<T>;
        auto* self = const_cast<Component*>(this);
        if constexpr (std::is_same_v<U, Component>) {
            return self;
        } else {
            const ComponentClass& cls = Class();
            const int id = TypeId<U>();
            std::int32_t offset = cls.Offset(id);
            if (offset == ComponentClass::kUnknown) offset = cls.Learn(id, this, dynamic_cast<U*>(self));
            if (offset == ComponentClass::kNotA) return nullptr;
            return reinterpret_cast<U*>(reinterpret_cast<char*>(self) + offset);
        }
    }
    const ComponentClass& Class() const {
        if (!class_) class_ = &ComponentClass::Of(typeid(*this));
        return *class_;
    }

    // Routines end when the host's node is deactivated or destroyed (see Routine.h).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Deep copy used by Instantiate; ENG_COMPONENT provides it through the copy constructor.
    virtual std::unique_ptr<Component> CloneComponent() const = 0;
    // After a clone: point handles that referred into the source tree at the clone's objects (RemapFields
    // does it for the fields a class lists, see CloneFields.h).
    virtual void RemapReferences(const CloneMap&) {}

    // Hooks (public so the scene and the physics module can call them; game code never calls them).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D*) {}
    virtual void OnTriggerExit2D(Collider2D*) {}

protected:
    // Per-frame work is opt-in; call these in the constructor (copied to clones).
    void WantUpdate(bool on = true) { wantUpdate_ = on; }
    void WantLateUpdate(bool on = true) { wantLateUpdate_ = on; }
    void WantFixedUpdate(bool on = true) { wantFixedUpdate_ = on; }
    // While idle the scene's Update walk passes this component by without reading it, keeping its place in the
    // order. Only for a component whose Update would do nothing until it wakes itself again.
    void SetUpdateIdle(bool idle);

private:
    friend class Node;
    friend class Scene;

    Node* node_ = nullptr;
    mutable const ComponentClass* class_ = nullptr;  // of the finished object: set once it is attached
    bool enabled_ = true;
    bool wantUpdate_ = false;
    bool wantLateUpdate_ = false;
    bool wantFixedUpdate_ = false;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable did not yet
    bool destroyed_ = false;
    bool startQueued_ = false;
    bool registered_ = false;  // in the scene's per-frame call lists
    bool updateIdle_ = false;  // mirrored by its entry in the scene's Update list
};

}  // namespace eng
