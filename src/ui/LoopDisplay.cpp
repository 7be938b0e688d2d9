/*
 * Pulses a canvas group's alpha through a two-state machine whose callbacks share the phase in
 * timer. Enable shows the group and enters Tiping; Disable hides it and returns to Stay. Update
 * drives the machine only while the component is enabled.
 */
#include "ui/LoopDisplay.h"

#include <cmath>

#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"

LoopDisplay::LoopDisplay() {
    WantUpdate();
    BuildStates();
    fsm.ChangeState(Img_loseCtrState::Stay);
}

LoopDisplay::LoopDisplay(const LoopDisplay& other) : eng::Component(other) {
    eng::CopyFields(*this, other);
    WantUpdate();
    // The state callbacks capture this, so a copy must build its own.
    BuildStates();
    // Set directly rather than by ChangeState, so Tiping's enter callback doesn't reset the copied
    // phase.
    fsm.nowState = other.fsm.nowState;
    fsm.isFirstChange = other.fsm.isFirstChange;
}

void LoopDisplay::BuildStates() {
    fsm.AddState(Img_loseCtrState::Stay, nullptr, [this] {
        if (timer < kFourPi)
            Advance();
        else
            SetAlpha(0);
    });
    fsm.AddState(
        Img_loseCtrState::Tiping, [this] { timer = 0; },
        [this] {
            timer += eng::Time::deltaTime() * speed;
            // Alpha is 0 at both ends of a cycle and 1 at pi, so the jump back to 0 doesn't show.
            // At speed 6 a cycle lasts about 1.05 s.
            if (timer > kTwoPi) timer = 0;
            SetAlpha((1 - std::cos(timer)) / 2);
        });
}

void LoopDisplay::Advance() {
    timer += eng::Time::deltaTime() * speed;
    SetAlpha((1 - std::cos(timer)) / 2);
}

void LoopDisplay::SetAlpha(float a) {
    if (eng::CanvasGroup* g = obj_Line.Get()) g->alpha = a;
}

void LoopDisplay::Enable() {
    isEnable_ = true;
    if (eng::CanvasGroup* g = obj_Line.Get()) g->GetNode()->SetActive(true);
    fsm.ChangeState(Img_loseCtrState::Tiping);
}

void LoopDisplay::Disable(bool isForce) {
    if (isForce) timer = kFourPi;
    isEnable_ = false;
    if (eng::CanvasGroup* g = obj_Line.Get()) g->GetNode()->SetActive(false);
    fsm.ChangeState(Img_loseCtrState::Stay);
}

void LoopDisplay::Update() {
    if (isEnable_) fsm.Update();
}
