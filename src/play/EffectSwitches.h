#pragma once
#include "engine/core/Event.h"

// The player's two effect switches, merge effects and curve effects, both on at start. The home
// window's toggles set them and raise onValueChange; the particle manager follows.
struct EffectSwitches {
    static inline bool mergeEffects = true;
    static inline bool curveEffects = true;
    static inline eng::Event<> onValueChange;
};
