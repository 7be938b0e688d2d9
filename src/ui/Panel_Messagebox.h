#pragma once
#include <functional>
#include <string>

#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "ui/BaseWindow.h"

// The message box: a text, a confirm button, an optional second button and an optional dismiss control
// (the dimmed backdrop). Reached through MessageBoxHealper. Each request replaces the text and every
// button's action; a button's action runs at the click, then the box closes with the close pulse.
class Panel_Messagebox : public BaseWindow {
    UI_WINDOW(Panel_Messagebox)
    UI_RES_PATH("UITemplates/Panel_Messagebox/Panel_Messagebox")
public:
    Panel_Messagebox() = default;
    Panel_Messagebox(const Panel_Messagebox& other) : BaseWindow(other) {}

    void SetData_MSG_One(std::string detial, std::function<void()> callBack_Yes, bool isCanBeCancel);
    void SetData_MSG_Two(std::string detial, std::function<void()> callBack_Yes, std::function<void()> callBack_No,
                         bool isCanBeCancel);

    eng::Button* btnCancel() const { return btn_Cancel.Get(); }
    eng::Button* btnYes() const { return btn_Yes.Get(); }
    eng::Button* btnNo() const { return btn_No.Get(); }
    eng::Node* transMsg() const { return trans_Msg.Get(); }
    eng::Text* txtDetial() const { return txt_Detial.Get(); }

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnRefreshLanguage() override;

private:
    void ShowDetail(std::string detial);
    void SetYes(std::function<void()> callBack_Yes);
    void SetCancel(bool isCanBeCancel);
    // The close pulse of the content panel, then the hide.
    void CloseBox();
    // Replaces what this box listened to on the button.
    void Listen(eng::Button* button, std::uintptr_t slot, std::function<void()> fn);

    eng::Handle<eng::Button> btn_Cancel;
    eng::Handle<eng::Node> trans_Msg;
    eng::Handle<eng::Text> txt_Detial;
    eng::Handle<eng::Button> btn_Yes;
    eng::Handle<eng::Button> btn_No;
};
