#pragma once
#include "level/MapPropItemBase.h"

// A box that breaks after its hits, from merges beside it and from weapons alike.
class WoodenBox : public MapPropItemBase {
    ENG_COMPONENT(WoodenBox)
public:
    WoodenBox() = default;
    WoodenBox(const WoodenBox& other) = default;

    void OnExcute(Plumora_Level* piece) override { MapPropItemBase::OnExcute(piece); }
    void OnDie(bool /*isSleepRigidbody*/) override { DieAndFly(); }
};
