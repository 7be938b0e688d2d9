#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/AnimationCurve.h"

// Loops local position, rotation and scale between two states along a designer curve, one cycle per
// cycleTime seconds (game time). Starts its first frame at the curve's end.
class CurveAnimation : public eng::Component {
    ENG_COMPONENT(CurveAnimation)
public:
    CurveAnimation() { WantUpdate(); }
    CurveAnimation(const CurveAnimation& other) = default;

    eng::AnimationCurve curve;
    float cycleTime = 1;  // seconds
    float timer = 0;
    float value = 0;
    eng::Vec3 pos_Start{}, pos_End{};
    eng::Vec3 rotate_Start{}, rotate_End{};
    eng::Vec3 scale_Start{1, 1, 1}, scale_End{1, 1, 1};

    void Start() override { timer = cycleTime; }
    void Update() override;
};
