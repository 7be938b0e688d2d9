#pragma once
#include "level/MapPropItemBase.h"

// A box like the wooden box; its row's friction makes what touches it slow down (the base's contact damping).
class StickyWoodenBox : public MapPropItemBase {
    ENG_COMPONENT(StickyWoodenBox)
public:
    StickyWoodenBox() = default;
    StickyWoodenBox(const StickyWoodenBox& other) = default;

    void OnExcute(Plumora_Level* piece) override { MapPropItemBase::OnExcute(piece); }
    void OnDie(bool /*isSleepRigidbody*/) override { DieAndFly(); }
};
