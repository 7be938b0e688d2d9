/*
 * Runs the ball's spin as one frame-by-frame routine that keeps its progress in the two timers on
 * the component. Play activates the node before starting the routine.
 */
#include "level/LM_AllPMBeSame_Ball.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/Time.h"

void LM_AllPMBeSame_Ball::Play(eng::Vec3 pos) {
    node().SetPosition(pos);
    Show();
    // A spin still running would advance the same two timers, doubling the growth and the turn.
    StopAllRoutines();
    StartRoutine(Spin(this));
}

void LM_AllPMBeSame_Ball::Show() { node().SetActive(true); }

void LM_AllPMBeSame_Ball::Hide() { node().SetActive(false); }

void LM_AllPMBeSame_Ball::Stop() {
    StopAllRoutines();
    Hide();
}

// The routine lives on the ball and ends when it is hidden, so `self` outlives it.
eng::Routine LM_AllPMBeSame_Ball::Spin(LM_AllPMBeSame_Ball* self) {
    self->scale_Timer = 0;
    self->rotate_Timer = 0;
    self->node().SetLocalScale(0);
    while (true) {
        if (self->scale_Timer < self->time_Scale) {
            const float t = self->scale_Timer / self->time_Scale;
            // Out-back: a little past full size, then settling.
            const float u = t - 1;
            // u runs from -1 to 0: t = 0 gives 1 - 2.7 + 1.7 = 0, t = 0.5 gives about 1.09, t = 1
            // gives 1.
            self->node().SetLocalScale(1 + 2.7f * u * u * u + 1.7f * u * u);
            self->scale_Timer += eng::Time::deltaTime();
        } else {
            self->node().SetLocalScale(1);
        }
        self->rotate_Timer = std::min(self->rotate_Timer + eng::Time::deltaTime() * self->speed, kMaxTurn);
        self->node().SetLocalRotationZ(self->node().GetLocalEulerAngles().z + self->rotate_Timer);
        co_yield eng::WaitForNextFrame{};
    }
}
