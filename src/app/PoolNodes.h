#pragma once
#include <type_traits>

#include "app/IObjInit.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

// What the scene-object pools need to know about what they hold: a node itself, or a component on one.
class PoolNodes {
public:
    template <class T>
    static eng::Node* NodeOf(T* obj) {
        if (!obj) return nullptr;
        if constexpr (std::is_same_v<T, eng::Node>)
            return obj;
        else
            return obj->GetNode();
    }

    // The T of a node: the node itself or its T component.
    template <class T>
    static T* FromNode(eng::Node* node) {
        if (!node) return nullptr;
        if constexpr (std::is_same_v<T, eng::Node>)
            return node;
        else
            return node->GetComponent<T>();
    }

    template <class T>
    static bool IsAlive(T* obj) {
        eng::Node* n = NodeOf(obj);
        if (!n || n->IsDestroying()) return false;
        if constexpr (!std::is_same_v<T, eng::Node>) {
            if (obj->IsDestroyed()) return false;
        }
        return true;
    }

    template <class T>
    static void CallInit(T* obj) {
        if (!obj) return;
        IObjInit* init = nullptr;
        if constexpr (std::is_same_v<T, eng::Node>)
            init = obj->template GetComponent<IObjInit>();
        else
            init = dynamic_cast<IObjInit*>(obj);
        if (init) init->Init();
    }
};
