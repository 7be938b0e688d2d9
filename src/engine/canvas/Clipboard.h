#pragma once
#include <string>

namespace eng {

// The system clipboard and the on-screen text input switch. Without a video subsystem (headless runs,
// tests) the clipboard is a process-local buffer and text input needs no switching.
class Clipboard {
public:
    static std::string GetText();
    static void SetText(const std::string& utf8);
    static void StartTextInput();
    static void StopTextInput();
};

}  // namespace eng
