#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Node.h"

namespace eng {

class Graphic;
class Canvas;

// One graphic under a screen point.
struct RaycastResult {
    Handle<Node> node;
    Handle<Graphic> graphic;
    Handle<Canvas> canvas;  // the canvas batch it is drawn in
    int depth = -1;         // drawing position: higher is drawn later (in front)
    Vec2 screenPosition;
    bool IsValid() const { return node.Get() != nullptr; }
};

}  // namespace eng
