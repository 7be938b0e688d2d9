/*
 * Switches a face between two pictures with a state machine and a stopwatch. Prepare builds both,
 * and Init finds the children and enters Stay; entering a state draws a new duration, restarts the
 * timer and swaps the pictures. Tick advances the timer, whose finish callback leads from a bump
 * back to rest, while ChangeToOnCollision reads the same timer to refuse bumps that come too
 * early.
 */
#include "play/FaceExpression.h"

#include "app/Utils.h"
#include "engine/scene/Node.h"

void FaceExpression::Init(eng::Node& face, float emojiTimeMin, float emojiTimeMax) {
    if (init_) return;
    init_ = true;
    min_ = emojiTimeMin;
    max_ = emojiTimeMax;
    if (eng::Node* n = face.FindChild("Obj_Face_Stay")) {
        stay = n->GetOrAddComponent<eng::RectTransform>();
        stayRatio = n->GetComponent<eng::AspectRatioFitter>();
    }
    if (eng::Node* n = face.FindChild("Obj_Face_Collision")) {
        collision = n->GetOrAddComponent<eng::RectTransform>();
        collisionRatio = n->GetComponent<eng::AspectRatioFitter>();
    }
    Prepare();
    timer_->time = Draw();
    fsm_->ChangeState(State::Stay);
}

void FaceExpression::Prepare() {
    // Init calls this too, so a machine built ahead is kept instead of being replaced.
    if (fsm_) return;
    timer_ = std::make_unique<Timer_Stopwatch>(0.0f);
    // onTimerRun is read at each restart, so a listener set after this point is still called. The
    // lambdas here capture this, so the object must stay at its address from now on.
    timer_->onRestart = [this] {
        if (onTimerRun) onTimerRun();
    };
    fsm_ = std::make_unique<LiteFSM<State>>();
    fsm_->AddState(
        State::Stay,
        [this] {
            timer_->time = Draw();
            timer_->Restart();
            // Otherwise the callback of the last bump would remain and ask for Stay again when the
            // rest period ends.
            timer_->onFinish = nullptr;
            Show(stay.Get(), true);
            Show(collision.Get(), false);
        },
        nullptr);
    fsm_->AddState(
        State::OnCollision,
        [this] {
            timer_->time = Draw();
            timer_->Restart();
            timer_->onFinish = [this] { fsm_->ChangeState(State::Stay); };
            Show(stay.Get(), false);
            Show(collision.Get(), true);
        },
        nullptr);
}

void FaceExpression::ChangeToStay() {
    if (init_) fsm_->ChangeState(State::Stay);
}

void FaceExpression::ChangeToOnCollision() {
    // A timer above 0 means the rest period is still running. A bump that comes then, or during
    // another bump, is dropped and not queued.
    if (!init_ || fsm_->nowState != State::Stay || timer_->timer > 0) return;
    fsm_->ChangeState(State::OnCollision);
}

void FaceExpression::SetSize(eng::RectTransform* face, eng::Vec2 size) {
    if (face) {
        face->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Horizontal, size.x);
        face->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Vertical, size.y);
    }
    Refit(stay.Get(), stayRatio.Get());
    Refit(collision.Get(), collisionRatio.Get());
}

void FaceExpression::Refit(eng::RectTransform* rect, eng::AspectRatioFitter* fitter) {
    if (!rect || !fitter) return;
    eng::Node& n = rect->node();
    // The node is switched on for the fitting and then put back as it was, so the hidden
    // expression gets its new size too.
    const bool wasActive = n.ActiveSelf();
    n.SetActive(true);
    fitter->SetEnabled(true);
    rect->ForceUpdateRectTransforms();
    fitter->UpdateRect();
    fitter->SetEnabled(false);
    n.SetActive(wasActive);
}

void FaceExpression::Tick() {
    if (init_) timer_->Update();
}

FaceExpression::State FaceExpression::CurrentState() const { return init_ ? fsm_->nowState : State::Stay; }

float FaceExpression::Draw() const { return Utils::GetRandom(min_, max_); }

void FaceExpression::Show(eng::RectTransform* rect, bool on) {
    if (rect) rect->node().SetActive(on);
}
