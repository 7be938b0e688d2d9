/*
 * Play takes its pulse number from the increment itself, so calls from several threads get
 * distinct numbers between resets.
 */
#include "engine/audio/Vibration.h"

#include <atomic>
#include <string>

#include "engine/core/Log.h"

namespace eng {
namespace {
std::atomic<int> gCount{0};
}

void Vibration::Play() {
    int n = ++gCount;
    Log::Debug("Vibration: pulse " + std::to_string(n));
}

int Vibration::Count() { return gCount.load(); }
void Vibration::ResetCount() { gCount.store(0); }

}  // namespace eng
