#pragma once
#include <functional>

struct UIWindowClass;

// A window that the popup queue can show. It calls onHide (when set) at the end of its OnAfterHide, which
// lets the queue show the next window.
class IUIManagerExtension {
public:
    virtual ~IUIManagerExtension() = default;
    // Read and written by the queue.
    std::function<void()> onHide;
    // The window's class.
    virtual const UIWindowClass& type() const = 0;

protected:
    // For OnAfterHide: runs onHide if set (a copy, since the queue replaces it meanwhile).
    void CallOnHide() {
        if (auto fn = onHide) fn();
    }
};
