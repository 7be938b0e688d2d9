#pragma once
#include "ui/BaseWindow.h"
#include "ui/UIWindowBgMaskMode.h"
#include "ui/UIWindowType.h"

// Base of the windows that exist only by name, layer and template path until their own subsystem builds
// them: the start-up sequence can pre-load and show them, and they do nothing else.
class PlaceholderWindow : public BaseWindow {
protected:
    explicit PlaceholderWindow(UIWindowType layer, UIWindowBgMaskMode mask = UIWindowBgMaskMode::None)
        : layer_(layer), mask_(mask) {}
    PlaceholderWindow(const PlaceholderWindow& other) = default;

    void OnInitProperty(UIWindowProperty& property) override {
        property.windowType = layer_;
        property.bgMaskMode = mask_;
    }

private:
    UIWindowType layer_;
    UIWindowBgMaskMode mask_;
};
