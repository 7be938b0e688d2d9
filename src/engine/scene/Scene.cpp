#include "engine/scene/Scene.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"

namespace eng {
namespace {
Scene* gCurrent = nullptr;
std::vector<void (*)()>& TeardownHooks() {
    static std::vector<void (*)()> hooks;
    return hooks;
}
}  // namespace

void Scene::AddTeardownHook(void (*hook)()) {
    if (hook && std::find(TeardownHooks().begin(), TeardownHooks().end(), hook) == TeardownHooks().end())
        TeardownHooks().push_back(hook);
}

Scene::Scene() {
    root_.reset(new Node(this, "<scene>"));
    root_->isRootContainer_ = true;
    root_->activeInHierarchy_ = true;
    prototypeRoot_.reset(new Node(this, "<prototypes>"));
    prototypeRoot_->isRootContainer_ = true;
    prototypeRoot_->activeSelf_ = false;
    previousCurrent_ = gCurrent;
    gCurrent = this;
}

Scene::~Scene() {
    tearingDown_ = true;
    Scene* outer = gCurrent;
    gCurrent = this;
    ForEachSystem([](SceneSystem& s) { s.OnSceneTeardown(); });
    // Components see OnDisable and OnDestroy as on any destroy, then everything is freed.
    while (root_->ChildCount() > 0) Node::Destroy(root_->GetChild(root_->ChildCount() - 1));
    while (prototypeRoot_->ChildCount() > 0) Node::Destroy(prototypeRoot_->GetChild(prototypeRoot_->ChildCount() - 1));
    FreeDestroyed();
    root_.reset();
    prototypeRoot_.reset();
    FreeDestroyed();
    // Work let go by routines and components during the teardown would otherwise never be freed.
    for (auto hook : TeardownHooks()) hook();
    systemLists_.reset();
    for (auto it = systems_.rbegin(); it != systems_.rend(); ++it) {
        systemsByType_[static_cast<std::size_t>(it->type)] = nullptr;
        it->system.reset();
    }
    systems_.clear();
    gCurrent = outer == this ? previousCurrent_ : outer;
}

Scene& Scene::Current() {
    ENG_ASSERT(gCurrent && "no scene: create an eng::Scene first");
    return *gCurrent;
}
Scene* Scene::CurrentOrNull() { return gCurrent; }
void Scene::SetCurrent(Scene* scene) { gCurrent = scene; }

Node* Scene::CreateNode(std::string name, Node* parent) {
    auto node = std::unique_ptr<Node>(new Node(this, std::move(name)));
    Node* raw = node.get();
    Node* target = parent ? parent : root_.get();
    target->AddChildAt(std::move(node), -1);
    raw->UpdateActiveInHierarchy(target->activeInHierarchy_);
    return raw;
}

Node* Scene::Find(std::string_view name, bool includeInactive) const {
    Node* found = nullptr;
    root_->Visit([&](Node& n) {
        if (found) return false;
        if (&n != root_.get() && !includeInactive && !n.ActiveInHierarchy()) return false;
        if (&n != root_.get() && n.GetName() == name) found = &n;
        return !found;
    });
    return found;
}

void Scene::SendApplicationPause(bool paused) {
    std::vector<Handle<Component>> all;
    root_->Visit([&](Node& n) {
        for (auto& c : n.Components())
            if (c->awoken_ && !c->destroyed_) all.emplace_back(c.get());
        return true;
    });
    for (auto& h : all)
        if (auto* c = h.Get()) c->OnApplicationPause(paused);
}

void Scene::QueueStart(Component* c) {
    if (c->started_ || c->startQueued_) return;
    c->startQueued_ = true;
    pendingStarts_.emplace_back(c);
}

void Scene::Register(Component* c) {
    if (c->registered_) return;
    if (!c->wantUpdate_ && !c->wantLateUpdate_ && !c->wantFixedUpdate_) return;
    c->registered_ = true;
    if (c->wantUpdate_) updates_.items.push_back({c, c->updateIdle_});
    if (c->wantLateUpdate_) lateUpdates_.items.push_back({c, false});
    if (c->wantFixedUpdate_) fixedUpdates_.items.push_back({c, false});
}

void Scene::Unregister(Component* c) {
    // Entries of inactive components are skipped and dropped at the end of the frame.
    if (c->registered_) listsDirty_ = true;
}

void Scene::MarkUpdateIdle(Component* c, bool idle) {
    // Components go idle and wake seldom (a timer ran out, a new one began), so a search is cheap enough.
    for (CallList::Entry& e : updates_.items)
        if (e.component == c) e.idle = idle;
}

void Scene::QueueDestroy(std::unique_ptr<Node> node) { destroyedNodes_.push_back(std::move(node)); }
void Scene::QueueDestroy(std::unique_ptr<Component> component) { destroyedComponents_.push_back(std::move(component)); }

void Scene::CallList::Run(void (Component::*hook)(), bool Component::*wants) {
    std::size_t n = items.size();  // added during the run: from the next frame
    for (std::size_t i = 0; i < n; ++i) {
        if (items[i].idle) continue;
        Component* c = items[i].component;
        if (!c->enabledCalled_ || c->destroyed_ || !(c->*wants)) continue;
        // A component enabled this frame waits for its Start, which comes first next frame.
        if (!c->started_) continue;
        (c->*hook)();
    }
}

void Scene::CallList::Compact() {
    // What goes is gone from every list (the test is the component's own state), so it may register again.
    std::erase_if(items, [](const Entry& e) {
        Component* c = e.component;
        if (!c->destroyed_ && c->enabledCalled_) return false;
        c->registered_ = false;
        return true;
    });
}

void Scene::CallList::DropDestroyed() {
    // Only what is about to be freed: a component switched off stays listed until the end of the frame, so one
    // switched on again meanwhile keeps its place.
    std::erase_if(items, [](const Entry& e) {
        Component* c = e.component;
        if (!c->destroyed_) return false;
        c->registered_ = false;
        return true;
    });
}

void Scene::RunStarts() {
    // Starts queued by a Start run in the same pass.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i].Get();
        if (!c) continue;
        if (c->destroyed_ || !c->enabledCalled_) {
            c->startQueued_ = false;  // queued again when it is next enabled
            continue;
        }
        c->startQueued_ = false;
        if (c->started_) continue;
        c->started_ = true;
        c->Start();
    }
    pendingStarts_.clear();
}

