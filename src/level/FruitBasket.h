#pragma once
#include <cstdint>

#include "level/MapPropItemBase.h"

// Throws a fan of new pieces out of its spout when it breaks, one every tenth of a second, then leaves for
// its target icon. The level file's sub-record says how many, of which level and with which buff.
class FruitBasket : public MapPropItemBase {
    ENG_COMPONENT(FruitBasket)
public:
    static constexpr const char* kSpawnName = "spawnPMTran";
    static constexpr float kThrowInterval = 0.1f;       // seconds between two pieces
    static constexpr float kLeaveDelay = 0.15f;         // seconds after the last piece's wait
    static constexpr float kGrowTime = 0.5f;            // seconds before a thrown piece can merge
    static constexpr int kMinSpeed = 4, kMaxSpeed = 5;  // world units per second

    FruitBasket() = default;
    FruitBasket(const FruitBasket& other) : MapPropItemBase(other) {}

    eng::Handle<eng::Node> spawnPMTran;

    void InitCommponent() override;
    void RefreshDataGame(const MapProp& mapProp) override;
    void OnDie(bool isSleepRigidbody) override;
    void CreatPM(int offset, float hight);
};
