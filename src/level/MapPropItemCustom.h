#pragma once
#include "level/MapPropItemBase.h"

// Base of props with physics of their own and no standard hit handling (balloons, lock ropes): no parts,
// health, shape or held piece from the base; the record is only stored; recycling skips the reward count.
class MapPropItemCustom : public MapPropItemBase {
    ENG_COMPONENT(MapPropItemCustom)
public:
    MapPropItemCustom() = default;
    MapPropItemCustom(const MapPropItemCustom& other) = default;

    void InitCommponent() override {}
    void RefreshDataGame(const MapProp& mapProp) override { mapPropEditorData = mapProp; }
    void OnExcute(Plumora_Level* /*piece*/) override {}
    void OnDamage() override {}
    void OnDie(bool /*isSleepRigidbody*/) override {}
    void Kill() override {}
    void Hurt(const Damage& /*damage*/) override {}
    void Recycle() override;
};
