#pragma once
#include <cstdint>

#include "engine/core/RandomGenerator.h"

namespace eng {

// The engine-wide random sequence that game code draws from (picks, scatter, sound choices). Seed it for
// reproducible runs (tests, --seed); without a seed it starts from the clock. Calls are serialised, so a
// stray call from another thread cannot corrupt the state, but the sequence is only reproducible when
// every draw comes from the main thread.
class Random {
public:
    static void Seed(uint32_t seed);
    // Seeds the shared sequence and makes every other random source (Independent generators, NewGuid) draw
    // from it, so one seed replays a whole run. Without it those stay seeded from the system.
    static void SeedEverySource(uint32_t seed);
    static bool EverySourceSeeded();

    // [min, max): min when the range is empty (max <= min).
    static int Range(int min, int max);
    // [min, max], both ends included.
    static float Range(float min, float max);
    // [0, 1], both ends included.
    static float Value();
    static uint32_t NextUInt();

    // A generator of its own, seeded from the clock (from the shared sequence after SeedEverySource);
    // drawing from it leaves the shared sequence alone.
    static RandomGenerator Independent();
};

}  // namespace eng
