#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/task/Routine.h"

// The spinning ball of the all-same sweep: it grows in over time_Scale seconds, then turns faster and faster
// (speed degrees per frame more every second, up to 180 degrees per frame). Main thread only.
class LM_AllPMBeSame_Ball : public eng::Component {
    ENG_COMPONENT(LM_AllPMBeSame_Ball)
public:
    static constexpr float kMaxTurn = 180;  // degrees per frame

    LM_AllPMBeSame_Ball() = default;
    LM_AllPMBeSame_Ball(const LM_AllPMBeSame_Ball& other) = default;

    float speed = 10;
    float time_Scale = 0.5f;
    float scale_Timer = 0;
    float rotate_Timer = 0;

    // Moves the ball to a canvas position, shows it and starts the spin afresh.
    void Play(eng::Vec3 pos);
    void Show();
    void Hide();
    // Ends the spin and hides the ball.
    void Stop();

private:
    static eng::Routine Spin(LM_AllPMBeSame_Ball* self);
};
