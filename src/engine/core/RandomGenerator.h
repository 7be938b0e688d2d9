#pragma once
#include <cstdint>
#include <random>

namespace eng {

// A seedable random sequence with its own state. The mapping from the engine's 32-bit draws to ranges is
// ours (not std::uniform_*_distribution), so a seed gives the same numbers with every standard library.
// Not thread-safe: one owner at a time.
class RandomGenerator {
public:
    explicit RandomGenerator(uint32_t seed) : engine_(seed) {}

    // Seeded from the clock and the system's entropy, for code that must not touch a shared sequence.
    static RandomGenerator FromClock();

    void Seed(uint32_t seed) { engine_.seed(seed); }

    uint32_t NextUInt() { return static_cast<uint32_t>(engine_()); }

    // [min, max): min when the range is empty (max <= min). Uniform, without modulo bias.
    int Range(int min, int max);

    // [min, max], both ends included; the ends may come in either order.
    float Range(float min, float max);

    // [0, 1], both ends included.
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937 engine_;
};

}  // namespace eng
