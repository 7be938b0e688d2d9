#pragma once
#include <string>

// Facts of this launch that every folder may read; the start-up object (boot/AppInit) sets them.
struct AppSession {
    // This launch's id (36 characters, 8-4-4-4-12 lower-case hex); empty until the start-up's third step.
    static inline std::string AppOpenID;
    // Set once the start-up object is destroyed (the application is shutting down).
    static inline bool IsDestroy = false;
};
