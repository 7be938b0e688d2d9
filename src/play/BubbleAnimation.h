#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

// Bobs its node up and down around the place it had at start, on real time so that it goes on while the
// game is paused. Each bubble draws its own small change of speed and height, so that several drift apart.
class BubbleAnimation : public eng::Component {
    ENG_COMPONENT(BubbleAnimation)
public:
    BubbleAnimation() { WantUpdate(); }
    BubbleAnimation(const BubbleAnimation& other) = default;

    float speed = 1.0f;   // radians per second
    float scale = 0.05f;  // amplitude, local units
    float offset = 0;     // phase
    float random = 0.1f;  // spread of the per-bubble change
    eng::Vec3 oriPosition{};

    void Start() override;
    void Update() override;
};
