#pragma once
#include "app/LiteFSM.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/core/Handle.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

// Makes a group pulse (alpha (1 - cos t) / 2, t growing by speed radians per second) while enabled; once
// disabled a running pulse finishes its second cycle (t up to 4 pi) and stays invisible.
class LoopDisplay : public eng::Component {
    ENG_COMPONENT(LoopDisplay)
public:
    enum class Img_loseCtrState { Stay = 0, Tiping = 1 };
    static constexpr float kTwoPi = 6.2831855f;
    static constexpr float kFourPi = 12.566371f;

    LoopDisplay();
    // A copy keeps the settings and the phase; its state machine is its own, in the same state.
    LoopDisplay(const LoopDisplay& other);

    bool isEnable() const { return isEnable_; }
    float speed = 6;  // radians per second
    float timer = 0;  // phase, radians
    eng::Handle<eng::CanvasGroup> obj_Line;
    LiteFSM<Img_loseCtrState> fsm;

    void Enable();
    // isForce ends a running fade at once.
    void Disable(bool isForce);

    void Update() override;
    void RemapReferences(const eng::CloneMap& map) override { eng::RemapFields(*this, map); }
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.speed, s.timer, s.obj_Line, s.isEnable_);
    }

private:
    void BuildStates();
    void SetAlpha(float a);
    void Advance();

    bool isEnable_ = false;
};
