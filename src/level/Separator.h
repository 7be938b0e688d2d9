#pragma once
#include "level/MapPropItemBase.h"

// A fixed plank across the box that breaks after its hits.
class Separator : public MapPropItemBase {
    ENG_COMPONENT(Separator)
public:
    Separator() = default;
    Separator(const Separator& other) = default;

    void OnDie(bool /*isSleepRigidbody*/) override { DieAndFly(); }
};
