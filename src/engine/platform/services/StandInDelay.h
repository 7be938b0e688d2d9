#pragma once
#include <functional>
#include <memory>

namespace eng {

// Runs `fn` on the main thread after `milliseconds` of real time (the next frame for 0 or less), unless
// `alive` has expired by then. Stand-ins use it to answer "later", as the real services do. Without a
// current scene the closure is posted to the main-thread queue instead.
void RunLater(int milliseconds, std::weak_ptr<void> alive, std::function<void()> fn);

// Runs `fn` now when called on the main thread, else posts it there.
void RunOnMainThread(std::function<void()> fn);

}  // namespace eng
