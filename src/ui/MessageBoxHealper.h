#pragma once
#include <functional>
#include <string>

// Entry points of the message box. The text is shown as given (callers pass a localized text); the
// callbacks may be null; isCanBeCancel lets the dimmed backdrop dismiss the box without a callback.
// A box already shown is reused: its text and actions are replaced.
class MessageBoxHealper {
public:
    static void Show_OneButtonMSGBos(std::string detial, std::function<void()> callBack_Yes, bool isCanBeCancel);
    static void Show_TwoButtonMSGBos(std::string detial, std::function<void()> callBack_Yes,
                                     std::function<void()> callBack_No, bool isCanBeCancel);
};
