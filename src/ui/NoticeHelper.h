#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

class Panel_Notice;

// Toasts from anywhere: the notice window is pre-loaded on the first one and kept for the run. A toast
// while another shows replaces its text and restarts its timer; toasts never queue.
class NoticeHelper {
public:
    static constexpr float kDefaultTime = 3;

    static void ShowNotcie(std::string text, bool isStartRoutine = true, float time = kDefaultTime);
    // The localized "Video not ready" toast.
    static void ShowAdNotReady();
    // The floating text: rises and fades over `time`.
    static void ShowNotic_OnlyText(eng::Color color, std::string text, float time);

private:
    // The notice window, pre-loaded when missing and shown when hidden; null without a window manager.
    static Panel_Notice* ShownWindow();
    static inline eng::Handle<Panel_Notice> m_window;
};
