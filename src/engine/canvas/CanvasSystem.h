#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/canvas/RaycastResult.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/VectorPool.h"
#include "engine/render/DrawList.h"
#include "engine/scene/SceneSystem.h"

namespace eng {

class Camera;
class Canvas;
class Component;
struct HitTargets;
class ICanvasElement;
class Node;
class RectTransform;
class Scene;

// The canvases of a scene: per frame (layout phase) it places the root canvases on the screen, re-places
// rectangles whose parents changed, rebuilds pending layout and lets widgets look at the result. The
// renderer asks it for the triangles of all canvases (or of a subtree, for a render target): graphics,
// particle systems and skeletal graphics, in hierarchy order.
class CanvasSystem final : public SceneSystem {
public:
    static constexpr int kOrder = 60;

    struct DrawOptions {
        const Node* subtreeRoot = nullptr;      // only this subtree (it need not sit under a canvas)
        std::uint32_t layerMask = 0xFFFFFFFFu;  // node layers drawn
        Affine2 transform{};                    // screen units -> the list's units (render targets)
        bool ownAlpha = false;                  // the subtree starts at full alpha (a camera's view)
    };

    explicit CanvasSystem(Scene& scene);
    ~CanvasSystem() override;
    static CanvasSystem* Current();

    // The drawing surface in the units of DrawList and Input (canvas units, default 1080x1920);
    // process-wide, set by the back end.
    static void SetScreenSize(Vec2 size);
    static Vec2 ScreenSize();

    void OnLayout() override;
    void OnSceneTeardown() override;

    // Pending rectangle and layout work now (what Canvas::ForceUpdateCanvases calls).
    void UpdateCanvases();

    void BuildDrawList(DrawList& list, const Node* subtreeRoot = nullptr);
    void BuildDrawList(DrawList& list, const DrawOptions& options);
    // Everything the canvases show now, drawn once off-screen into a width x height picture (with the
    // renderer in use, or a private one when there is none); null when it cannot be drawn.
    // Cameras are rendered first, so the picture shows their textures as they are now.
    std::shared_ptr<Texture> DrawToTexture(int width, int height);

    // Cameras (Camera.h) draw their subtrees into their textures; call before a frame's list is drawn.
    void RenderCameras();
    void RegisterCamera(Camera* camera);
    void UnregisterCamera(Camera* camera);

    // Graphics under the point, front first, as the event system sees them.
    std::vector<RaycastResult> Raycast(Vec2 screenPoint);
    // The same into `hits`, whose storage is kept: a hit test per pointer event builds nothing.
    void Raycast(Vec2 screenPoint, std::vector<RaycastResult>& hits);
    // The hit test's list of the batch that draws `under` gets room for `graphics` more than it holds now, for a
    // parent that will fill up in play (a box's pieces): its later hit tests then allocate nothing.
    void KeepHitTargetRoom(const Node& under, std::size_t graphics);

    // Canvas batches (root canvases and nested ones with overrideSorting) in drawing order.
    std::vector<Canvas*> SortedCanvases();

    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);
    void RegisterElement(Component* element);  // must implement ICanvasElement
    void UnregisterElement(Component* element);
    void MarkLayout(RectTransform* rect);
    // The rectangle is re-placed in the next pass (RectTransform calls this when its node reports a change).
    void QueueRefresh(RectTransform* rect);
    // Every rectangle of the subtree (it moved, or its canvas came on).
    void QueueSubtree(Node& node);

private:
    void FillSorted(std::vector<Canvas*>& out);
    void RefreshRects();
    void RefreshQueued();
    void RebuildPendingLayout();
    HitTargets& TargetsOf(Canvas& canvas);

    Scene& scene_;
    Subscription facesAhead_;
    std::vector<Handle<Canvas>> canvases_;
    std::vector<Handle<Camera>> cameras_;
    std::vector<Handle<Component>> elements_;
    std::vector<Handle<RectTransform>> pendingLayout_;
    std::vector<Handle<RectTransform>> queuedRects_;
    std::uint64_t fontVersion_ = 0;
    // Scratch of FillSorted and UpdateCanvases, kept between frames.
    struct SortEntry {
        int layer, order;
        std::size_t pathBegin, pathLength;
        Canvas* canvas;
    };
    std::vector<SortEntry> sortEntries_;
    std::vector<int> sortPaths_;
    VectorPool<Canvas*> sortedPool_;  // the drawing order for per-frame walks, which may nest
    VectorPool<Component*> elementsPool_;
    struct QueuedRect {
        int depth;
        std::size_t seq;  // the queue's order among equal depths
        RectTransform* rect;
        bool full = true;  // false: the node only moved
    };
    std::vector<Handle<RectTransform>> refreshing_;  // the queue being worked through
    std::vector<QueuedRect> refreshOrder_;
    std::vector<Handle<RectTransform>> layingOut_;  // the pending layouts being worked through
    std::vector<QueuedRect> layoutRoots_;
    std::vector<Handle<RectTransform>> layoutHandles_;
    // What each batch's hit test visits, kept while the hierarchy holds; slots of older hierarchies are reused.
    std::vector<std::unique_ptr<HitTargets>> hitTargets_;
    std::vector<char> maskPass_, groupBlocks_;  // scratch of one hit test
    std::vector<RectTransform*> raycastMasks_;
};

}  // namespace eng
