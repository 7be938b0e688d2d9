#pragma once
#include <functional>
#include <string>

// The duel's countdown: a text with "{0}" for the seconds left, refreshed each real second, and an action
// at zero. The popup that shows it belongs to the duel popups; until then the countdown is logged.
class CountDownPanelHelper {
public:
    static void StartCountDown(std::string format, int seconds, std::function<void()> onZero);
};
