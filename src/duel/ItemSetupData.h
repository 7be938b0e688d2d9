#pragma once
#include <functional>

// The gadget setup window's show argument: what to run when the player starts.
struct ItemSetupData {
    std::function<void()> onFinish;
};
