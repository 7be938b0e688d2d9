#pragma once
#include <functional>
#include <memory>

#include "app/LiteFSM.h"
#include "app/Timer_Stopwatch.h"
#include "engine/canvas/AspectRatioFitter.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {
class Node;
}

// The two expressions of a face and their random timer, shared by the face components.
// Resting shows "Obj_Face_Stay"; a bump after the rest period shows "Obj_Face_Collision" for a random
// while, then rest returns with a new rest period. Durations are drawn from [min, max], both included.
class FaceExpression {
public:
    enum class State { Stay = 0, OnCollision = 1 };

    // Finds the two direct children of `face` and starts resting. Missing children are skipped.
    void Init(eng::Node& face, float emojiTimeMin, float emojiTimeMax);
    bool IsInit() const { return init_; }
    // The timer and the two states, drawing nothing and showing nothing: a face copied ahead of its use has
    // them before it wakes, and Init then only finds, draws and shows.
    void Prepare();

    void ChangeToStay();
    // Only once the rest period has run out.
    void ChangeToOnCollision();
    // The face rectangle to `size`; each expression's ratio fitter applies once and is switched off again.
    void SetSize(eng::RectTransform* face, eng::Vec2 size);
    // One frame of the timer.
    void Tick();

    // The timer is counting: the next frames' Tick has work.
    bool Ticking() const { return init_ && timer_->isRun; }
    // Called whenever the timer starts again, from here or through Timer().
    std::function<void()> onTimerRun;

    State CurrentState() const;
    Timer_Stopwatch* Timer() const { return init_ ? timer_.get() : nullptr; }
    LiteFSM<State>* Fsm() const { return init_ ? fsm_.get() : nullptr; }

    eng::Handle<eng::RectTransform> stay, collision;
    eng::Handle<eng::AspectRatioFitter> stayRatio, collisionRatio;

private:
    float Draw() const;
    void Show(eng::RectTransform* rect, bool on);
    static void Refit(eng::RectTransform* rect, eng::AspectRatioFitter* fitter);

    float min_ = 1, max_ = 5;
    bool init_ = false;
    std::unique_ptr<LiteFSM<State>> fsm_;
    std::unique_ptr<Timer_Stopwatch> timer_;
};
