#pragma once
#include <type_traits>

#include "engine/core/Format.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

// Base of the managers that live as scene components. T is the subclass (declaring ENG_COMPONENT(T)).
// Instance() returns the stored instance, else the first active T in the scene, else a new node "[T]"
// carrying a T. OnInit runs exactly once per object, whichever of Instance, Init and Awake gets there first.
// Subclasses that override Awake or OnDestroy call the base's first. Main thread only.
// Base lets a manager sit on another component class (the room-service callbacks of the duel).
template <class T, class Base = eng::Component>
class SceneSingleton : public Base {
    static_assert(std::is_base_of_v<eng::Component, Base>, "a scene singleton is a component");

public:
    // Set by the end of Awake to keep the object across scene changes (one scene here: kept as a flag).
    bool DontDes = false;

    static T* Instance() { return Create(true); }

    // The stored instance or null; never creates, finds or initialises anything.
    static T* InstanceNotAutoCreate() { return Alive(); }

    // Runs OnInit unless it has run for this object.
    void Init() {
        if (_IsSingletonInit) return;
        _IsSingletonInit = true;
        OnInit();
    }

    bool IsSingletonInit() const { return _IsSingletonInit; }

    void Awake() override {
        if (!Alive()) {
            _instance = eng::Handle<T>(static_cast<T*>(this));
            if (!_IsSingletonInit) {
                _IsSingletonInit = true;
                OnInit();
            }
        }
        // DontDes would mark the object to survive a scene change; the game runs in one scene.
    }

    void OnDestroy() override {
        _IsSingletonInit = false;
        // Only the stored instance clears the slot: a duplicate going away (or an old instance whose
        // deferred destruction ends after a replacement was made) must not orphan the live one.
        if (_instance.Get() == static_cast<T*>(this)) _instance.Reset();
    }

protected:
    SceneSingleton() = default;

    // Instance's work; requireRunning refuses (with the error line) while no scene runs or it is tearing down.
    static T* Create(bool requireRunning) {
        if (T* alive = Alive()) return alive;
        eng::Scene* scene = eng::Scene::CurrentOrNull();
        if (requireRunning && (!scene || scene->TearingDown())) {
            eng::Log::Error("非运行状态，中断实例化！");
            return nullptr;
        }
        // Without a scene there is nowhere to put the object.
        if (!scene) return nullptr;
        T* found = scene->template FindComponent<T>();
        _instance = eng::Handle<T>(found);
        if (!found) {
            eng::Node* node = eng::Node::Create(eng::Format("[{0}]", T::kName));
            // Awake runs inside AddComponent: it stores the instance and runs OnInit.
            T* added = node->AddComponent<T>();
            _instance = eng::Handle<T>(added);
        } else if (!found->_IsSingletonInit) {
            found->_IsSingletonInit = true;
            static_cast<SceneSingleton*>(found)->OnInit();
        }
        return Alive();
    }

    // A clone is a new object: its OnInit has not run.
    SceneSingleton(const SceneSingleton& other) : Base(other), DontDes(other.DontDes) {}

    virtual void OnInit() = 0;

private:
    static T* Alive() {
        T* t = _instance.Get();
        if (!t || t->IsDestroyed() || !t->GetNode() || t->GetNode()->IsDestroying()) return nullptr;
        return t;
    }

    bool _IsSingletonInit = false;
    static inline eng::Handle<T> _instance;
};
