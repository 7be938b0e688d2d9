#pragma once
#include <algorithm>
#include <vector>

#include "app/GObjPool.h"

// GObjPool that also keeps the objects handed out (poplist, in hand-out order).
template <class T>
class GObjPool_WithPopList : public GObjPool<T> {
public:
    GObjPool_WithPopList(eng::Node* parent, T* spawnObj, int count) : GObjPool<T>(parent, spawnObj, count) {}

    // With isRecycleSpawnObj the template object itself is prepared (IObjInit) and, when active, taken
    // into the pool like any copy.
    GObjPool_WithPopList(eng::Node* parent, T* spawnObj, bool isRecycleSpawnObj, int count)
        : GObjPool<T>(parent, spawnObj, count) {
        if (!isRecycleSpawnObj || !spawnObj) return;
        PoolNodes::CallInit(spawnObj);
        eng::Node* node = PoolNodes::NodeOf(spawnObj);
        if (node && node->ActiveSelf()) this->RecycleObj(spawnObj);
    }

    // The handed-out objects, by reference (handles: one destroyed elsewhere reads as null).
    std::vector<eng::Handle<T>>& GetOutlist() { return poplist; }

    // Recycles everything handed out, last first.
    void RecycleOutlist() {
        std::vector<eng::Handle<T>> out = poplist;
        for (auto it = out.rbegin(); it != out.rend(); ++it)
            if (T* obj = it->Get()) this->RecycleObj(obj);
        poplist.clear();
    }

    std::vector<eng::Handle<T>> poplist;

protected:
    void OnHandedOut(T* obj) override { poplist.emplace_back(obj); }
    void OnTakenBack(T* obj) override {
        std::erase_if(poplist, [obj](const eng::Handle<T>& h) { return h.Get() == obj || !h; });
    }
    void OnCleaned() override { poplist.clear(); }
    void ReserveForAhead(std::size_t objects) override { poplist.reserve(objects); }
};
