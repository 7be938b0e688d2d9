#pragma once
#include "level/LevelModeItem_Cross.h"

// Twelve bullets: three parallel lanes along each axis direction.
class LevelModeItem_Cross_3Mul : public LevelModeItem_Cross {
    ENG_COMPONENT(LevelModeItem_Cross_3Mul)
public:
    LevelModeItem_Cross_3Mul() = default;
    LevelModeItem_Cross_3Mul(const LevelModeItem_Cross_3Mul& other) = default;
    std::vector<Bullet> Pattern() const override;
};
