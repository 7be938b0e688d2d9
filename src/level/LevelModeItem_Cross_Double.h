#pragma once
#include "level/LevelModeItem_Cross.h"

// Eight bullets: along the axes and the diagonals.
class LevelModeItem_Cross_Double : public LevelModeItem_Cross {
    ENG_COMPONENT(LevelModeItem_Cross_Double)
public:
    LevelModeItem_Cross_Double() = default;
    LevelModeItem_Cross_Double(const LevelModeItem_Cross_Double& other) = default;
    std::vector<Bullet> Pattern() const override;
};
