#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "ui/BaseWindow.h"
#include "ui/IUIManagerExtension.h"

namespace eng {
class InputField;
class Node;
}  // namespace eng

// Asks a new player for a name, over the first classic game. The name is stored with every space removed,
// once it is not empty and at most 20 UTF-16 units long; otherwise a toast and the window stays.
class Panel_EditName : public BaseWindow, public IUIManagerExtension {
    UI_WINDOW(Panel_EditName)
    UI_RES_PATH("UITemplates/Panel_EditName/Panel_EditName")
public:
    static constexpr float kOpenScale = 0.3f;
    static constexpr const char* kNameRuleText = "The name cannot be empty or exceed 20 characters.";
    static constexpr float kToastTime = 3;

    Panel_EditName() = default;
    Panel_EditName(const Panel_EditName& other) : BaseWindow(other) {}

    const UIWindowClass& type() const override { return GetWindowClass(); }

    eng::Handle<eng::Node> safeArea;
    eng::Handle<eng::InputField> inputField;

    // The typed text without its spaces; stored and the window hidden when the rule accepts it.
    bool Confirm();
    static std::string WithoutSpaces(std::string_view text);

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnBeforeShow(const UIWindowContextDataPtr& showData) override;
    void OnAfterHide(const UIWindowContextDataPtr& hideData) override;
    void OnClickCollider(eng::Node* clicked) override;
    void OnAndroidBackDown() override;
};
