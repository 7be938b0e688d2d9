/*
 * Fetches a node's component, adding it when absent; the component overload forwards to the node
 * one, and null input gives null.
 */
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

// Get-or-add of a component.
class UIExtension {
public:
    template <class T>
    static T* GetOrAddComponent(eng::Component* component) {
        return component && component->GetNode() ? GetOrAddComponent<T>(component->GetNode()) : nullptr;
    }
    template <class T>
    static T* GetOrAddComponent(eng::Node* node) {
        return node ? node->GetOrAddComponent<T>() : nullptr;
    }
};