void Scene::Tick(float deltaSeconds) {
    Scene* outer = gCurrent;
    gCurrent = this;
    if (deltaSeconds < 0) deltaSeconds = 0;
    realtimeSinceStartup += deltaSeconds;
    unscaledDeltaTime = std::min(deltaSeconds, kMaxDeltaTime);
    deltaTime = unscaledDeltaTime * timeScale;
    unscaledTime += unscaledDeltaTime;
    time += deltaTime;
    ++frameCount;

    phase_ = Phase::Input;
    ForEachSystem(kInput, [](SceneSystem& s) { s.OnInput(); });

    phase_ = Phase::Fixed;
    RunStarts();  // Start comes before a component's first FixedUpdate too
    fixedAccumulator_ += deltaTime;
    int steps = 0;
    while (fixedAccumulator_ >= kFixedDeltaTime - 1e-6f && steps < kMaxFixedSteps) {
        inFixedStep = true;
        fixedUpdates_.Run(&Component::FixedUpdate, &Component::wantFixedUpdate_);
        ForEachSystem(kFixedStep, [](SceneSystem& s) { s.OnFixedStep(kFixedDeltaTime); });
        inFixedStep = false;
        fixedAccumulator_ -= kFixedDeltaTime;
        ++steps;
    }
    if (steps == kMaxFixedSteps) fixedAccumulator_ = std::min(fixedAccumulator_, kFixedDeltaTime);
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;

    phase_ = Phase::Update;
    RunStarts();
    updates_.Run(&Component::Update, &Component::wantUpdate_);

    phase_ = Phase::Resume;
    ForEachSystem(kResume, [](SceneSystem& s) { s.OnResume(); });

    phase_ = Phase::Tweens;
    ForEachSystem(kTweens, [](SceneSystem& s) { s.OnTweens(); });

    phase_ = Phase::Late;
    lateUpdates_.Run(&Component::LateUpdate, &Component::wantLateUpdate_);
    ForEachSystem(kLayout, [](SceneSystem& s) { s.OnLayout(); });

    phase_ = Phase::Render;
    ForEachSystem(kRender, [](SceneSystem& s) { s.OnRender(); });

    phase_ = Phase::EndOfFrame;
    ForEachSystem(kEndOfFrame, [](SceneSystem& s) { s.OnEndOfFrame(); });
    FreeDestroyed();
    // Entries go only when a listed component is switched off or destroyed, and each of those says so.
    if (listsDirty_) {
        for (auto* list : {&updates_, &lateUpdates_, &fixedUpdates_}) list->Compact();
        listsDirty_ = false;
    }
    phase_ = Phase::Idle;
    gCurrent = outer ? outer : this;
}

void Scene::FreeDestroyed() {
    // OnDestroy may destroy more; loop until nothing is left.
    while (!destroyedNodes_.empty() || !destroyedComponents_.empty()) {
        auto nodes = std::move(destroyedNodes_);
        auto comps = std::move(destroyedComponents_);
        destroyedNodes_.clear();
        destroyedComponents_.clear();
        for (auto& c : comps)
            if (c->awoken_) c->OnDestroy();
        for (auto& n : nodes) {
            n->Visit([this](Node& x) {
                for (auto& c : x.components_) {
                    if (c->awoken_ && !c->destroyed_) {
                        c->destroyed_ = true;
                        x.Changed();
                        Unregister(c.get());
                        c->OnDestroy();
                    }
                    c->destroyed_ = true;
                    x.Changed();
                    Unregister(c.get());
                }
                return true;
            });
        }
        if (listsDirty_)
            for (auto* list : {&updates_, &lateUpdates_, &fixedUpdates_}) list->DropDestroyed();
        comps.clear();
        nodes.clear();
    }
}

}  // namespace eng
