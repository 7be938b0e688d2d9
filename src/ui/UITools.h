#pragma once
#include <string_view>
#include <vector>

namespace eng {
class Canvas;
class Node;
class RectTransform;
}  // namespace eng

// Hierarchy, depth and mask helpers of the window framework. Null objects are tolerated everywhere: the
// operation does nothing or gives null. Main thread only.
class UITools {
public:
    // The name of the background mask object; the window manager finds it again by this name.
    static constexpr const char* kWindowBgName = "_WindowBg";

    template <class T>
    static T* GetOrAddComponent(eng::Node* node);

    // The node of the root canvas above (or at) the object; null without a canvas above.
    static eng::Node* FindUIRoot(eng::Node* node);

    // Direct children first; then each child's subtree in order, searched the same way.
    static eng::Node* FindDeepChild(eng::Node* node, std::string_view childName);
    template <class T>
    static T* FindDeepChild(eng::Node* node, std::string_view childName);

    // Re-parents child under target without keeping its world position; resetPosition: scale 1, position 0,
    // rotation 0; setLayerFromParent: the child's subtree gets the target's layer.
    static void AddChildToTarget(eng::Node* target, eng::Node* child, bool resetPosition = true,
                                 bool setLayerFromParent = true);
    // The node and its descendants.
    static void SetLayer(eng::Node* node, int layer);
    // By layer name ("Default", "UI" ...); an empty or unknown name does nothing.
    static void SetLayer(eng::Node* node, std::string_view layerName);
    // The number of a built-in layer name, -1 for none.
    static int NameToLayer(std::string_view layerName);

    // Every canvas at and under the object, by ascending sorting order.
    static void GetSortedPanel(eng::Node* node, bool includeInactive, std::vector<eng::Canvas*>& panels);
    // The object carrying the highest (isMax) or lowest ordered canvas under the object.
    static eng::Node* GetPanelDepthMaxMin(eng::Node* node, bool isMax, bool includeInactive);
    // The highest canvas sorting order under the object, -1 without canvases.
    static int GetTargetMaxPanelDepth(eng::Node* node, bool includeInactive);
    // Renumbers every canvas under the object (inactive ones too), in ascending present order, from minDepth up.
    static void SetTargetMinPanelDepth(eng::Node* node, int minDepth);

    // Anchors (0,0)-(1,1) and zero offsets: the rectangle covers its parent.
    static void FillInCanvas(eng::RectTransform* rect);

    // The "_WindowBg" object of the target, made when missing (isNew): first child of the object holding
    // the target's lowest-ordered canvas, stretched over it; an invisible click catcher when isTransparent,
    // else black with `alpha`.
    static eng::Node* AddBgColliderToTarget(eng::Node* target, bool isTransparent, bool& isNew, float alpha);
};

#include "engine/scene/Node.h"

template <class T>
T* UITools::GetOrAddComponent(eng::Node* node) {
    return node ? node->GetOrAddComponent<T>() : nullptr;
}

template <class T>
T* UITools::FindDeepChild(eng::Node* node, std::string_view childName) {
    eng::Node* found = FindDeepChild(node, childName);
    return found ? found->GetComponent<T>() : nullptr;
}
