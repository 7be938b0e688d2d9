#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/canvas/PointerEventData.h"
#include "engine/canvas/RaycastResult.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

// Single-finger reader over the frame's touch list: a press that starts inside DragArea, drag steps once
// it has moved past the drag limits, then either the end of the drag or a tap when it lifts. Positions
// are screen (canvas) units. Callbacks are single slots; the dropper's controller replaces them.
class G_ScreenDragInput : public eng::Component {
    ENG_COMPONENT(G_ScreenDragInput)
public:
    // (movement since the last frame, current position)
    using DragStep = std::pair<eng::Vec2, eng::Vec2>;

    G_ScreenDragInput() { WantUpdate(); }
    // A clone keeps the settings, not the callbacks (they belong to the original's listeners).
    G_ScreenDragInput(const G_ScreenDragInput& other);

    bool isEnable() const { return isEnable_; }
    bool isTouch() const { return isTouch_; }
    bool isDraging() const { return isDraging_; }

    std::function<void()> onEnable;
    std::function<void()> onDisEnable;
    std::function<void(eng::Vec2)> onStartDrag;
    std::function<void(eng::Vec2)> onEndDrag;
    std::function<void(eng::Vec2)> onClick;
    std::function<void(DragStep)> onDrag;

    // Where a touch must start (the layout sets it).
    eng::Handle<eng::RectTransform> DragArea;
    // Decide "inside" by a UI hit test: the first object hit must be DragArea's.
    bool isRaycast = false;
    eng::PointerEventData eventData;
    std::vector<eng::RaycastResult> result;
    float dragLimit_X = 4.0f;
    float dragLimit_Y = 4.0f;
    eng::Handle<eng::Node> uiCamera;
    bool isStartPosInRect = false;
    eng::Vec2 startPos{0, 0};
    int lastFingerID = -1;

    void SetEnable();
    // Cancels a press or drag without reporting its end.
    void SetDisable();
    void SetData(eng::Node* camera) { uiCamera = eng::Handle<eng::Node>(camera); }

    void Start() override;
    void Update() override;
    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.DragArea, s.isRaycast, s.dragLimit_X, s.dragLimit_Y, s.uiCamera, s.isEnable_);
    }

private:
    bool IsInside(const eng::Touch& t);
    void HandleTouch(const eng::Touch& t);

    bool isEnable_ = false;
    bool isTouch_ = false;
    bool isDraging_ = false;
};
