/*
 * Computes the angle afresh from the clock, so frame rate doesn't alter the swing. By default it
 * repeats about every 3.14 s.
 */
#include "ui/Loading_RotateAnimation.h"

#include <cmath>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

void Loading_RotateAnimation::OnEnable() { GetNode()->SetLocalEulerAngles({0, 0, 0}); }

void Loading_RotateAnimation::Update() {
    double t = GetNode()->GetScene()->realtimeSinceStartup;
    GetNode()->SetLocalEulerAngles({0, 0, rotateScale * static_cast<float>(std::sin(t * speed))});
}
