#pragma once
#include "level/MapPropItemBase.h"

// A box that slides with the pieces and throws splinters on every hit.
class WoodenBox_Moveable : public MapPropItemBase {
    ENG_COMPONENT(WoodenBox_Moveable)
public:
    static constexpr const char* kSplinters = "WoodBox6-broken";
    static constexpr float kSplinterScale = 0.5f;

    WoodenBox_Moveable() = default;
    WoodenBox_Moveable(const WoodenBox_Moveable& other) = default;

    void OnExcute(Plumora_Level* piece) override {
        MapPropItemBase::OnExcute(piece);
        PlaceEffect(kSplinters, kSplinterScale);
    }
    void OnDie(bool /*isSleepRigidbody*/) override { DieAndFly(); }
};
