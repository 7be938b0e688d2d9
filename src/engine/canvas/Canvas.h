#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace eng {

class CanvasScaler;
class RectTransform;

// A drawing surface for the UI under its node. Root canvases (no enabled canvas above) and nested canvases
// with overrideSorting are drawn and hit-tested in order of sorting layer, then sorting order, then
// hierarchy; a nested canvas without override is drawn with its parent canvas, in hierarchy order.
// A root canvas covers the screen: its rectangle is the screen size divided by scaleFactor, its node is
// scaled by scaleFactor, so world coordinates under it are screen units (canvas units, origin bottom-left).
class Canvas : public Component {
    ENG_COMPONENT(Canvas)
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    bool overrideSorting = false;
    // Root canvases only; a CanvasScaler on the node writes it.
    float scaleFactor = 1;

    bool IsRootCanvas() const;
    Canvas* GetRootCanvas() const;
    // The nearest enabled canvas above this one.
    Canvas* GetParentCanvas() const;
    // Drawn as its own batch (root, or nested with overrideSorting).
    bool IsSortRoot() const;
    int SortingLayerOrder() const;
    // Added when missing.
    RectTransform* GetRectTransform() const;

    // Finishes pending rectangle and layout work of every canvas now.
    static void ForceUpdateCanvases();

    // Called by the canvas system for root canvases: size and place against the screen.
    void ApplyRootPlacement(Vec2 screenSize);
    // Whether what a placement reads (the screen, the scale, the node's transform and hierarchy, its rectangle
    // and the rectangle above it) is as it was at the last NoteRootPlacement: the pass then has nothing to do.
    bool RootPlacementCurrent(Vec2 screenSize) const;
    void NoteRootPlacement(Vec2 screenSize);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float ScaleFor(Vec2 screenSize) const;

    // What the last placement read. The rectangle and scaler found then are good while the chain stamp holds.
    struct Placed {
        bool valid = false;
        Vec2 screen{};
        float scale = 0;
        std::uint64_t transform = 0, chain = 0, rectChanges = 0;
        Rect parentRect{};
        const RectTransform* rect = nullptr;
        const CanvasScaler* scaler = nullptr;
        int scalerMode = 0;
        Vec2 referenceResolution{};
        float match = 0, constantFactor = 0;
        Placed() = default;
        Placed(const Placed&) {}  // a copy sits elsewhere: it is placed afresh
        Placed& operator=(const Placed&) { return *this; }
    };
    Placed placed_;
    // Whether a canvas is above changes only with the nodes above; the pass asks every frame.
    mutable std::uint64_t rootSeenAt_ = ~std::uint64_t{0};
    mutable bool root_ = false;
};

}  // namespace eng
