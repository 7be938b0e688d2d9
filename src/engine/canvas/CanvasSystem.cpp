#include "engine/canvas/CanvasSystem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>
#include <unordered_map>

#include "engine/anim/Animator.h"
#include "engine/canvas/Camera.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/DrawContext.h"
#include "engine/canvas/FontSet.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/GraphicRaycaster.h"
#include "engine/canvas/ICanvasDrawable.h"
#include "engine/canvas/ICanvasElement.h"
#include "engine/canvas/LayoutRebuilder.h"
#include "engine/canvas/Mask.h"
#include "engine/canvas/RectMask2D.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/TextShaper.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateRegistry.h"

namespace eng {

// The graphics one batch's hit test visits, in drawing order, as of its canvas node's subtree stamp. Raw pointers
// are safe while the stamp holds: every switch-off, detach and destroy below the canvas moves it. What the stamp does
// not see (group switches, masks' rectangles, raycast targets, nested canvases' sorting) is read when the list is used.
struct HitTargets {
    struct Target {
        Graphic* graphic;
        int group, mask;  // innermost enclosing ones, or -1
    };
    struct Group {
        CanvasGroup* group;
        int parent;
    };
    struct Mask {
        RectTransform* rect;
        int parent;
    };
    Handle<Canvas> canvas;  // gone: free for any batch
    std::uint64_t stamp = 0;
    std::vector<Target> targets;
    std::vector<Group> groups;
    std::vector<Mask> masks;
    std::vector<std::pair<Canvas*, bool>> nested;  // canvases met inside, with their overrideSorting then
};

namespace {

Vec2 gScreenSize{1080, 1920};

struct WalkState {
    float alpha = 1;
    bool blocks = true;
    bool emitting = true;
    int group = -1;  // the innermost group and mask a recording walk has met (indices into its lists)
    int mask = -1;
};

// Something a node draws: a graphic, or another drawable such as particles (drawn, never hit).
struct Drawn {
    Component* component = nullptr;
    bool graphic = false;
};

// Visits a canvas batch in drawing order: masks open and close around their subtrees, what a node draws
// in component order, children in sibling order; nested batches are left to their own turn.
class Walker {
public:
    virtual ~Walker() = default;
    virtual bool EnterMask(RectTransform& rect, WalkState& s) = 0;  // false: skip the subtree
    virtual void ExitMask(const WalkState& s) = 0;
    virtual void VisitGraphic(Graphic& g, bool drawn, const WalkState& s) = 0;
    virtual void VisitEffect(Component& /*drawable*/, bool /*drawn*/, const WalkState& /*s*/) {}
    virtual void EnterGroup(CanvasGroup& /*group*/, WalkState& /*s*/) {}
    virtual void MeetCanvas(Canvas& /*nested*/) {}

    void Visit(const Drawn& d, bool drawn, const WalkState& s) {
        if (d.graphic)
            VisitGraphic(*static_cast<Graphic*>(d.component), drawn, s);
        else
            VisitEffect(*d.component, drawn, s);
    }

