#pragma once
#include "engine/scene/Component.h"

namespace eng {

// Every canvas takes pointer hits; a disabled raycaster on a canvas's node turns them off for that canvas.
class GraphicRaycaster : public Component {
    ENG_COMPONENT(GraphicRaycaster)
public:
    bool ignoreReversedGraphics = true;
};

}  // namespace eng
