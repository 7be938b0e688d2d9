/*
 * Adds a step scaled by frame time, so speed ignores frame rate.
 */
#include "ui/GRotate.h"

#include "engine/scene/Node.h"
#include "engine/scene/Time.h"

void GRotate::Update() {
    eng::Node* n = GetNode();
    n->SetLocalEulerAngles(n->GetLocalEulerAngles() + vector * (Speed * eng::Time::deltaTime()));
}
