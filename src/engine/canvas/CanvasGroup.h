#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace eng {

class Node;

// Alpha and input switches for a subtree. Nested groups multiply alpha and AND the flags,
// unless a group ignores its parents.
class CanvasGroup : public Component {
    ENG_COMPONENT(CanvasGroup)
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // What the enabled groups at and above `node` amount to.
    static float AlphaAt(const Node* node);
    static bool InteractableAt(const Node* node);
    static bool BlocksRaycastsAt(const Node* node);
};

// The enabled groups at and above one node, found again only when the hierarchy changed (parents,
// components, enabled switches); their alpha and switches are read as they are now. For what asks every
// frame, as each selectable does for its look.
class CanvasGroupChain {
public:
    CanvasGroupChain() = default;
    CanvasGroupChain(const CanvasGroupChain&) {}  // a copy sits on another node: it looks again
    CanvasGroupChain& operator=(const CanvasGroupChain&) { return *this; }

    // As CanvasGroup::InteractableAt.
    bool InteractableAt(const Node* node);

private:
    struct Entry {
        Handle<CanvasGroup> group;
        int level;  // 0 for the node's own, 1 for its parent's ...
    };
    std::vector<Entry> groups_;
    const Node* node_ = nullptr;
    std::uint64_t stamp_ = 0;
};

}  // namespace eng
