#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/TypeId.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneSystem.h"

namespace eng {

// The scene and its frame. One main thread; each Tick runs these phases in this order:
//  1. Input: systems' OnInput (SDL events become pointer and key events, the event system dispatches).
//  2. Start callbacks of components enabled since the last frame; then fixed steps: while the accumulator of game time
//  holds fixedDeltaTime (0.02 s), at most kMaxFixedSteps:
//     FixedUpdate callbacks, then systems' OnFixedStep (a physics step, then its recorded contacts delivered).
//  3. Start callbacks of components enabled in phases 1-2, then Update callbacks in registration order.
//  4. Resumption: posted main-thread closures, routines and tasks whose waits are due (systems' OnResume).
//  5. Tweens advance (systems' OnTweens).
//  6. LateUpdate callbacks, then pending layout (systems' OnLayout).
//  7. Render (systems' OnRender).
//  8. End-of-frame waits (systems' OnEndOfFrame); nodes and components destroyed this frame get OnDestroy
//     and are freed.
// A component added or enabled during phase 3 gets its first Update in the next frame.
class Scene {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaxDeltaTime = 0.1f;  // a stall never feeds the physics more than this
    static constexpr int kMaxFixedSteps = 5;

    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene that Node::Create, Time and the systems' static helpers use.
    static Scene& Current();
    static Scene* CurrentOrNull();
    static void SetCurrent(Scene* scene);
    // Run at every scene's teardown once its nodes are freed, for work other engine parts keep outside any
    // scene (the task module frees coroutines nobody owns). Registered once per process, at start-up.
    static void AddTeardownHook(void (*hook)());

    // Runs one frame of `deltaSeconds` real time.
    void Tick(float deltaSeconds);

    Node* CreateNode(std::string name, Node* parent = nullptr);
    // Holds template prototypes: inactive, never found by global finds, never updated.
    Node& PrototypeRoot() { return *prototypeRoot_; }
    Node& Root() { return *root_; }

    Node* Find(std::string_view name, bool includeInactive = false) const;
    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        return root_->GetComponentInChildren<T>(includeInactive);
    }
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const {
        return root_->GetComponentsInChildren<T>(includeInactive);
    }

    // Delivered to every awoken component (minimise, focus loss, quit: true; restore: false).
    void SendApplicationPause(bool paused);

    // Systems run in the order of their T::kOrder within each phase, whenever they were created.
    template <class T>
    T& GetSystem() {
        if (T* found = FindSystem<T>()) return *found;
        auto sys = std::make_unique<T>(*this);
        T& ref = *sys;
        auto pos = systems_.begin();
        while (pos != systems_.end() && pos->order <= T::kOrder) ++pos;
        const int id = TypeId<T>();
        systems_.insert(pos, SystemEntry{id, T::kOrder, HooksOf<T>(), std::move(sys)});
        if (systemsByType_.size() <= static_cast<std::size_t>(id))
            systemsByType_.resize(static_cast<std::size_t>(id) + 1);
        systemsByType_[static_cast<std::size_t>(id)] = &ref;
        auto lists = std::make_shared<SystemLists>();
        for (auto& e : systems_) {
            lists->all.push_back(e.system.get());
            for (int h = 0; h < kHookCount; ++h)
                if (e.hooks & (1u << h)) lists->byHook[static_cast<std::size_t>(h)].push_back(e.system.get());
        }
        systemLists_ = std::move(lists);
        return ref;
    }
    template <class T>
    T* FindSystem() const {
        // Rectangles ask for their canvas system on every move: an index, not a search.
        const auto id = static_cast<std::size_t>(TypeId<T>());
        return id < systemsByType_.size() ? static_cast<T*>(systemsByType_[id]) : nullptr;
    }

    // Frame clock (see Time.h).
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float time = 0;
    float unscaledTime = 0;
    double realtimeSinceStartup = 0;
    float timeScale = 1;
    std::int64_t frameCount = 0;
    int targetFrameRate = 60;
    bool inFixedStep = false;
    enum class Phase { Idle, Input, Fixed, Update, Resume, Tweens, Late, Render, EndOfFrame };
    Phase phase() const { return phase_; }

