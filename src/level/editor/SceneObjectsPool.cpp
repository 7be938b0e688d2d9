/*
 * Moves copies between two handle lists, pools for idle ones and popAllList for those handed out.
 */
#include "level/editor/SceneObjectsPool.h"

#include <algorithm>

SceneObjectsPool::SceneObjectsPool(eng::Node* go, eng::Node* pushParent) : go(go), pushParent(pushParent) {}

eng::Node* SceneObjectsPool::Pop() {
    eng::Node* obj = nullptr;
    // Handles whose node is gone give null and are discarded until a live one turns up.
    while (!pools.empty() && !obj) {
        obj = pools.back().Get();
        pools.pop_back();
    }
    if (!obj) {
        eng::Node* prototype = go.Get();
        if (!prototype) return nullptr;
        obj = eng::Node::Instantiate(prototype, prototype->GetParent());
    }
    popAllList.emplace_back(obj);
    return obj;
}

void SceneObjectsPool::Push(eng::Node* obj) {
    if (!obj) return;
    if (eng::Node* parent = pushParent.Get()) obj->SetParent(parent, false);
    std::erase_if(popAllList, [obj](const eng::Handle<eng::Node>& h) { return h.Get() == obj; });
    obj->SetActive(false);
    pools.emplace_back(obj);
}

void SceneObjectsPool::RecycleOutAll() {
    // Push erases from popAllList, so the loop walks a copy; the final clear drops handles to
    // nodes that are gone.
    std::vector<eng::Handle<eng::Node>> out = popAllList;
    for (const auto& h : out)
        if (eng::Node* obj = h.Get()) Push(obj);
    popAllList.clear();
}
