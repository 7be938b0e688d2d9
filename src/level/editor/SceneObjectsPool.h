#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Node.h"

// A small pool of copies of one scene object for editor widgets: Pop reuses the last idle copy or makes a
// new one; Push parks a copy, hidden, under pushParent.
class SceneObjectsPool {
public:
    SceneObjectsPool(eng::Node* go, eng::Node* pushParent);

    eng::Handle<eng::Node> go;
    eng::Handle<eng::Node> pushParent;
    std::vector<eng::Handle<eng::Node>> pools;
    std::vector<eng::Handle<eng::Node>> popAllList;

    eng::Node* Pop();
    void Push(eng::Node* obj);
    void RecycleOutAll();
    const std::vector<eng::Handle<eng::Node>>& GetOutList() const { return popAllList; }
};
