#pragma once
#include "engine/canvas/Image.h"

// An image that draws nothing but still takes pointer hits over its rectangle: the invisible click
// catcher behind windows with a Normal background mask.
class OverdrawHelper : public eng::Image {
    ENG_COMPONENT(OverdrawHelper)
public:
    void Populate(eng::DrawContext&) override {}
};
