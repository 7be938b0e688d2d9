#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace eng {

// The rectangle of a UI node, placed in its parent's rectangle by anchors and a pivot.
// The anchored position is the pivot's offset from the anchor reference point (the anchors' rectangle
// blended by the pivot); the node's local position follows from it, and moving the node directly moves
// the anchored position along. A change of size or pivot reaches the children at once; what the node
// reports (a direct move, a new parent, a change among the children, activation) queues the rectangle for
// the canvas system's next pass, so that pass touches only what changed.
class RectTransform : public Component, private NodeLayoutListener {
    ENG_COMPONENT(RectTransform)
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() = default;
    RectTransform(const RectTransform&) = default;
    ~RectTransform() override;

    Vec2 GetAnchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vec2 v);
    Vec2 GetAnchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    // Moving the pivot keeps the anchored position, so the rectangle moves around the pivot.
    Vec2 GetPivot() const { return pivot_; }
    void SetPivot(Vec2 v);
    Vec2 GetAnchoredPosition() const;
    void SetAnchoredPosition(Vec2 v);
    void SetAnchoredPositionX(float x);
    void SetAnchoredPositionY(float y);
    Vec2 GetSizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 v);
    // Lower-left and upper-right corners relative to the anchors.
    Vec2 GetOffsetMin() const;
    void SetOffsetMin(Vec2 v);
    Vec2 GetOffsetMax() const;
    void SetOffsetMax(Vec2 v);

    // In this node's local space: x, y is the lower-left corner relative to the pivot.
    Rect GetRect() const;
    Vec2 GetSize() const { return GetRect().size(); }
    float GetWidth() const { return GetRect().width; }
    float GetHeight() const { return GetRect().height; }
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the rectangle to one edge of the parent, `inset` away from it, with `size` along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Anchors (0,0)-(1,1), zero offsets: covers the parent.
    void StretchToParent();

    // Corners bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> GetLocalCorners() const;
    std::array<Vec3, 4> GetWorldCorners() const;
    // Screen points are world points for overlay canvases (canvas units, origin bottom-left, y up).
    bool ContainsScreenPoint(Vec2 screenPoint) const;
    Vec2 ScreenPointToLocalPoint(Vec2 screenPoint) const;

    // The parent's rectangle transform, if the parent node has one.
    RectTransform* GetParentRect() const;

    // Re-reads the parent's rectangle and re-places this node and its descendants.
    void ForceUpdateRectTransforms();

    // Bumps whenever this rectangle's size or pivot changes.
    std::uint64_t RectVersion() const { return rectVersion_; }
    // Bumps with every setter and with everything the node reports (a move, a new parent, a change among the
    // children, activation): what is worked out from this rectangle's inputs is kept while it holds.
    std::uint64_t ChangeCount() const { return changeCount_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // For the canvas system's pass over queued rectangles: re-place against the parent's rectangle, noticing
    // reparenting and changes of the child list. True when this rectangle changed (the children are then
    // re-placed by RefreshChildren).
    bool RefreshFromParent(const Rect& parentRect);
    void RefreshChildren();

private:
    friend class CanvasSystem;
    // Per object, never copied to a clone.
    struct RefreshState {
        bool queued = false;   // waits in the canvas system's queue
        bool placing = false;  // the node moves because this component placed it
        bool full = false;     // more than a direct move waits for the pass
        // Where the node sat when the canvas system last looked (its depth, whether a canvas is above it).
        std::uint64_t hierarchySeen = 0;
        int depth = 0;
        bool underCanvas = false;
        RefreshState() = default;
        RefreshState(const RefreshState&) {}
        RefreshState& operator=(const RefreshState&) { return *this; }
    };

    void NodeMoved() override;
    void NodeParentChanged() override;
    void NodeChildrenChanged() override;
    void NodeActivated() override;
    // Not full: only the node moved, so the pass only re-places it (its rectangle, parent and children
    // are as they were; a change to those queues a full refresh).
    void QueueRefresh(bool full = true);
    void QueueChildren();

    void SyncFromNode() const;
    void Changed();
    void Place(const Rect& parentRect);
    Rect ComputeRect(const Rect& parentRect) const;
    Rect ParentRectNow(bool* has = nullptr) const;
    // Keeps the rectangle; when it changed, a new version and a layout pass. Whether it changed.
    bool StoreRect(const Rect& r);
    void MarkParentLayout();

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    mutable Vec2 anchoredPosition_{0, 0};
    Vec2 sizeDelta_{100, 100};

    // What this component last wrote to the node's local position, to notice direct moves.
    mutable Vec2 lastLocal_{0, 0};
    mutable bool placed_ = false;
    Rect lastRect_{};
    bool hasLastRect_ = false;
    Handle<Node> lastParent_;
    // The parent's rectangle, looked up again when the node's chain stamp moves; never copied to a clone.
    struct ParentRectCache {
        RectTransform* rect = nullptr;
        std::uint64_t chain = 0;
        bool known = false;
        ParentRectCache() = default;
        ParentRectCache(const ParentRectCache&) {}
        ParentRectCache& operator=(const ParentRectCache&) { return *this; }
    };
    mutable ParentRectCache parentRectCache_;
    std::uint64_t childSignature_ = 0;
    std::uint64_t rectVersion_ = 0;
    std::uint64_t changeCount_ = 0;
    RefreshState refresh_;
    // GetRect's last answer, good while no rectangle's size inputs and no hierarchy changed anywhere.
    struct RectCache {
        std::uint64_t sizes = 0, hierarchy = 0;
        Rect rect{};
        RectCache() = default;
        RectCache(const RectCache&) {}
        RectCache& operator=(const RectCache&) { return *this; }
    };
    mutable RectCache rectCache_;
};

}  // namespace eng
