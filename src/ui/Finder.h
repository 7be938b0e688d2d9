#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Node.h"

// Finds the parts of a window, cell or widget by object name.
class Finder {
public:
    // Depth-first, pre-order: the object itself, then each child's whole subtree in sibling order.
    // Exact (ordinal) name match; inactive objects are searched too. Null when nothing matches.
    static eng::Node* DeepFind(eng::Node* trans, std::string_view name);

    // The T on the object of that name under trans, as a handle (null when either is missing).
    template <class T>
    static eng::Handle<T> Named(eng::Node* trans, std::string_view name) {
        eng::Node* n = DeepFind(trans, name);
        return eng::Handle<T>(n ? n->GetComponent<T>() : nullptr);
    }

    // Every T on the object and its active descendants.
    template <class T>
    static std::vector<T*> DeepFindAll(eng::Node* trans) {
        return trans ? trans->GetComponentsInChildren<T>(false) : std::vector<T*>{};
    }
};
