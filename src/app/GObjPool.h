#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/PoolNodes.h"
#include "app/ZelmorDebug.h"
#include "engine/core/Handle.h"
#include "engine/scene/Node.h"

// A pool of scene objects cloned from a hidden prototype (a private clone of the template, named
// clone name + "prototype"), all living under `parent`. Reuse is a stack: the most recently recycled
// object comes out first. T is eng::Node or a component type. The pool holds handles: an object
// destroyed by someone else simply drops out. Owned by its user (a dropper, an effect container, a list).
template <class T>
class GObjPool {
public:
    GObjPool(eng::Node* parent, T* spawnObj, int count) : parent(parent) {
        eng::Node* source = PoolNodes::NodeOf(spawnObj);
        if (!source) return;  // no prototype: GetPrototype says so
        eng::Node* protoNode = eng::Node::Instantiate(source, parent);
        protoNode->SetName(protoNode->GetName() + "prototype");
        prototype = eng::Handle<T>(PoolNodes::FromNode<T>(protoNode));
        // The first copies are cloned while the prototype is still active, so they wake up at once.
        Produce(count);
        protoNode->SetActive(false);
    }
    virtual ~GObjPool() = default;
    GObjPool(const GObjPool&) = delete;
    GObjPool& operator=(const GObjPool&) = delete;

    // An active object: the last recycled one, or a new clone. It keeps the parent and place it had;
    // callers place it.
    T* GetObj() {
        T* obj = nullptr;
        while (!pool.empty() && !obj) {
            T* top = pool.back().Get();
            pool.pop_back();
            if (PoolNodes::IsAlive(top)) obj = top;
        }
        if (!obj) obj = InstantiateObj();
        if (!obj) return nullptr;
        PoolNodes::NodeOf(obj)->SetActive(true);
        Expand_Get(obj);
        OnHandedOut(obj);
        return obj;
    }

    // Back to the stack, deactivated, under `parent` (world position kept). The prototype, an object
    // already idle and null are ignored.
    void RecycleObj(T* obj) {
        if (!PoolNodes::IsAlive(obj) || obj == prototype.Get() || IsIdle(obj)) return;
        eng::Node* node = PoolNodes::NodeOf(obj);
        eng::Node* home = parent.Get();
        if (home && node->GetParent() != home) node->SetParent(home, true);
        node->SetActive(false);
        Expand_RecycleObj(obj);
        OnTakenBack(obj);
        pool.emplace_back(obj);
    }

    // `count` more idle copies.
    void Produce(int count) {
        for (int i = 0; i < count; ++i) {
            T* obj = InstantiateObj();
            if (!obj) return;
            pool.emplace_back(obj);
            PoolNodes::NodeOf(obj)->SetActive(false);
        }
    }

    // Builds copies of the prototype ahead (outside the scene, unnumbered) until `count` wait, at most kMostAhead:
    // the next new objects take them, as alike as if made then, without building anything in that frame.
    void MakeAhead(int count) {
        T* proto = prototype.Get();
        if (!proto) return;
        count = std::min(count, kMostAhead);
        while (AheadCount() < count) {
            auto copy = eng::Node::CloneAhead(PoolNodes::NodeOf(proto));
            if (!copy) return;
            ahead.push_back(std::move(copy));
        }
        const auto most = static_cast<std::size_t>(made + AheadCount());
        pool.reserve(most);
        ReserveForAhead(most);
    }
    int AheadCount() const { return static_cast<int>(ahead.size()); }
    static constexpr int kMostAhead = 64;
    // The copies built ahead, not yet placed: whoever changes the prototype later changes these alike.
    template <class Fn>
    void ForEachAhead(Fn&& fn) {
        for (auto& node : ahead)
            if (T* obj = PoolNodes::FromNode<T>(node.get())) fn(obj);
    }

    // Destroys every child of `parent` except the first (the prototype) and forgets the idle ones.
    void CleanPool() {
        eng::Node* home = parent.Get();
        if (!home || home->ChildCount() < 2) return;
        pool.clear();
        OnCleaned();
        for (int i = home->ChildCount() - 1; i >= 1; --i) eng::Node::Destroy(home->GetChild(i));
    }

    T* GetPrototype() {
        T* proto = prototype.Get();
        if (!proto) ZelmorDebug::LogWarning("无法获得原型，对象池初始化否？");
        return proto;
    }

    // A new copy of the prototype under `parent`, prepared once through IObjInit.
    T* InstantiateObj() {
        T* proto = prototype.Get();
        if (!proto) return nullptr;
        eng::Node* copy = nullptr;
        if (!ahead.empty()) {
            copy = eng::Node::Place(std::move(ahead.back()), parent.Get());
            ahead.pop_back();
        } else {
            copy = eng::Node::Instantiate(PoolNodes::NodeOf(proto), parent.Get());
        }
        ++made;
        T* obj = PoolNodes::FromNode<T>(copy);
        PoolNodes::CallInit(obj);
        return obj;
    }

    // How many idle objects wait (for tests and diagnostics).
    int IdleCount() const { return static_cast<int>(pool.size()); }

protected:
    // For subclasses: reset or prepare an object as it goes out or comes back.
    virtual void Expand_Get(T* /*obj*/) {}
    virtual void Expand_RecycleObj(T* /*obj*/) {}

    // Bookkeeping of GObjPool_WithPopList.
    virtual void OnHandedOut(T*) {}
    virtual void OnTakenBack(T*) {}
    virtual void OnCleaned() {}
    // Room for the objects made ahead in the lists a subclass keeps.
    virtual void ReserveForAhead(std::size_t /*objects*/) {}

    bool IsIdle(T* obj) const {
        return std::any_of(pool.begin(), pool.end(), [obj](const eng::Handle<T>& h) { return h.Get() == obj; });
    }

    std::vector<eng::Handle<T>> pool;
    eng::Handle<eng::Node> parent;
    eng::Handle<T> prototype;
    std::vector<std::unique_ptr<eng::Node>> ahead;
    int made = 0;  // copies placed so far
};