    // For the node and component implementation.
    void QueueStart(Component* c);
    void Register(Component* c);
    // A component was switched off or destroyed: its entries go at the end of the frame.
    void Unregister(Component* c);
    void MarkUpdateIdle(Component* c, bool idle);
    void QueueDestroy(std::unique_ptr<Node> node);
    void QueueDestroy(std::unique_ptr<Component> component);
    bool TearingDown() const { return tearingDown_; }

private:
    struct CallList {
        // Plain pointers: a listed component is taken out before it is freed (FreeDestroyed), so the walk
        // each frame reads only the components themselves, and not even those while they are idle.
        struct Entry {
            Component* component;
            bool idle;
        };
        std::vector<Entry> items;
        void Run(void (Component::*hook)(), bool Component::*wants);
        void Compact();
        void DropDestroyed();
    };
    // The frame's system hooks; a phase calls only the systems whose class overrides its hook.
    enum Hook { kInput, kFixedStep, kResume, kTweens, kLayout, kRender, kEndOfFrame, kHookCount };
    template <class T>
    static constexpr unsigned HooksOf() {
        unsigned m = 0;
        auto mark = [&m](bool overridden, Hook h) { m |= overridden ? 1u << h : 0u; };
        mark(!std::is_same_v<decltype(&T::OnInput), decltype(&SceneSystem::OnInput)>, kInput);
        mark(!std::is_same_v<decltype(&T::OnFixedStep), decltype(&SceneSystem::OnFixedStep)>, kFixedStep);
        mark(!std::is_same_v<decltype(&T::OnResume), decltype(&SceneSystem::OnResume)>, kResume);
        mark(!std::is_same_v<decltype(&T::OnTweens), decltype(&SceneSystem::OnTweens)>, kTweens);
        mark(!std::is_same_v<decltype(&T::OnLayout), decltype(&SceneSystem::OnLayout)>, kLayout);
        mark(!std::is_same_v<decltype(&T::OnRender), decltype(&SceneSystem::OnRender)>, kRender);
        mark(!std::is_same_v<decltype(&T::OnEndOfFrame), decltype(&SceneSystem::OnEndOfFrame)>, kEndOfFrame);
        return m;
    }
    struct SystemLists {
        std::vector<SceneSystem*> all;
        std::array<std::vector<SceneSystem*>, kHookCount> byHook;
    };
    // Over the lists as they were: a system created while a phase runs joins from the next phase on
    // (creating one makes new lists, so this walk is never disturbed and allocates nothing).
    template <class F>
    void ForEachSystem(F&& f) {
        std::shared_ptr<const SystemLists> lists = systemLists_;
        if (!lists) return;
        for (SceneSystem* s : lists->all) f(*s);
    }
    template <class F>
    void ForEachSystem(Hook hook, F&& f) {
        std::shared_ptr<const SystemLists> lists = systemLists_;
        if (!lists) return;
        for (SceneSystem* s : lists->byHook[static_cast<std::size_t>(hook)]) f(*s);
    }
    void RunStarts();
    void FreeDestroyed();

    std::unique_ptr<Node> root_;
    std::unique_ptr<Node> prototypeRoot_;
    struct SystemEntry {
        int type;  // TypeId
        int order;
        unsigned hooks;  // bit per Hook its class overrides
        std::unique_ptr<SceneSystem> system;
    };
    std::vector<SystemEntry> systems_;
    std::vector<SceneSystem*> systemsByType_;         // by TypeId; null where the scene has no such system
    std::shared_ptr<const SystemLists> systemLists_;  // systems_ in order, remade on every addition
    CallList updates_, lateUpdates_, fixedUpdates_;
    bool listsDirty_ = false;  // a listed component was switched off or destroyed since the lists were compacted
    std::vector<Handle<Component>> pendingStarts_;
    std::vector<std::unique_ptr<Node>> destroyedNodes_;
    std::vector<std::unique_ptr<Component>> destroyedComponents_;
    float fixedAccumulator_ = 0;
    Phase phase_ = Phase::Idle;
    bool tearingDown_ = false;
    Scene* previousCurrent_ = nullptr;
};

}  // namespace eng
