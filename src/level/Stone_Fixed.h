#pragma once
#include "level/MapPropItemBase.h"

// A stone fixed in place (its row makes it static); like the stone, only weapons and flyers break it.
class Stone_Fixed : public MapPropItemBase {
    ENG_COMPONENT(Stone_Fixed)
public:
    Stone_Fixed() = default;
    Stone_Fixed(const Stone_Fixed& other) = default;

    void OnExcute(Plumora_Level* piece) override {
        if (!piece) MapPropItemBase::OnExcute(nullptr);
    }
    void OnDie(bool /*isSleepRigidbody*/) override { DieAndFly(); }
};
