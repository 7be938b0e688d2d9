/*
 * Works out a UI node's rectangle from anchors, pivot and size delta against the parent's
 * rectangle, and writes the pivot's place to the node's local position. Setters store their
 * inputs, raise the shared size stamp if the size or pivot can change, and end in Changed, which
 * places the node and goes on to the children when the rectangle differs. Events from the node
 * mostly queue work instead, and RefreshFromParent does the same placing against a given parent
 * rectangle. Cached answers hold only while the stamps they were stored with still match.
 */
#include "engine/canvas/RectTransform.h"

#include <cmath>

#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/LayoutRebuilder.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {
// Stands in for a missing parent rectangle: with zero size the anchors have no effect and the
// rectangle's size is just the size delta.
constexpr Rect kNoParentRect{0, 0, 0, 0};
// Rises with every change of any rectangle's anchors, pivot or size delta: a rectangle follows from those
// of its own and its ancestors', and from which ancestors have one (the node's chain stamp).
std::uint64_t gSizeInputs = 1;

Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

// Folds a direct move of the node into the anchored position: if x was last written as 10 and is
// now 15, the anchored x grows by 5. Before the first placement there is no written position to
// compare with, so nothing is taken over.
void RectTransform::SyncFromNode() const {
    if (!placed_ || !GetNode()) return;
    Vec3 lp = GetNode()->GetLocalPosition();
    Vec2 now{lp.x, lp.y};
    if (now != lastLocal_) {
        anchoredPosition_ += now - lastLocal_;
        lastLocal_ = now;
    }
}

Rect RectTransform::ParentRectNow(bool* has) const {
    if (RectTransform* p = GetParentRect()) {
        if (has) *has = true;
        return p->GetRect();
    }
    if (has) *has = false;
    return kNoParentRect;
}

