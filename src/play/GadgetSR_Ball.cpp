/*
 * Shows a ball at a world point and drives its scale and spin from one routine per play. Stop ends
 * the routine and hides the node.
 */
#include "play/GadgetSR_Ball.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/Time.h"

void GadgetSR_Ball::Show() { GetNode()->SetActive(true); }
void GadgetSR_Ball::Hide() { GetNode()->SetActive(false); }

void GadgetSR_Ball::Play(eng::Vec3 worldPos) {
    GetNode()->SetPosition(worldPos);
    Show();
    // A routine left from an earlier Play would turn the same node too, so it is ended first.
    if (routine_.Valid()) StopRoutine(routine_);
    routine_ = StartRoutine(_Play(eng::Handle<GadgetSR_Ball>(this)));
}

void GadgetSR_Ball::Stop() {
    if (routine_.Valid()) StopRoutine(routine_);
    routine_ = {};
    Hide();
}

eng::Routine GadgetSR_Ball::_Play(eng::Handle<GadgetSR_Ball> self) {
    if (!self) co_return;
    self->scale_Timer = 0;
    self->rotate_Timer = 0;
    self->GetNode()->SetLocalScale(self->curve ? self->curve->Evaluate(0) : 1);
    // The handle is tested after each yield, because the ball can be destroyed between frames.
    while (self) {
        const float dt = static_cast<float>(eng::Time::deltaTime());
        eng::Node* n = self->GetNode();
        if (self->scale_Timer < self->time_Scale) {
            n->SetLocalScale(self->curve ? self->curve->Evaluate(self->scale_Timer / self->time_Scale) : 1);
            self->scale_Timer += dt;
        }
        // Holds degrees per frame, not seconds. With speed 10 it is about 10 after one second and
        // reaches the 180 cap after about 18.
        self->rotate_Timer = std::min(self->rotate_Timer + dt * self->speed, kMaxTurnPerFrame);
        n->SetLocalRotationZ(n->GetLocalRotationZ() + self->rotate_Timer);
        co_yield nullptr;
    }
}
