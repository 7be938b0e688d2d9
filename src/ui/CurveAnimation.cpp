/*
 * Samples the curve, poses the node, and only then advances the timer, so the value set by Start
 * is used for the first frame.
 */
#include "ui/CurveAnimation.h"

#include "engine/scene/Node.h"
#include "engine/scene/Time.h"

void CurveAnimation::Update() {
    if (cycleTime <= 0) return;
    value = curve.Evaluate(timer / cycleTime);
    float t = eng::Clamp01(value);
    eng::Node* n = GetNode();
    n->SetLocalPosition(eng::Vec3::Lerp(pos_Start, pos_End, t));
    n->SetLocalEulerAngles(eng::Vec3::Lerp(rotate_Start, rotate_End, t));
    n->SetLocalScale(eng::Vec3::Lerp(scale_Start, scale_End, t));
    timer += eng::Time::deltaTime();
    // Keeps the remainder: with cycleTime 1, a timer of 1.02 goes on from 0.02.
    if (timer > cycleTime) timer -= cycleTime;
}