// With a parent 200 wide, anchors 0 to 0.5 and a size delta of 10, the width is 200 * 0.5 + 10 =
// 110, and a pivot of 0.5 puts x at -55. The anchored position plays no part, so setting it need
// not raise gSizeInputs.
Rect RectTransform::ComputeRect(const Rect& parentRect) const {
    Vec2 size = Mul(parentRect.size(), anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::Place(const Rect& parentRect) {
    Node* n = GetNode();
    if (!n) return;
    SyncFromNode();
    // The pivot's spot inside the anchors' rectangle, as a fraction of the parent: anchors 0.25 to
    // 0.75 with pivot 0.5 give 0.5. In a parent with x -100 and width 200 that is local x 0, to
    // which the anchored position is added.
    Vec2 refPoint = anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_);
    Vec2 desired = Vec2{parentRect.x, parentRect.y} + Mul(parentRect.size(), refPoint) + anchoredPosition_;
    Vec3 lp = n->GetLocalPosition();
    if (!placed_ || lp.x != desired.x || lp.y != desired.y) {
        // NodeMoved ignores moves while this is set, so the component's own write does not queue
        // another refresh.
        refresh_.placing = true;
        n->SetLocalPosition({desired.x, desired.y, lp.z});
        refresh_.placing = false;
    }
    lastLocal_ = desired;
    placed_ = true;
}

// Children are positioned in this node's local space, so a plain move carries them along; they are
// re-placed only when the rectangle itself differs.
void RectTransform::Changed() {
    ++changeCount_;
    if (!GetNode()) return;
    Rect parentRect = ParentRectNow();
    Place(parentRect);
    if (StoreRect(ComputeRect(parentRect))) RefreshChildren();
}

bool RectTransform::StoreRect(const Rect& r) {
    // Clearing hasLastRect_ makes even an equal rectangle count as changed, which is how
    // ForceUpdateRectTransforms gets a new version and a layout pass.
    if (hasLastRect_ && r == lastRect_) return false;
    lastRect_ = r;
    hasLastRect_ = true;
    ++rectVersion_;
    LayoutRebuilder::MarkLayoutForRebuild(this);
    return true;
}

void RectTransform::RefreshChildren() {
    Node* n = GetNode();
    for (int i = 0; i < n->ChildCount(); ++i)
        if (auto* child = n->GetChild(i)->GetComponent<RectTransform>()) child->Changed();
}

bool RectTransform::RefreshFromParent(const Rect& parentRect) {
    Node* n = GetNode();
    Node* parent = n->GetParent();
    // On a new parent both layouts are marked, since the old one lost a child and the new one
    // gained one.
    if (lastParent_.Get() != parent) {
        if (Node* old = lastParent_.Get())
            if (auto* oldRect = old->GetComponent<RectTransform>()) LayoutRebuilder::MarkLayoutForRebuild(oldRect);
        lastParent_ = Handle<Node>(parent);
        MarkParentLayout();
    }
    Place(parentRect);
    const bool changed = StoreRect(ComputeRect(parentRect));
    // Children added, removed, reordered or switched on or off change what a layout group arranges.
    std::uint64_t sig = 1469598103934665603ull;
    // Multiplying after each xor makes the signature depend on order, so swapping two siblings
    // changes it just as adding one does.
    for (int i = 0; i < n->ChildCount(); ++i) {
        Node* c = n->GetChild(i);
        sig = (sig ^ reinterpret_cast<std::uintptr_t>(c)) * 1099511628211ull;
        sig = (sig ^ (c->ActiveSelf() ? 1u : 2u)) * 1099511628211ull;
    }
    if (sig != childSignature_) {
        childSignature_ = sig;
        LayoutRebuilder::MarkLayoutForRebuild(this);
    }
    // A changed child list alone marks the layout but still returns false, because the rectangle
    // the children are anchored to is the same.
    return changed;
}

RectTransform::~RectTransform() {
    if (Node* n = GetNode(); n && n->LayoutListener() == this) n->SetLayoutListener(nullptr);
}

void RectTransform::QueueRefresh(bool full) {
    ++changeCount_;
    // Set before the early return below, so a full request also upgrades an entry already queued
    // for a mere move.
    if (full) refresh_.full = true;
    Node* n = GetNode();
    if (refresh_.queued || IsDestroyed() || !n || n->IsDestroying()) return;
    if (auto* canvases = n->GetScene()->FindSystem<CanvasSystem>()) canvases->QueueRefresh(this);
}

void RectTransform::QueueChildren() {
    Node* n = GetNode();
    for (int i = 0; i < n->ChildCount(); ++i)
        if (auto* child = n->GetChild(i)->GetComponent<RectTransform>()) child->QueueRefresh();
}

void RectTransform::NodeMoved() {
    if (!refresh_.placing) QueueRefresh(false);
}
void RectTransform::NodeParentChanged() {
    // The subtree may have come under a canvas only now.
    if (CanvasSystem* canvases = GetNode()->GetScene()->FindSystem<CanvasSystem>()) canvases->QueueSubtree(*GetNode());
}
void RectTransform::NodeChildrenChanged() { QueueRefresh(); }
void RectTransform::NodeActivated() { QueueRefresh(); }

void RectTransform::ForceUpdateRectTransforms() {
    // Together with the raised stamp this discards both the stored rectangle and the cached
    // GetRect answers, the parent's included.
    hasLastRect_ = false;
    ++gSizeInputs;
    Changed();
}

void RectTransform::MarkParentLayout() {
    if (RectTransform* p = GetParentRect()) LayoutRebuilder::MarkLayoutForRebuild(p);
}

void RectTransform::Awake() {
    lastParent_ = Handle<Node>(GetNode()->GetParent());
    Changed();
    GetNode()->SetLayoutListener(this);
    QueueRefresh();
    // Children placed before this node had a rectangle are placed in it now.
    QueueChildren();
}

void RectTransform::OnDestroy() {
    Node* n = GetNode();
    if (n->LayoutListener() == this) n->SetLayoutListener(nullptr);
    // QueueRefresh returns early while this is set, so a late event cannot put the dying component
    // in the queue. The children are queued because the rectangle they were anchored to goes away.
    refresh_.queued = true;  // never again
    QueueChildren();
}

void RectTransform::OnEnable() {
    MarkParentLayout();
    LayoutRebuilder::MarkLayoutForRebuild(this);
}

void RectTransform::OnDisable() { MarkParentLayout(); }

RectTransform* RectTransform::GetParentRect() const {
    Node* n = GetNode();
    if (!n) return nullptr;
    // Rectangles ask for their parent's all the time. The parent and its components change only with the node's
    // chain stamp, and a rectangle destroyed above moves it, so the pointer is good while the stamp holds.
    const std::uint64_t chain = n->ChainStamp();
    // A missing parent rectangle is remembered too; known tells that cached null from a cache not
    // filled yet.
    if (parentRectCache_.known && parentRectCache_.chain == chain) return parentRectCache_.rect;
    Node* p = n->GetParent();
    RectTransform* found = p ? p->GetComponent<RectTransform>() : nullptr;
    parentRectCache_.rect = found;
    parentRectCache_.chain = chain;
    parentRectCache_.known = true;
    return found;
}

void RectTransform::SetAnchorMin(Vec2 v) {
    anchorMin_ = v;
    ++gSizeInputs;
    Changed();
}

void RectTransform::SetAnchorMax(Vec2 v) {
    anchorMax_ = v;
    ++gSizeInputs;
    Changed();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    ++gSizeInputs;
    Changed();
}

void RectTransform::SetPivot(Vec2 v) {
    pivot_ = v;
    ++gSizeInputs;
    Changed();
}

Vec2 RectTransform::GetAnchoredPosition() const {
    SyncFromNode();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    // A pending direct move must be taken over before the assignment; otherwise the sync inside
    // Place would add it on top of v.
    SyncFromNode();
    anchoredPosition_ = v;
    Changed();
}

void RectTransform::SetAnchoredPositionX(float x) { SetAnchoredPosition({x, GetAnchoredPosition().y}); }
void RectTransform::SetAnchoredPositionY(float y) { SetAnchoredPosition({GetAnchoredPosition().x, y}); }

void RectTransform::SetSizeDelta(Vec2 v) {
    sizeDelta_ = v;
    ++gSizeInputs;
    Changed();
}

Vec2 RectTransform::GetOffsetMin() const { return GetAnchoredPosition() - Mul(sizeDelta_, pivot_); }

Vec2 RectTransform::GetOffsetMax() const { return GetAnchoredPosition() + Mul(sizeDelta_, Vec2{1, 1} - pivot_); }

// Moves the lower-left corner and keeps the upper-right one. With size 100, pivot 0.5 and position
// 0 the left offset is -50; setting -30 gives an offset of 20, so size 80 and position 10, and the
// right side stays at 10 + 40 = 50.
void RectTransform::SetOffsetMin(Vec2 v) {
    SyncFromNode();
    Vec2 offset = v - (anchoredPosition_ - Mul(sizeDelta_, pivot_));
    sizeDelta_ -= offset;
    anchoredPosition_ += Mul(offset, Vec2{1, 1} - pivot_);
    ++gSizeInputs;
    Changed();
}

// The mirror case: the growth goes into the size, and the pivot's share of it into the position,
// so the lower-left corner stays put.
void RectTransform::SetOffsetMax(Vec2 v) {
    SyncFromNode();
    Vec2 offset = v - (anchoredPosition_ + Mul(sizeDelta_, Vec2{1, 1} - pivot_));
    sizeDelta_ += offset;
    anchoredPosition_ += Mul(offset, pivot_);
    ++gSizeInputs;
    Changed();
}

// Computed from the inputs up the chain of parents, so the answer is current even while a refresh
// is still queued. A new or cloned cache holds stamp 0 and gSizeInputs starts at 1, so the first
// call computes.
Rect RectTransform::GetRect() const {
    const Node* n = GetNode();
    const std::uint64_t hierarchy = n ? n->ChainStamp() : Node::HierarchyStamp();
    if (rectCache_.sizes == gSizeInputs && rectCache_.hierarchy == hierarchy) return rectCache_.rect;
    const Rect r = ComputeRect(ParentRectNow());
    rectCache_.sizes = gSizeInputs;
    rectCache_.hierarchy = hierarchy;
    rectCache_.rect = r;
    return r;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int a = static_cast<int>(axis);
    Vec2 parentSize = ParentRectNow().size();
    // Solves ComputeRect for the size delta: a wanted 150 in a parent 200 wide with anchors 0 to 1
    // gives 150 - 200 = -50. The size fits the parent's present size; with stretched anchors it
    // follows later changes of the parent.
    sizeDelta_[a] = size - parentSize[a] * (anchorMax_[a] - anchorMin_[a]);
    ++gSizeInputs;
    Changed();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    SyncFromNode();
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float anchor = end ? 1.0f : 0.0f;
    anchorMin_[axis] = anchor;
    anchorMax_[axis] = anchor;
    sizeDelta_[axis] = size;
    // Places the pivot, not the edge. Right edge, inset 10, size 50, pivot 0.5 give -10 - 25 =
    // -35, so the rectangle spans -60 to -10 from the parent's right side; the left edge gives 10
    // + 25 = 35.
    anchoredPosition_[axis] = end ? -inset - size * (1 - pivot_[axis]) : inset + size * pivot_[axis];
    ++gSizeInputs;
    Changed();
}

void RectTransform::StretchToParent() {
    SyncFromNode();
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {0, 0};
    anchoredPosition_ = {0, 0};
    ++gSizeInputs;
    Changed();
}

std::array<Vec3, 4> RectTransform::GetLocalCorners() const {
    Rect r = GetRect();
    return {Vec3{r.xMin(), r.yMin()}, Vec3{r.xMin(), r.yMax()}, Vec3{r.xMax(), r.yMax()}, Vec3{r.xMax(), r.yMin()}};
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    auto c = GetLocalCorners();
    const Affine2& m = GetNode()->LocalToWorld();
    for (auto& p : c) p = m.Apply(p);
    return c;
}

Vec2 RectTransform::ScreenPointToLocalPoint(Vec2 screenPoint) const {
    return GetNode()->InverseTransformPoint(Vec3{screenPoint.x, screenPoint.y, 0}).xy();
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const {
    const Affine2& m = GetNode()->LocalToWorld();
    // A node scaled to nothing covers no point (the inverse would be meaningless).
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
    // Testing in local space makes the check follow the node's rotation and scale, not just its
    // screen bounds.
    return GetRect().Contains(ScreenPointToLocalPoint(screenPoint));
}

}  // namespace eng
