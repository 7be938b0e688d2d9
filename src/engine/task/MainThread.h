#pragma once
#include <functional>

namespace eng {

// Closures posted from any thread run on the main thread at the start of the resume phase, in post order.
class MainThread {
public:
    static void Post(std::function<void()> fn);
    // Runs what is queued now; called by the frame (and by tests without a scene).
    static void Drain();
    static bool IsMainThread();
    // The thread that calls this becomes the main thread (the first scene does it).
    static void MarkCurrentThreadAsMain();
};

}  // namespace eng
