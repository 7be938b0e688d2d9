#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/task/Routine.h"
#include "engine/tween/AnimationCurve.h"

// The super remove's spinning ball: pops in by its curve over time_Scale seconds and spins ever faster
// (the turn per frame grows by `speed` per second, at most 180 degrees a frame) until Stop.
class GadgetSR_Ball : public eng::Component {
    ENG_COMPONENT(GadgetSR_Ball)
public:
    static constexpr float kMaxTurnPerFrame = 180;  // degrees

    GadgetSR_Ball() = default;
    GadgetSR_Ball(const GadgetSR_Ball& other)
        : Component(other), speed(other.speed), curve(other.curve), time_Scale(other.time_Scale), scale(other.scale) {}

    float speed = 10;
    std::shared_ptr<const eng::AnimationCurve> curve;
    float time_Scale = 0.5f;  // seconds
    float scale = 0.5f;       // kept for the template; the pop-in follows the curve
    float scale_Timer = 0;
    float rotate_Timer = 0;

    void Play(eng::Vec3 worldPos);
    void Stop();
    void Show();
    void Hide();

private:
    static eng::Routine _Play(eng::Handle<GadgetSR_Ball> self);
    eng::RoutineHandle routine_;
};
