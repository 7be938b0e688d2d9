#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

// Turns its object continuously: the local Euler angles grow by vector * Speed degrees per second.
class GRotate : public eng::Component {
    ENG_COMPONENT(GRotate)
public:
    GRotate() { WantUpdate(); }
    GRotate(const GRotate& other) = default;

    float Speed = 0;
    eng::Vec3 vector{0, 0, 1};

    void Update() override;
};
