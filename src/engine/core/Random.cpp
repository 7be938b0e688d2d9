/*
 * Serves draws from one lazily created generator, with a mutex taken around each use.
 */
#include "engine/core/Random.h"

#include <atomic>
#include <mutex>

namespace eng {
namespace {
std::mutex gMutex;
std::atomic<bool> gEverySource{false};

RandomGenerator& Shared() {
    static RandomGenerator generator = RandomGenerator::FromClock();
    return generator;
}
}  // namespace

void Random::Seed(uint32_t seed) {
    std::lock_guard lock(gMutex);
    Shared().Seed(seed);
}

void Random::SeedEverySource(uint32_t seed) {
    // Seeds before raising the flag, so an Independent call that sees the flag draws from the
    // seeded sequence.
    Seed(seed);
    gEverySource = true;
}

bool Random::EverySourceSeeded() { return gEverySource; }

RandomGenerator Random::Independent() {
    // No lock is taken here because NextUInt takes it, and locking the mutex twice on one thread
    // is not allowed.
    if (gEverySource) return RandomGenerator(NextUInt());
    return RandomGenerator::FromClock();
}

int Random::Range(int min, int max) {
    std::lock_guard lock(gMutex);
    return Shared().Range(min, max);
}

float Random::Range(float min, float max) {
    std::lock_guard lock(gMutex);
    return Shared().Range(min, max);
}

float Random::Value() {
    std::lock_guard lock(gMutex);
    return Shared().Value();
}

uint32_t Random::NextUInt() {
    std::lock_guard lock(gMutex);
    return Shared().NextUInt();
}

}  // namespace eng
