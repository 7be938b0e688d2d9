#pragma once
#include <memory>
#include <string_view>

#include "engine/core/Stopwatch.h"

// Times one start-up step at a time: Start, then End with the step's name logs the milliseconds.
// Start while timing restarts the measurement. Main thread only.
class ZelmorStopwatch {
public:
    static inline std::unique_ptr<eng::Stopwatch> sw;
    static inline bool startRecord = false;

    static void Start();
    // Without a matching Start: logs the pairing error and changes nothing.
    static void End(std::string_view methodName);
};
