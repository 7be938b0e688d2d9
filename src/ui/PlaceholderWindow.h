#pragma once
#include "engine/scene/Node.h"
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
    // A placeholder popup's only button closes it, so it never traps the player behind it.
    void OnClickCollider(eng::Node* clicked) override {
        if (clicked->GetName() == "btn_close") Hide();
    }
    // The back key on a placeholder popup does what its button does.
    void OnAndroidBackDown() override {
        if (eng::Node* close = GetNode()->DeepFind("btn_close")) OnClickCollider(close);
    }

private:
    UIWindowType layer_;
    UIWindowBgMaskMode mask_;
};
