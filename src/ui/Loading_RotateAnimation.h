#pragma once
#include "engine/scene/Component.h"

// Swings its object back and forth: z rotation = rotateScale × sin(real time × speed), reset to 0 each
// time the object becomes active. Real time, so a paused game keeps the spinner moving.
class Loading_RotateAnimation : public eng::Component {
    ENG_COMPONENT(Loading_RotateAnimation)
public:
    Loading_RotateAnimation() { WantUpdate(); }
    Loading_RotateAnimation(const Loading_RotateAnimation& other) = default;

    float rotateScale = 20;  // degrees
    float speed = 2;

    void OnEnable() override;
    void Update() override;
};
