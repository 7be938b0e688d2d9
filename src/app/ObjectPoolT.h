/*
 * Copies of one template move between an idle list and an in-use list. Pop takes from the front of
 * the idle list, growing it through Alloc when it is empty, while Push and PushAll park a copy and
 * append it at the back. Nodes are held by handle but the component is a raw pointer, so Alloc,
 * Pop, Push and PushAll first drop entries whose node is gone.
 */
#pragma once
#include <algorithm>
#include <functional>
#include <vector>

#include "app/IPoolObject.h"
#include "engine/core/Handle.h"
#include "engine/scene/Node.h"

// The typed pool of IPoolObject components (the language cannot name it ObjectPool<T> beside the
// untyped ObjectPool). Queue order; idle copies are deactivated under m_IdleParent. T is a component
// type implementing IPoolObject, or IPoolObject itself.
template <class T>
class ObjectPoolT {
public:
    // Negative counts become 0. An increase of 0 means Pop never grows the pool, and a maximum of
    // 0 means no limit.
    ObjectPoolT(eng::Node* m_Template, int increaseCount = 1, eng::Node* idleParent = nullptr, int maxCount = 0)
        : m_Template(m_Template),
          m_IncreaseCount(std::max(increaseCount, 0)),
          m_MaxCount(std::max(maxCount, 0)),
          m_IdleParent(idleParent) {}

    void Alloc(int count) {
        eng::Node* source = m_Template.Get();
        if (!source || source->IsDestroying()) return;
        DropDead();
        // Idle and in-use copies both count towards the limit: with a maximum of 10 and 8 held,
        // Alloc(5) makes 2. At the limit the count becomes 0 and the loop does not run.
        if (m_MaxCount > 0) count = std::min(count, m_MaxCount - Count());
        for (int i = 0; i < count; ++i) {
            eng::Node* copy = eng::Node::Instantiate(source, m_IdleParent.Get(), false);
            copy->SetActive(false);
            T* obj = copy->GetComponent<T>();
            if (!obj) {
                // Pop could not hand out a copy without a T, so it is destroyed and the rest of
                // the batch is given up.
                eng::Node::Destroy(copy);
                return;
            }
            m_IdleList.push_back(Entry{eng::Handle<eng::Node>(copy), obj});
        }
    }

    // OnSpawn, then its scene object is activated.
    T* Pop() {
        DropDead();
        if (m_IdleList.empty() && m_IncreaseCount >= 1) Alloc(m_IncreaseCount);
        if (m_IdleList.empty()) return nullptr;
        Entry e = m_IdleList.front();
        m_IdleList.erase(m_IdleList.begin());
        m_UsingList.push_back(e);
        e.obj->OnSpawn();
        if (eng::Node* n = AttachedOf(e)) n->SetActive(true);
        return e.obj;
    }

    // Only a copy this pool handed out: OnUnspawn, deactivated, reset to the template's scale at the
    // origin, back under the idle parent.
    bool Push(T* obj) {
        if (!obj) return false;
        DropDead();
        auto it = std::find_if(m_UsingList.begin(), m_UsingList.end(), [obj](const Entry& e) { return e.obj == obj; });
        if (it == m_UsingList.end()) return false;
        Entry e = *it;
        m_UsingList.erase(it);
        Park(e);
        m_IdleList.push_back(e);
        return true;
    }

    void PushAll(const std::function<void(T*)>& onBeforePush = nullptr) {
        DropDead();
        while (!m_UsingList.empty()) {
            Entry e = m_UsingList.back();
            // The entry leaves the list before the callback runs, so a Push of the same object
            // from inside it finds nothing and returns false instead of parking it twice.
            m_UsingList.pop_back();
            if (onBeforePush) onBeforePush(e.obj);
            Park(e);
            m_IdleList.push_back(e);
        }
    }

    void Clear(bool deleteHolderObject) {
        for (auto* list : {&m_IdleList, &m_UsingList})
            for (Entry& e : *list)
                if (eng::Node* n = e.node.Get()) eng::Node::Destroy(n);
        m_IdleList.clear();
        m_UsingList.clear();
        if (deleteHolderObject)
            if (eng::Node* holder = m_IdleParent.Get()) eng::Node::Destroy(holder);
    }

    int Count() const { return static_cast<int>(m_IdleList.size() + m_UsingList.size()); }

private:
    struct Entry {
        eng::Handle<eng::Node> node;  // the copy's root; liveness of the component with it
        T* obj;
    };
    static eng::Node* AttachedOf(const Entry& e) {
        eng::Node* n = e.obj->AttachedSceneObject();
        return n ? n : e.node.Get();
    }
    void Park(const Entry& e) {
        // OnUnspawn comes first, while the object still has the parent, position and scale it had
        // in use.
        e.obj->OnUnspawn();
        eng::Node* n = AttachedOf(e);
        if (!n) return;
        n->SetActive(false);
        n->SetPosition({0, 0, 0});
        n->SetRotationZ(0);
        if (eng::Node* t = m_Template.Get()) n->SetLocalScale(t->GetLocalScale());
        n->SetParent(m_IdleParent.Get(), false);
    }
    void DropDead() {
        // The handle is tested first, because only a node that still exists can be asked whether
        // it is being destroyed.
        auto dead = [](const Entry& e) { return !e.node || e.node->IsDestroying(); };
        std::erase_if(m_IdleList, dead);
        std::erase_if(m_UsingList, dead);
    }

    eng::Handle<eng::Node> m_Template;
    int m_IncreaseCount;
    int m_MaxCount;
    eng::Handle<eng::Node> m_IdleParent;
    std::vector<Entry> m_IdleList;
    std::vector<Entry> m_UsingList;
};
