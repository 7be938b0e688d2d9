#pragma once

namespace eng {

// A component that wants a call after each layout pass of the canvas system (registered by itself).
class ICanvasElement {
public:
    virtual ~ICanvasElement() = default;
    virtual void LayoutComplete() = 0;
};

}  // namespace eng
