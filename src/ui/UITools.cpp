/*
 * Searches and edits node trees for windows: finding nodes, re-parenting, layers, canvas order and
 * the background mask. The depth functions share GetSortedPanel, each working on a list borrowed
 * from ListPool. AddBgColliderToTarget combines the others: it looks for an existing mask by name,
 * picks the lowest canvas as parent, attaches the new node there and stretches it.
 */
#include "ui/UITools.h"

#include <algorithm>

#include "app/ListPool.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "ui/OverdrawHelper.h"

eng::Node* UITools::FindUIRoot(eng::Node* node) {
    if (!node) return nullptr;
    auto* canvas = node->GetComponentInParent<eng::Canvas>();
    if (!canvas) return nullptr;
    // A nested canvas is swapped for its root; if no root is reported, the nearest canvas stands
    // in.
    if (!canvas->IsRootCanvas())
        if (eng::Canvas* root = canvas->GetRootCanvas()) canvas = root;
    return canvas->GetNode();
}

eng::Node* UITools::FindDeepChild(eng::Node* node, std::string_view childName) {
    if (!node || childName.empty()) return nullptr;
    for (int i = 0; i < node->ChildCount(); ++i)
        if (eng::Node* c = node->GetChild(i); c->GetName() == childName) return c;
    // Depth does not decide between subtrees: a match four levels down under the first child wins
    // over one two levels down under the second. Names must match exactly, and the starting node
    // itself is not tested.
    for (int i = 0; i < node->ChildCount(); ++i)
        if (eng::Node* found = FindDeepChild(node->GetChild(i), childName)) return found;
    return nullptr;
}

void UITools::AddChildToTarget(eng::Node* target, eng::Node* child, bool resetPosition, bool setLayerFromParent) {
    if (!target || !child) return;
    child->SetParent(target, false);
    // Re-anchor in the new parent first, so the reset below is not read as a move of the anchored position.
    if (auto* rect = child->GetComponent<eng::RectTransform>()) rect->ForceUpdateRectTransforms();
    if (resetPosition) {
        child->SetLocalScale(eng::Vec3{1, 1, 1});
        child->SetLocalPosition(eng::Vec3{0, 0, 0});
        child->SetLocalRotationZ(0);
    }
    // Runs after the re-parenting and covers the child's whole subtree, so nodes below it lose
    // layers of their own.
    if (setLayerFromParent) SetLayer(child, target->GetLayer());
}

void UITools::SetLayer(eng::Node* node, int layer) {
    if (!node) return;
    if (node->GetLayer() != layer) node->SetLayer(layer);
    // Descends even when this node already has the layer, since its descendants may differ.
    for (int i = 0; i < node->ChildCount(); ++i) SetLayer(node->GetChild(i), layer);
}

int UITools::NameToLayer(std::string_view layerName) {
    struct Named {
        std::string_view name;
        int layer;
    };
    static constexpr Named kLayers[] = {
        {"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5}};
    for (const auto& l : kLayers)
        if (l.name == layerName) return l.layer;
    // -1 lets the by-name SetLayer tell an unknown name from "Default", which is layer 0. The
    // comparison is case-sensitive.
    return -1;
}

void UITools::SetLayer(eng::Node* node, std::string_view layerName) {
    if (layerName.empty()) return;
    int layer = NameToLayer(layerName);
    if (layer >= 0) SetLayer(node, layer);
}

void UITools::GetSortedPanel(eng::Node* node, bool includeInactive, std::vector<eng::Canvas*>& panels) {
    panels.clear();
    if (!node) return;
    panels = node->GetComponentsInChildren<eng::Canvas>(includeInactive);
    // The stable sort keeps canvases of equal order in the sequence GetComponentsInChildren
    // returned them, so repeated calls on an unchanged tree agree on which comes first or last.
    std::stable_sort(panels.begin(), panels.end(),
                     [](const eng::Canvas* a, const eng::Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

eng::Node* UITools::GetPanelDepthMaxMin(eng::Node* node, bool isMax, bool includeInactive) {
    // The list is on loan from the pool and has to go back through Push on each path out.
    // GetSortedPanel clears it first, so leftovers from an earlier user do no harm.
    auto* panels = ListPool<eng::Canvas*>::Pop();
    GetSortedPanel(node, includeInactive, *panels);
    eng::Node* found = nullptr;
    if (!panels->empty()) found = (isMax ? panels->back() : panels->front())->GetNode();
    ListPool<eng::Canvas*>::Push(panels);
    return found;
}

int UITools::GetTargetMaxPanelDepth(eng::Node* node, bool includeInactive) {
    auto* panels = ListPool<eng::Canvas*>::Pop();
    GetSortedPanel(node, includeInactive, *panels);
    // A canvas may itself have order -1, so this result alone does not prove that there are no
    // canvases.
    int depth = panels->empty() ? -1 : panels->back()->sortingOrder;
    ListPool<eng::Canvas*>::Push(panels);
    return depth;
}

void UITools::SetTargetMinPanelDepth(eng::Node* node, int minDepth) {
    auto* panels = ListPool<eng::Canvas*>::Pop();
    GetSortedPanel(node, true, *panels);
    // Ties get distinct numbers: orders 5, 5, 9 with minDepth 20 become 20, 21, 22. Gaps between
    // the old orders are not kept.
    for (eng::Canvas* c : *panels) c->sortingOrder = minDepth++;
    ListPool<eng::Canvas*>::Push(panels);
}

void UITools::FillInCanvas(eng::RectTransform* rect) {
    if (!rect) return;
    rect->SetAnchors(eng::Vec2{0, 0}, eng::Vec2{1, 1});
    rect->SetOffsetMin(eng::Vec2{0, 0});
    rect->SetOffsetMax(eng::Vec2{0, 0});
}

eng::Node* UITools::AddBgColliderToTarget(eng::Node* target, bool isTransparent, bool& isNew, float alpha) {
    isNew = false;
    if (!target) return nullptr;
    // An existing mask is returned as it is: isTransparent and alpha are not applied to it, and
    // isNew stays false so the caller can tell.
    if (eng::Node* existing = FindDeepChild(target, kWindowBgName)) return existing;
    // Inactive canvases count here, so a window that is still hidden gets its mask on the same
    // canvas as a visible one.
    eng::Node* parent = GetPanelDepthMaxMin(target, false, true);
    if (!parent) parent = target;
    eng::Node* mask = eng::Node::Create(kWindowBgName);
    // The mask has no RectTransform yet, so this sets just parent, scale, position, rotation and
    // layer; the stretching has to wait for FillInCanvas, after the component is added.
    AddChildToTarget(parent, mask, true, true);
    mask->SetAsFirstSibling();
    auto* rect = mask->AddComponent<eng::RectTransform>();
    eng::Image* image = isTransparent ? mask->AddComponent<OverdrawHelper>() : mask->AddComponent<eng::Image>();
    image->SetColor(isTransparent ? eng::Color{0, 0, 0, 0} : eng::Color{0, 0, 0, alpha});
    FillInCanvas(rect);
    isNew = true;
    return mask;
}
