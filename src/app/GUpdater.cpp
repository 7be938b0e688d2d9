/*
 * Counts a timer down while running and tests it before subtracting, so the end action comes one
 * Update after the timer drops below zero.
 */
#include "app/GUpdater.h"

#include "engine/scene/Time.h"

void GUpdater::Update() { Update(eng::Time::deltaTime()); }

void GUpdater::Update(float deltaTime) {
    if (!isRun) return;
    if (timer < 0) {
        isRun = false;
        if (action_End) action_End();
    }
    timer -= deltaTime;
}

void GUpdater::Restart() {
    isRun = true;
    timer = time;
    if (action_Start) action_Start();
}

void GUpdater::TurnOff(bool isTriggerAction_End) {
    timer = 0;
    isRun = false;
    if (isTriggerAction_End && action_End) action_End();
}