    const Node* subtree = nullptr;
    bool ownAlpha = false;  // the subtree starts at full alpha
    Canvas* batch = nullptr;
};

bool IsMaskNode(const Node& n, bool* hideOwnGraphic) {
    bool mask = false;
    for (auto& c : n.Components()) {
        if (c->IsDestroyed() || !c->IsEnabled()) continue;
        if (c->As<RectMask2D>()) mask = true;
        if (auto* m = c->As<Mask>()) {
            mask = true;
            if (!m->showMaskGraphic) *hideOwnGraphic = true;
        }
    }
    return mask;
}

// What a component is to the walks, tested in this order; it depends on the class alone, so it is learnt once
// per class instead of asked of every component on every walk.
enum class WalkRole : std::uint8_t { Graphic, Rect, Drawable, Canvas, Camera, Group, RectMask, Mask, Other };

WalkRole LearnWalkRole(const Component& c) {
    return c.As<Graphic>()           ? WalkRole::Graphic
           : c.As<RectTransform>()   ? WalkRole::Rect
           : c.As<ICanvasDrawable>() ? WalkRole::Drawable
           : c.As<Canvas>()          ? WalkRole::Canvas
           : c.As<Camera>()          ? WalkRole::Camera
           : c.As<CanvasGroup>()     ? WalkRole::Group
           : c.As<RectMask2D>()      ? WalkRole::RectMask
           : c.As<Mask>()            ? WalkRole::Mask
                                     : WalkRole::Other;
}

// Every component of every walked node asks: an open table by class (classes live for the process and are
// never dropped), a map only for what does not fit. Main thread only.
struct LearntRole {
    const ComponentClass* cls = nullptr;
    WalkRole role = WalkRole::Other;
};
std::array<LearntRole, 256> gLearntRoles;

std::size_t RoleSlot(const ComponentClass* cls) {
    return (reinterpret_cast<std::uintptr_t>(cls) * 0x9E3779B97F4A7C15ull) >> 56;
}

// Past the class's first slot, kept out of line so the walk's usual answer costs a load and a compare.
[[gnu::noinline]] WalkRole WalkRoleBeyondFirstSlot(const Component& c, const ComponentClass* cls) {
    static std::unordered_map<const ComponentClass*, WalkRole> overflow;
    constexpr std::size_t kProbes = 8;
    const std::size_t home = RoleSlot(cls);
    for (std::size_t i = 0; i < kProbes; ++i) {
        LearntRole& e = gLearntRoles[(home + i) % gLearntRoles.size()];
        if (e.cls == cls) return e.role;
        if (!e.cls) {
            e = {cls, LearnWalkRole(c)};
            return e.role;
        }
    }
    if (auto it = overflow.find(cls); it != overflow.end()) return it->second;
    return overflow.emplace(cls, LearnWalkRole(c)).first->second;
}

WalkRole WalkRoleOf(const Component& c) {
    const ComponentClass* cls = &c.Class();
    const LearntRole& first = gLearntRoles[RoleSlot(cls)];
    return first.cls == cls ? first.role : WalkRoleBeyondFirstSlot(c, cls);
}

void WalkNode(Node& n, WalkState s, Walker& w) {
    if (!n.ActiveInHierarchy()) return;
    bool batchRoot = w.batch && w.batch->GetNode() == &n;
    // One look at the components: a walk visits every node, every frame.
    Drawn one;
    std::vector<Drawn> more;
    auto draws = [&](Component* c, bool graphic) {
        if (!one.component)
            one = {c, graphic};
        else
            more.push_back({c, graphic});
    };
    RectTransform* rt = nullptr;
    bool masked = false, hideOwn = false;
    for (auto& c : n.Components()) {
        Component* comp = c.get();
        if (comp->IsDestroyed()) continue;
        // The role says which component class it derives from (each a plain public Component): no second look.
        switch (WalkRoleOf(*comp)) {
            case WalkRole::Graphic:
                if (comp->IsActiveAndEnabled()) draws(static_cast<Graphic*>(comp), true);
                break;
            case WalkRole::Rect:
                rt = static_cast<RectTransform*>(comp);
                break;
            case WalkRole::Drawable:
                if (comp->IsActiveAndEnabled()) draws(comp, false);
                break;
            case WalkRole::Canvas: {
                auto* cv = static_cast<Canvas*>(comp);
                if (!batchRoot) w.MeetCanvas(*cv);
                if (!batchRoot && (!cv->IsEnabled() || cv->overrideSorting)) return;  // hidden, or its own batch
                break;
            }
            case WalkRole::Camera:
                // Drawn into the camera's texture only.
                if (comp->IsEnabled() && w.subtree != &n) return;
                break;
            case WalkRole::Group: {
                auto* g = static_cast<CanvasGroup*>(comp);
                if (!g->IsEnabled()) break;
                if (g->ignoreParentGroups) {
                    s.alpha = g->alpha;
                    s.blocks = g->blocksRaycasts;
                } else {
                    s.alpha *= g->alpha;
                    s.blocks = s.blocks && g->blocksRaycasts;
                }
                w.EnterGroup(*g, s);
                break;
            }
            case WalkRole::RectMask:
                masked = masked || comp->IsEnabled();
                break;
            case WalkRole::Mask:
                if (comp->IsEnabled()) {
                    masked = true;
                    hideOwn = hideOwn || !static_cast<Mask*>(comp)->showMaskGraphic;
                }
                break;
            case WalkRole::Other:
                break;
        }
    }
    if (w.subtree == &n) {
        s.emitting = true;
        if (w.ownAlpha) s.alpha = 1;
    }
    masked = masked && rt;
    if (masked && !w.EnterMask(*rt, s)) return;
    if (one.component) w.Visit(one, !hideOwn, s);
    for (const Drawn& d : more) w.Visit(d, !hideOwn, s);
    for (int i = 0; i < n.ChildCount(); ++i) WalkNode(*n.GetChild(i), s, w);
    if (masked) w.ExitMask(s);
}

// Starts a batch: the state left by the groups and masks above it. False when a mask above hides it.
bool BeginBatch(Canvas& canvas, WalkState& s, Walker& w, std::vector<RectTransform*>& openedMasks) {
    Node* node = canvas.GetNode();
    Node* parent = node->GetParent();
    if (parent) {
        s.alpha = CanvasGroup::AlphaAt(parent);
        s.blocks = CanvasGroup::BlocksRaycastsAt(parent);
    }
    std::vector<RectTransform*> masks;
    for (Node* a = parent; a; a = a->GetParent()) {
        bool hide = false;
        if (auto* rt = a->GetComponent<RectTransform>(); rt && IsMaskNode(*a, &hide)) masks.push_back(rt);
    }
    for (auto it = masks.rbegin(); it != masks.rend(); ++it) {
        WalkState ms = s;
        ms.emitting = s.emitting || (w.subtree && (*it)->GetNode()->IsChildOf(w.subtree));
        if (!w.EnterMask(**it, ms)) {
            for (std::size_t i = 0; i < openedMasks.size(); ++i) w.ExitMask(s);
            openedMasks.clear();
            return false;
        }
        openedMasks.push_back(*it);
    }
    return true;
}

// Buffers a draw-list build fills and drops every frame, kept for the next one. Builds never nest.
struct MeshScratch {
    std::vector<bool> masks;
    static MeshScratch& Get() {
        thread_local MeshScratch scratch;
        return scratch;
    }
};

class DrawWalker final : public Walker {
public:
    DrawWalker(DrawList& list, const CanvasSystem::DrawOptions& o) : list_(list), o_(o) {}

