#pragma once

namespace eng {

// The "is there a network" switch that every HTTP client honours; off makes them fail at once without
// sending. On by default; tests and the off-line mode turn it off. Thread-safe.
class NetworkReachability {
public:
    static bool IsReachable();
    static void SetReachable(bool reachable);
};

}  // namespace eng
