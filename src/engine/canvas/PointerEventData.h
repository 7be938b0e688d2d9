#pragma once
#include <vector>

#include "engine/canvas/RaycastResult.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Node.h"

namespace eng {

// One pointer (mouse = 0, touch fingers by id) as the event system tracks it; handed to every handler.
// Positions in screen units (canvas units, origin bottom-left, y up).
class PointerEventData {
public:
    int pointerId = 0;
    Vec2 position;
    Vec2 delta;          // movement since the previous event of this pointer
    Vec2 pressPosition;  // where the current press began
    // A release over the pressed object still counts as its click.
    bool eligibleForClick = false;
    bool dragging = false;
    // Handlers of OnInitializePotentialDrag may clear it to start dragging at the first movement.
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0;  // real time of the last press

    Handle<Node> pointerEnter;     // the object the pointer is over
    Handle<Node> pointerPress;     // the object that took the press (down or click handler)
    Handle<Node> rawPointerPress;  // the object hit at the press
    Handle<Node> lastPress;
    Handle<Node> pointerDrag;  // the object that takes the drag
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Handle<Node>> hovered;  // objects that received enter and no exit yet

    bool used = false;
    void Use() { used = true; }
    bool IsPointerMoving() const { return delta.SqrLength() > 0; }
};

}  // namespace eng
