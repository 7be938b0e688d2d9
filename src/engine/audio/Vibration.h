#pragma once

namespace eng {

// One short vibration of the device. Desktops have none: each call is counted and logged at debug level.
class Vibration {
public:
    static void Play();
    static int Count();
    static void ResetCount();
};

}  // namespace eng
