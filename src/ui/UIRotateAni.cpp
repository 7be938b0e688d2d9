/*
 * Swings a node by mapping the sine's -1..1 onto 0..1, so the angle at time 0 is half of `rotate`:
 * 22.5 of 45 degrees.
 */
#include "ui/UIRotateAni.h"

#include <cmath>

#include "engine/scene/Node.h"
#include "engine/scene/Time.h"

void UIRotateAni::Update() {
    float t = static_cast<float>(eng::Time::realtimeSinceStartup());
    r = {0, 0, rotate * (std::sin(t * speed) + 1) / 2};
    GetNode()->SetLocalEulerAngles(r);
}
