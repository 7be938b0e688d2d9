#pragma once
#include "level/MapPropItemBase.h"

// A stone that merges beside it cannot break: only weapons and flyers (hits without a piece) count.
class Stone : public MapPropItemBase {
    ENG_COMPONENT(Stone)
public:
    Stone() = default;
    Stone(const Stone& other) = default;

    void OnExcute(Plumora_Level* piece) override {
        if (!piece) MapPropItemBase::OnExcute(nullptr);
    }
    void OnDie(bool /*isSleepRigidbody*/) override { DieAndFly(); }
};
