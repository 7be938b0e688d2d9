#include "engine/core/RandomGenerator.h"

#include <algorithm>
#include <chrono>

namespace eng {

RandomGenerator RandomGenerator::FromClock() {
    auto ticks = static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    std::random_device device;
    return RandomGenerator(static_cast<uint32_t>(ticks ^ (ticks >> 32)) ^ device());
}

int RandomGenerator::Range(int min, int max) {
    if (max <= min) return min;
    auto span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);  // 1 .. 2^32 - 1
    // Draws at or above the largest multiple of span would favour small results; they are drawn again.
    uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t draw;
    do {
        draw = NextUInt();
    } while (draw >= limit);
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(draw % span));
}

float RandomGenerator::Range(float min, float max) {
    double t = NextUInt() / 4294967295.0;  // both 0 and 1 are reachable
    double value = static_cast<double>(min) + (static_cast<double>(max) - min) * t;
    auto result = static_cast<float>(value);
    return std::clamp(result, std::min(min, max), std::max(min, max));
}

}  // namespace eng
