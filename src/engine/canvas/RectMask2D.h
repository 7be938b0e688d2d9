#pragma once
#include "engine/scene/Component.h"

namespace eng {

// Clips drawing and pointer hits of the subtree to this node's rectangle (its screen-aligned bounds).
class RectMask2D : public Component {
    ENG_COMPONENT(RectMask2D)
};

}  // namespace eng
