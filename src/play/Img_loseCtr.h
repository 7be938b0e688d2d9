#pragma once
#include "app/LiteFSM.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "play/Img_loseCtrState.h"

// The dead line of one box. Watches the top of the highest landed piece (fed by the game window) against
// a warning height, above which the line blinks after a second, and a dead height, above which the game
// is lost after more than a second: onDead is raised once and the line disarms itself.
// The timers survive Enable and Disable on purpose, so that pausing and resuming cannot dodge them.
class Img_loseCtr : public eng::Component {
    ENG_COMPONENT(Img_loseCtr)
public:
    static constexpr float TIMER_BUFFER = 1.0f;
    static constexpr float INVINCIBLE_TIME = 4.0f;
    static constexpr float kTwoPi = 6.2831855f;
    static constexpr float kFourPi = 12.566371f;

    Img_loseCtr();
    // A clone keeps the layout and the timers, not the subscribers; its state machine is its own.
    Img_loseCtr(const Img_loseCtr& other);

    eng::Event<> onDead;

    bool isEnable() const { return isEnable_; }
    float speed = 6.0f;  // blink phase speed, radians per second

    eng::Node* obj_Show() const { return _obj_Show.Get(); }
    void obj_Show(eng::Node* n) { _obj_Show = eng::Handle<eng::Node>(n); }
    eng::Node* obj_Dead() const { return _obj_Dead.Get(); }
    void obj_Dead(eng::Node* n) { _obj_Dead = eng::Handle<eng::Node>(n); }

    float timer = 0;             // blink phase, radians
    float timer_Show = 0;        // seconds above the warning height; above 1 a blink is running
    float timer_Dead = 0;        // seconds above the dead height
    float invincible_timer = 0;  // grace left

    // The group holding the line's images; its alpha blinks.
    eng::Handle<eng::CanvasGroup> obj_Line;
    eng::Handle<eng::RectTransform> heightestPM;
    LiteFSM<Img_loseCtrState> fsm;

    // Arms the line: no watched piece, the line shown at alpha 0, Stay.
    void Enable();
    // Disarms it: no watched piece, the line hidden, Stay.
    void Disable();
    void SetHeightestPM(eng::RectTransform* rect);
    // A few seconds in which the dead timer neither grows nor resets (after a gadget use).
    void DoSimpleInvincible() { invincible_timer = INVINCIBLE_TIME; }
    // After a revive: the dead timer starts again and the grace runs, so the game cannot end at once.
    void ResetForRevive();

    // World position of a piece's top centre.
    static eng::Vec3 GetPMWorldPosY(const eng::RectTransform* rect);
    // World y of the dead height (0 without its marker).
    float GetDiePosY() const;

    void Update() override;
    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.speed, s.timer, s.timer_Show, s.timer_Dead, s.invincible_timer, s.obj_Line, s.heightestPM,
                 s.isEnable_, s._obj_Show, s._obj_Dead);
    }

private:
    void BuildStates(bool enterStay);
    void SetLineAlpha(float a);
    void StayEnter();
    void StayUpdate();
    void TipingEnter();
    void TipingUpdate();

    bool isEnable_ = false;
    eng::Handle<eng::Node> _obj_Show;
    eng::Handle<eng::Node> _obj_Dead;
};
