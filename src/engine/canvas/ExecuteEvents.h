/*
 * Finds the components of a node that implement a handler interface and calls them.
 * GetEventHandler climbs the parents with CanHandle, Execute serves a single node, and
 * ExecuteHierarchy joins the two.
 */
#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace eng {

// Delivers an event to the handler components of an object (active and enabled ones, in component order).
class ExecuteEvents {
public:
    template <class H>
    static bool CanHandle(const Node* n) {
        if (!n || !n->ActiveInHierarchy()) return false;
        for (auto& c : n->Components())
            if (!c->IsDestroyed() && c->IsActiveAndEnabled() && c->As<H>()) return true;
        return false;
    }

    // The first object from `n` upwards that handles H.
    template <class H>
    static Node* GetEventHandler(Node* n) {
        for (Node* t = n; t; t = t->GetParent())
            if (CanHandle<H>(t)) return t;
        return nullptr;
    }

    template <class H, class F>
    static bool Execute(Node* n, F&& call) {
        if (!n || !n->ActiveInHierarchy()) return false;
        // Targets are collected as handles before the first call, because a handler may add,
        // disable or destroy components; each one is checked again just before its turn.
        std::vector<Handle<Component>> targets;
        for (auto& c : n->Components())
            if (!c->IsDestroyed() && c->IsActiveAndEnabled() && c->As<H>())
                targets.emplace_back(c.get());
        for (auto& h : targets) {
            Component* c = h.Get();
            if (!c || c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
            call(*c->As<H>());
        }
        // Tells whether handlers were found, even if all of them were skipped in the loop.
        return !targets.empty();
    }

    // Only the first handling object gets the event; its ancestors do not. Returns that object, or
    // null.
    template <class H, class F>
    static Node* ExecuteHierarchy(Node* n, F&& call) {
        Node* t = GetEventHandler<H>(n);
        if (t) Execute<H>(t, call);
        return t;
    }
};

}  // namespace eng
