#pragma once
#include "level/MapPropItemBase.h"

// A prop that, once dead, puts its body to sleep and flies to its target icon.
class BackClear : public MapPropItemBase {
    ENG_COMPONENT(BackClear)
public:
    BackClear() = default;
    BackClear(const BackClear& other) = default;

    void OnDie(bool /*isSleepRigidbody*/) override { DieAndFly(); }
};
