#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

// A swinging ornament: the local z rotation goes between 0 and `rotate` degrees with sin(t * speed),
// t the real time since start-up.
class UIRotateAni : public eng::Component {
    ENG_COMPONENT(UIRotateAni)
public:
    UIRotateAni() { WantUpdate(); }
    UIRotateAni(const UIRotateAni& other) = default;

    float speed = 1;
    float rotate = 45;  // degrees
    eng::Vec3 r{};

    void Update() override;
};
