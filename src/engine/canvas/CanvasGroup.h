#pragma once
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

}  // namespace eng
