#pragma once
#include <functional>

#include "ui/UIWindowContextData.h"

// A window that plays its own enter and exit; it calls the completion when done, and the window manager
// finishes the show or hide from there.
class IWindowAnimation {
public:
    virtual ~IWindowAnimation() = default;
    virtual void EnterAnimation(const UIWindowContextDataPtr& showData, std::function<void()> onComplete) = 0;
    virtual void ExitAnimation(const UIWindowContextDataPtr& hideData, std::function<void()> onComplete) = 0;
};
