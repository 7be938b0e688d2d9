#pragma once
#include <functional>

// Opens the gadget setup window before a duel; onFinish runs when the player starts from it.
class ItemSetupHelper {
public:
    static void Show(std::function<void()> onFinish);
};
