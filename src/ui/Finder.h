#pragma once
#include <string>
#include <string_view>
#include <type_traits>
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

    // A part a template must have: as Named, but a missing one is logged (once per root and part name) and,
    // while AssertOnMissingPart is on (debug builds), stops the program, so a template that drifts from its
    // code fails a test instead of leaving a button that silently does nothing.
    // Bind<eng::Node> binds the object itself.
    template <class T>
    static eng::Handle<T> Bind(eng::Node* root, std::string_view name) {
        if constexpr (std::is_same_v<T, eng::Node>) {
            eng::Handle<eng::Node> part(DeepFind(root, name));
            if (!part) MissingPart(root, name, "Node");
            return part;
        } else {
            eng::Handle<T> part = Named<T>(root, name);
            if (!part) MissingPart(root, name, T::kName);
            return part;
        }
    }
    static void SetAssertOnMissingPart(bool on);
    static bool AssertOnMissingPart();

    // Every T on the object and its active descendants.
    template <class T>
    static std::vector<T*> DeepFindAll(eng::Node* trans) {
        return trans ? trans->GetComponentsInChildren<T>(false) : std::vector<T*>{};
    }

private:
    static void MissingPart(eng::Node* root, std::string_view name, std::string_view type);
};
