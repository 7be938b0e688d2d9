/*
 * Turns the height of the watched piece's top into a blink and, if it stays too high, into a loss.
 * Update picks the state from the warning height, lets the state machine drive the line's alpha,
 * then runs the grace and the dead timer. The two states share timer and timer_Show, so a blink
 * begun in Tiping can finish in Stay. Update does nothing unless the line is armed, a piece is
 * watched and both height markers exist.
 */
#include "play/Img_loseCtr.h"

#include <cmath>

#include "engine/scene/CloneFields.h"
#include "engine/scene/Time.h"

Img_loseCtr::Img_loseCtr() {
    WantUpdate();
    BuildStates(true);
}

Img_loseCtr::Img_loseCtr(const Img_loseCtr& other) : Component(other) {
    eng::CopyFields(*this, other);
    WantUpdate();
    // The same state without its entry action: that would reach the source's line before the references
    // are pointed at the clone's.
    BuildStates(false);
    fsm.nowState = other.fsm.nowState;
    fsm.isFirstChange = other.fsm.isFirstChange;
}

void Img_loseCtr::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }

void Img_loseCtr::BuildStates(bool enterStay) {
    fsm.AddState(
        Img_loseCtrState::Stay, [this] { StayEnter(); }, [this] { StayUpdate(); });
    fsm.AddState(
        Img_loseCtrState::Tiping, [this] { TipingEnter(); }, [this] { TipingUpdate(); });
    if (enterStay) fsm.ChangeState(Img_loseCtrState::Stay);
}

void Img_loseCtr::SetLineAlpha(float a) {
    if (eng::CanvasGroup* g = obj_Line.Get()) g->alpha = a;
}

void Img_loseCtr::StayEnter() {
    // From 1 upwards a blink may be running, which StayUpdate has to fade out rather than cut.
    if (timer_Show < 1) SetLineAlpha(0);
}

void Img_loseCtr::StayUpdate() {
    // A blink that was running when the top fell back fades out over its next cycle or two.
    if (timer_Show <= 1) return;
    // Tiping wraps the phase at kTwoPi, so normally one to two cycles remain here: about 1 to 2.1
    // seconds at speed 6, ending near alpha 0.
    if (timer < kFourPi) {
        timer += eng::Time::deltaTime() * speed;
        SetLineAlpha((1 - std::cos(timer)) / 2);
    } else {
        timer = 0;
        timer_Show = 0;
    }
}

void Img_loseCtr::TipingEnter() { timer_Show = 0; }

void Img_loseCtr::TipingUpdate() {
    if (timer_Show <= TIMER_BUFFER) {
        timer_Show += eng::Time::deltaTime();
        return;
    }
    timer += eng::Time::deltaTime() * speed;
    if (timer > kTwoPi) timer = 0;
    // Phase 0 gives alpha 0, half a cycle gives 1, a full cycle 0 again.
    SetLineAlpha((1 - std::cos(timer)) / 2);
}

void Img_loseCtr::Enable() {
    heightestPM.Reset();
    isEnable_ = true;
    if (eng::CanvasGroup* g = obj_Line.Get()) {
        g->node().SetActive(true);
        // Needed besides StayEnter, which leaves the alpha alone once timer_Show has reached 1.
        g->alpha = 0;
    }
    fsm.ChangeState(Img_loseCtrState::Stay);
}

void Img_loseCtr::Disable() {
    heightestPM.Reset();
    isEnable_ = false;
    if (eng::CanvasGroup* g = obj_Line.Get()) g->node().SetActive(false);
    fsm.ChangeState(Img_loseCtrState::Stay);
}

void Img_loseCtr::SetHeightestPM(eng::RectTransform* rect) {
    heightestPM = eng::Handle<eng::RectTransform>(rect);
    if (!rect) fsm.ChangeState(Img_loseCtrState::Stay);
}

void Img_loseCtr::ResetForRevive() {
    timer_Dead = 0;
    invincible_timer = INVINCIBLE_TIME;
}

eng::Vec3 Img_loseCtr::GetPMWorldPosY(const eng::RectTransform* rect) {
    if (!rect) return {};
    eng::Vec3 local = rect->node().GetLocalPosition();
    // Local y 100 and height 60 give a top of 130 in the parent's space; the piece's own scale and
    // rotation are not counted.
    eng::Vec3 top{local.x, local.y + rect->GetHeight() / 2, 0};
    eng::Node* parent = rect->node().GetParent();
    return parent ? parent->TransformPoint(top) : top;
}

float Img_loseCtr::GetDiePosY() const {
    const eng::Node* dead = _obj_Dead.Get();
    return dead ? dead->GetPosition().y : 0;
}

void Img_loseCtr::Update() {
    eng::RectTransform* watched = heightestPM.Get();
    eng::Node* show = _obj_Show.Get();
    eng::Node* dead = _obj_Dead.Get();
    if (!isEnable_ || !watched || !show || !dead) return;

    float y = GetPMWorldPosY(watched).y;
    fsm.ChangeState(y > show->GetPosition().y ? Img_loseCtrState::Tiping : Img_loseCtrState::Stay);
    fsm.Update();

    float dt = eng::Time::deltaTime();
    // Tested after the state machine has run, so the line can still blink during the grace.
    if (invincible_timer > 0) {
        invincible_timer -= dt;
        return;
    }
    if (y > dead->GetPosition().y) {
        timer_Dead += dt;
        if (timer_Dead > TIMER_BUFFER) {
            onDead();
            // timer_Dead keeps its value past the limit, which is why a revive needs
            // ResetForRevive.
            Disable();
        }
    } else {
        timer_Dead = 0;
    }
}
