#pragma once
#include "level/BreakableProps.h"
#include "level/LevelModeItem_Cross.h"

// Twelve bullets: three parallel lanes along each axis direction, `offset` apart along the world axes even
// when the item is turned.
class LevelModeItem_Cross_3Mul : public LevelModeItem_Cross {
    ENG_COMPONENT(LevelModeItem_Cross_3Mul)
public:
    LevelModeItem_Cross_3Mul() = default;
    LevelModeItem_Cross_3Mul(const LevelModeItem_Cross_3Mul& other) = default;

    float offset = kLevelWorldUnit;  // lane spacing, canvas units (one world unit)

    std::vector<Bullet> Pattern() const override;
};
