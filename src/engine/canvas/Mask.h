#pragma once
#include "engine/scene/Component.h"

namespace eng {

// Clips the subtree to this node's rectangle, like RectMask2D; the graphic on the node itself is drawn
// only with showMaskGraphic (it still takes hits).
class Mask : public Component {
    ENG_COMPONENT(Mask)
public:
    bool showMaskGraphic = true;
};

}  // namespace eng
