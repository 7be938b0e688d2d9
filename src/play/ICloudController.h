#pragma once
#include <utility>

#include "engine/core/Math.h"

// Dropper moves driven from code (a gadget's own touch layer), exactly as if they came from the finger.
// Positions are screen (canvas) units.
class ICloudController {
public:
    virtual ~ICloudController() = default;
    virtual void VirtualClick(eng::Vec2 position) = 0;
    virtual void VirtualBeginDrag(eng::Vec2 position) = 0;
    // (movement since the last frame, current position)
    virtual void VirtualDrag(std::pair<eng::Vec2, eng::Vec2> step) = 0;
    virtual void VirtualEndDrag(eng::Vec2 position) = 0;
};