    bool EnterMask(RectTransform& rect, WalkState& s) override {
        pushed_.push_back(s.emitting);
        if (!s.emitting) return true;
        auto corners = rect.GetWorldCorners();
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (auto& c : corners) {
            Vec2 p = o_.transform.Apply(c).xy();
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        list_.NewCommand(DrawCommand::Kind::PushClip).clip = {x0, y0, x1 - x0, y1 - y0};
        return true;
    }
    void ExitMask(const WalkState&) override {
        bool pushed = pushed_.back();
        pushed_.pop_back();
        if (!pushed) return;
        list_.NewCommand(DrawCommand::Kind::PopClip);
    }
    void VisitGraphic(Graphic& g, bool drawn, const WalkState& s) override {
        if (!drawn || !s.emitting || s.alpha <= 0) return;
        Node* n = g.GetNode();
        if (!(o_.layerMask & (1u << n->GetLayer()))) return;
        if (!g.GetRectTransform()) return;
        DrawContext ctx(list_, o_.transform * n->LocalToWorld(), s.alpha);
        g.Populate(ctx);
    }
    void VisitEffect(Component& c, bool drawn, const WalkState& s) override {
        if (!drawn || !s.emitting || s.alpha <= 0) return;
        if (!(o_.layerMask & (1u << c.GetNode()->GetLayer()))) return;
        if (auto* d = c.As<ICanvasDrawable>()) d->DrawOnCanvas(list_, o_.transform, s.alpha);
    }

private:
    DrawList& list_;
    const CanvasSystem::DrawOptions& o_;
    MeshScratch& scratch_ = MeshScratch::Get();
    std::vector<bool>& pushed_ = scratch_.masks;
};

class RaycastWalker final : public Walker {
public:
    RaycastWalker(Vec2 p, std::vector<RaycastResult>& hits) : hits(hits), p_(p) {}
    bool EnterMask(RectTransform& rect, WalkState&) override { return rect.ContainsScreenPoint(p_); }
    void ExitMask(const WalkState&) override {}
    void VisitGraphic(Graphic& g, bool, const WalkState& s) override {
        ++depth_;
        if (!g.raycastTarget || !s.blocks || !g.GetRectTransform()) return;
        if (!g.Raycast(p_)) return;
        RaycastResult r;
        r.node = Handle<Node>(g.GetNode());
        r.graphic = Handle<Graphic>(&g);
        r.canvas = Handle<Canvas>(batch);
        r.depth = depth_;
        r.screenPosition = p_;
        hits.push_back(std::move(r));
    }
    std::vector<RaycastResult>& hits;

private:
    Vec2 p_;
    int depth_ = 0;
};

// Records what a hit test's walk of one batch visits, with the groups and masks it passes on the way, so that
// later hit tests under the same hierarchy read the list instead of walking every node again.
class TargetRecorder final : public Walker {
public:
    explicit TargetRecorder(HitTargets& t) : t_(t) {}
    bool EnterMask(RectTransform& rect, WalkState& s) override {
        t_.masks.push_back({&rect, s.mask});
        s.mask = static_cast<int>(t_.masks.size()) - 1;
        return true;
    }
    void ExitMask(const WalkState&) override {}
    void VisitGraphic(Graphic& g, bool, const WalkState& s) override { t_.targets.push_back({&g, s.group, s.mask}); }
    void EnterGroup(CanvasGroup& g, WalkState& s) override {
        t_.groups.push_back({&g, s.group});
        s.group = static_cast<int>(t_.groups.size()) - 1;
    }
    void MeetCanvas(Canvas& nested) override { t_.nested.push_back({&nested, nested.overrideSorting}); }

private:
    HitTargets& t_;
};

bool HasActiveCanvas(const Node& n) {
    for (auto& c : n.Components())
        if (auto* canvas = c->As<Canvas>(); canvas && !canvas->IsDestroyed() && canvas->IsActiveAndEnabled())
            return true;
    return false;
}

// What the frame's pass re-places: active rectangles under a canvas that is on (the topmost such canvas
// above an active node is a root canvas).
bool UnderRootCanvas(const Node* n) {
    for (const Node* a = n->GetParent(); a; a = a->GetParent())
        if (HasActiveCanvas(*a)) return true;
    return false;
}

int Depth(const Node* n) {
    int d = 0;
    for (; n; n = n->GetParent()) ++d;
    return d;
}

}  // namespace

CanvasSystem::CanvasSystem(Scene& scene) : scene_(scene) {
    // Animator alpha keys fade the node's canvas group, or else its graphics.
    Animator::SetAlphaWriter([](Node& n, float alpha) {
        if (auto* group = n.GetComponent<CanvasGroup>()) {
            group->alpha = alpha;
            return;
        }
        for (auto* g : n.GetComponents<Graphic>()) g->SetAlpha(alpha);
    });
    // A template's faces open on a worker from its first clone on: the window it makes draws a few frames
    // later (a start-up's windows) or draws with what the worker has opened by then.
    facesAhead_ = TemplateRegistry::Instance().firstCloned.Subscribe([this](Node& root) {
        if (root.GetScene() == &scene_) Text::OpenFacesAheadFor(root);
    });
}

CanvasSystem::~CanvasSystem() = default;

CanvasSystem* CanvasSystem::Current() {
    Scene* s = Scene::CurrentOrNull();
    return s ? s->FindSystem<CanvasSystem>() : nullptr;
}

void CanvasSystem::SetScreenSize(Vec2 size) {
    if (size.x > 0 && size.y > 0) gScreenSize = size;
}

Vec2 CanvasSystem::ScreenSize() { return gScreenSize; }

void CanvasSystem::Register(Canvas* canvas) {
    std::erase_if(canvases_, [](const Handle<Canvas>& h) { return !h; });
    for (auto& h : canvases_)
        if (h.Get() == canvas) return;
    canvases_.emplace_back(canvas);
}

void CanvasSystem::Unregister(Canvas* canvas) {
    std::erase_if(canvases_, [canvas](const Handle<Canvas>& h) { return !h || h.Get() == canvas; });
}

void CanvasSystem::RegisterElement(Component* element) {
    std::erase_if(elements_, [](const Handle<Component>& h) { return !h; });
    for (auto& h : elements_)
        if (h.Get() == element) return;
    elements_.emplace_back(element);
}

void CanvasSystem::UnregisterElement(Component* element) {
    std::erase_if(elements_, [element](const Handle<Component>& h) { return !h || h.Get() == element; });
}

void CanvasSystem::MarkLayout(RectTransform* rect) { pendingLayout_.emplace_back(rect); }

void CanvasSystem::QueueRefresh(RectTransform* rect) {
    rect->refresh_.queued = true;
    queuedRects_.emplace_back(rect);
}

void CanvasSystem::QueueSubtree(Node& node) {
    node.Visit([](Node& n) {
        if (auto* rt = n.GetComponent<RectTransform>()) rt->QueueRefresh();
        return true;
    });
}

void CanvasSystem::FillSorted(std::vector<Canvas*>& out) {
    sortEntries_.clear();
    sortPaths_.clear();
    for (auto& h : canvases_) {
        Canvas* c = h.Get();
        if (!c || c->IsDestroyed() || !c->IsSortRoot()) continue;
        const std::size_t begin = sortPaths_.size();
        for (const Node* n = c->GetNode(); n; n = n->GetParent()) sortPaths_.push_back(n->GetSiblingIndex());
        std::reverse(sortPaths_.begin() + static_cast<std::ptrdiff_t>(begin), sortPaths_.end());
        sortEntries_.push_back({c->SortingLayerOrder(), c->sortingOrder, begin, sortPaths_.size() - begin, c});
    }
    const int* paths = sortPaths_.data();
    std::sort(sortEntries_.begin(), sortEntries_.end(), [paths](const SortEntry& a, const SortEntry& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return std::lexicographical_compare(paths + a.pathBegin, paths + a.pathBegin + a.pathLength,
                                            paths + b.pathBegin, paths + b.pathBegin + b.pathLength);
    });
    out.clear();
    for (const SortEntry& e : sortEntries_) out.push_back(e.canvas);
}

std::vector<Canvas*> CanvasSystem::SortedCanvases() {
    std::vector<Canvas*> out;
    FillSorted(out);
    return out;
}

void CanvasSystem::RefreshRects() {
    // Root canvases place disjoint trees, so their drawing order does not matter here and is not sorted for;
    // by index, as placing may register a canvas.
    for (std::size_t i = 0; i < canvases_.size(); ++i) {
        Canvas* c = canvases_[i].Get();
        if (!c || c->IsDestroyed() || !c->IsActiveAndEnabled() || !c->IsRootCanvas()) continue;
        // Placing again what nothing has touched since would change nothing.
        if (c->RootPlacementCurrent(gScreenSize)) continue;
        c->ApplyRootPlacement(gScreenSize);
        auto* rt = c->GetRectTransform();
        RectTransform* parentRect = rt->GetParentRect();
        if (rt->RefreshFromParent(parentRect ? parentRect->GetRect() : Rect{})) rt->RefreshChildren();
        c->NoteRootPlacement(gScreenSize);
    }
    RefreshQueued();
}

void CanvasSystem::RefreshQueued() {
    // A rectangle's depth and whether a canvas is above it, as of its node's chain stamp: learnt from the parent's
    // rectangle where there is one, so siblings queued together (pieces in their box) walk up once between them.
    auto learnPlace = [](auto& self, RectTransform& rt) -> void {
        auto& state = rt.refresh_;
        const Node* n = rt.GetNode();
        if (state.hierarchySeen == n->ChainStamp()) return;
        const Node* parent = n->GetParent();
        RectTransform* above = parent ? rt.GetParentRect() : nullptr;
        if (above && !above->IsDestroyed()) {
            self(self, *above);
            state.depth = above->refresh_.depth + 1;
            state.underCanvas = above->refresh_.underCanvas || HasActiveCanvas(*parent);
        } else {
            state.depth = Depth(n);
            state.underCanvas = UnderRootCanvas(n);
        }
        state.hierarchySeen = n->ChainStamp();
    };
    // Re-placing may queue more (a rectangle moving its node's children along): a few rounds at most.
    for (int round = 0; round < 4 && !queuedRects_.empty(); ++round) {
        refreshing_.swap(queuedRects_);
        refreshOrder_.clear();
        for (auto& h : refreshing_) {
            RectTransform* rt = h.Get();
            if (!rt) continue;
            auto& state = rt->refresh_;
            state.queued = false;
            const bool full = state.full;
            state.full = false;
            Node* n = rt->GetNode();
            if (rt->IsDestroyed() || !n->ActiveInHierarchy()) continue;
            learnPlace(learnPlace, *rt);
            if (!state.underCanvas) continue;
            refreshOrder_.push_back({state.depth, refreshOrder_.size(), rt, full});
        }
        // Parents first, as a walk down the tree meets them (std::sort on the queue's order: stable_sort's
        // buffer would be a heap allocation each frame).
        std::sort(refreshOrder_.begin(), refreshOrder_.end(), [](const QueuedRect& a, const QueuedRect& b) {
            return a.depth != b.depth ? a.depth < b.depth : a.seq < b.seq;
        });
        for (const QueuedRect& q : refreshOrder_) {
            RectTransform* parent = q.rect->GetParentRect();
            const Rect parentRect = parent ? parent->GetRect() : Rect{};
            if (!q.full)
                q.rect->Place(parentRect);
            else if (q.rect->RefreshFromParent(parentRect))
                q.rect->RefreshChildren();
        }
        refreshing_.clear();
    }
}

void CanvasSystem::RebuildPendingLayout() {
    // The scratch is taken out for the call, so a layout that forces another update gets its own.
    std::vector<Handle<RectTransform>> pending, handles;
    std::vector<QueuedRect> roots;
    pending.swap(layingOut_);
    roots.swap(layoutRoots_);
    handles.swap(layoutHandles_);
    for (int round = 0; round < 4 && !pendingLayout_.empty(); ++round) {
        pending.swap(pendingLayout_);
        roots.clear();
        for (auto& h : pending) {
            RectTransform* rt = h.Get();
            if (!rt || rt->IsDestroyed() || !rt->GetNode()->ActiveInHierarchy()) continue;
            RectTransform* root = LayoutRebuilder::FindLayoutRoot(rt);
            if (root &&
                std::none_of(roots.begin(), roots.end(), [root](const QueuedRect& q) { return q.rect == root; }))
                roots.push_back({Depth(root->GetNode()), roots.size(), root});
        }
        pending.clear();
        // Outer layouts first: an inner one then sees its final size.
        std::sort(roots.begin(), roots.end(), [](const QueuedRect& a, const QueuedRect& b) {
            return a.depth != b.depth ? a.depth < b.depth : a.seq < b.seq;
        });
        handles.clear();
        for (const QueuedRect& q : roots) handles.emplace_back(q.rect);
        for (auto& h : handles)
            if (RectTransform* rt = h.Get()) LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
        handles.clear();
    }
    layingOut_.swap(pending);
    layoutRoots_.swap(roots);
    layoutHandles_.swap(handles);
}

void CanvasSystem::UpdateCanvases() {
    if (std::uint64_t v = FontSet::Version(); v != fontVersion_) {
        fontVersion_ = v;
        auto sorted = sortedPool_.Lend();
        FillSorted(*sorted);
        for (Canvas* c : *sorted)
            c->GetNode()->Visit([](Node& n) {
                if (n.GetComponent<Text>())
                    if (auto* rt = n.GetComponent<RectTransform>()) LayoutRebuilder::MarkLayoutForRebuild(rt);
                return true;
            });
    }
    RefreshRects();
    RebuildPendingLayout();
    // A copy, since LayoutComplete may register elements. Plain pointers: nothing is freed before the end of
    // the frame, and whatever is destroyed meanwhile says so at once.
    auto elements = elementsPool_.Lend();
    for (const auto& h : elements_)
        if (Component* c = h.Get()) elements->push_back(c);
    for (Component* c : *elements) {
        if (c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
        if (auto* e = c->As<ICanvasElement>()) e->LayoutComplete();
    }
}

void CanvasSystem::OnLayout() { UpdateCanvases(); }

void CanvasSystem::OnSceneTeardown() {
    queuedRects_.clear();
    canvases_.clear();
    cameras_.clear();
    elements_.clear();
    pendingLayout_.clear();
    hitTargets_.clear();
}

void CanvasSystem::BuildDrawList(DrawList& list, const Node* subtreeRoot) {
    DrawOptions o;
    o.subtreeRoot = subtreeRoot;
    BuildDrawList(list, o);
}

void CanvasSystem::BuildDrawList(DrawList& list, const DrawOptions& o) {
    TextShaper::KeepSparesReady();
    if (!o.subtreeRoot) list.canvasSize = gScreenSize;
    DrawWalker w(list, o);
    w.subtree = o.subtreeRoot;
    w.ownAlpha = o.ownAlpha;
    const Node* sub = o.subtreeRoot;
    if (sub) {
        Canvas* owner = nullptr;
        for (const Node* n = sub; n && !owner; n = n->GetParent())
            for (auto* c : n->GetComponents<Canvas>())
                if (c->IsActiveAndEnabled()) owner = c;
        if (!owner) {
            // A subtree outside every canvas is drawn on its own.
            if (!sub->ActiveInHierarchy()) return;
            WalkState s;
            if (Node* p = sub->GetParent()) s.alpha = CanvasGroup::AlphaAt(p);
            WalkNode(*const_cast<Node*>(sub), s, w);
            return;
        }
    }
    auto sorted = sortedPool_.Lend();
    FillSorted(*sorted);
    for (Canvas* c : *sorted) {
        Node* cn = c->GetNode();
        WalkState s;
        if (sub) {
            if (cn->IsChildOf(sub))
                s.emitting = true;
            else if (sub->IsChildOf(cn))
                s.emitting = false;
            else
                continue;
        }
        w.batch = c;
        std::vector<RectTransform*> opened;
        if (!BeginBatch(*c, s, w, opened)) continue;
        WalkNode(*cn, s, w);
        for (std::size_t i = 0; i < opened.size(); ++i) w.ExitMask(s);
    }
}

HitTargets& CanvasSystem::TargetsOf(Canvas& canvas) {
    auto stale = [](const HitTargets& t) {
        const Canvas* c = t.canvas.Get();
        return !c || t.stamp != c->GetNode()->SubtreeStamp();
    };
    // A canvas keeps its own slot while it lives, and with it the room its lists have grown to or were given.
    HitTargets* slot = nullptr;
    for (auto& t : hitTargets_)
        if (t->canvas.Get() == &canvas) slot = t.get();
    if (slot && !stale(*slot) &&
        std::all_of(slot->nested.begin(), slot->nested.end(),
                    [](const std::pair<Canvas*, bool>& n) { return n.first->overrideSorting == n.second; }))
        return *slot;
    for (std::size_t i = 0; !slot && i < hitTargets_.size(); ++i)
        if (!hitTargets_[i]->canvas.Get()) slot = hitTargets_[i].get();
    if (!slot) slot = hitTargets_.emplace_back(std::make_unique<HitTargets>()).get();
    slot->canvas = Handle<Canvas>(&canvas);
    slot->stamp = canvas.GetNode()->SubtreeStamp();
    slot->targets.clear();
    slot->groups.clear();
    slot->masks.clear();
    slot->nested.clear();
    TargetRecorder recorder(*slot);
    recorder.batch = &canvas;
    WalkNode(*canvas.GetNode(), WalkState{}, recorder);
    return *slot;
}

void CanvasSystem::KeepHitTargetRoom(const Node& under, std::size_t graphics) {
    for (const Node* n = &under; n; n = n->GetParent()) {
        auto* canvas = n->GetComponent<Canvas>();
        if (!canvas || !canvas->IsSortRoot()) continue;
        HitTargets& t = TargetsOf(*canvas);
        t.targets.reserve(t.targets.size() + graphics);
        return;
    }
}

std::vector<RaycastResult> CanvasSystem::Raycast(Vec2 p) {
    std::vector<RaycastResult> hits;
    Raycast(p, hits);
    return hits;
}

void CanvasSystem::Raycast(Vec2 p, std::vector<RaycastResult>& hits) {
    hits.clear();
    RaycastWalker w(p, hits);
    auto sorted = sortedPool_.Lend();
    FillSorted(*sorted);
    for (Canvas* c : *sorted) {
        if (auto* gr = c->GetComponent<GraphicRaycaster>(); gr && !gr->IsEnabled()) continue;
        w.batch = c;
        WalkState s;
        std::vector<RectTransform*>& opened = raycastMasks_;
        opened.clear();
        if (!BeginBatch(*c, s, w, opened)) continue;
        // As the walk would: a mask that misses hides what is inside it, groups decide what blocks.
        const HitTargets& t = TargetsOf(*c);
        maskPass_.resize(t.masks.size());
        for (std::size_t i = 0; i < t.masks.size(); ++i) {
            const HitTargets::Mask& m = t.masks[i];
            maskPass_[i] =
                (m.parent < 0 || maskPass_[static_cast<std::size_t>(m.parent)]) && m.rect->ContainsScreenPoint(p);
        }
        groupBlocks_.resize(t.groups.size());
        for (std::size_t i = 0; i < t.groups.size(); ++i) {
            const CanvasGroup& g = *t.groups[i].group;
            const int parent = t.groups[i].parent;
            const bool above = parent < 0 ? s.blocks : groupBlocks_[static_cast<std::size_t>(parent)];
            groupBlocks_[i] = g.ignoreParentGroups ? g.blocksRaycasts : above && g.blocksRaycasts;
        }
        for (const HitTargets::Target& target : t.targets) {
            if (target.mask >= 0 && !maskPass_[static_cast<std::size_t>(target.mask)]) continue;
            WalkState at = s;
            if (target.group >= 0) at.blocks = groupBlocks_[static_cast<std::size_t>(target.group)];
            w.VisitGraphic(*target.graphic, true, at);
        }
    }
    // Deepest first, ties in walk order: an insertion sort, stable without the buffer stable_sort takes.
    for (std::size_t i = 1; i < hits.size(); ++i)
        for (std::size_t j = i; j > 0 && hits[j - 1].depth < hits[j].depth; --j) std::swap(hits[j - 1], hits[j]);
}

void CanvasSystem::RenderCameras() {
    std::erase_if(cameras_, [](const Handle<Camera>& h) { return !h; });
    for (std::size_t i = 0; i < cameras_.size(); ++i)
        if (Camera* c = cameras_[i].Get()) c->Render();
}

void CanvasSystem::RegisterCamera(Camera* camera) {
    for (auto& h : cameras_)
        if (h.Get() == camera) return;
    cameras_.emplace_back(camera);
}

void CanvasSystem::UnregisterCamera(Camera* camera) {
    std::erase_if(cameras_, [camera](const Handle<Camera>& h) { return !h || h.Get() == camera; });
}

std::shared_ptr<Texture> CanvasSystem::DrawToTexture(int width, int height) {
    RenderCameras();
    DrawList list;
    BuildDrawList(list);
    if (RenderSystem* render = scene_.FindSystem<RenderSystem>()) return render->RenderToTexture(list, width, height);
    return RenderSystem::RenderToTextureInCurrentScene(list, width, height);
}

}  // namespace eng
