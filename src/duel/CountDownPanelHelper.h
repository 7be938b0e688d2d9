#pragma once
#include <functional>
#include <string>

// Opens the duel's countdown popup (Panel_OtherLeaveNotice): `format` with "{0}" for the seconds (empty:
// the popup's default message), `seconds` (0: the popup's default of 3), and an action at zero.
class CountDownPanelHelper {
public:
    static void StartCountDown(std::string format, int seconds, std::function<void()> onZero);
};
