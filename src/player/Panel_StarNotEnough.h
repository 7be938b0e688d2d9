#pragma once
#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "ui/BaseWindow.h"

// The building windows' notice that stars are missing ("earn stars" when shown with an argument, else
// "Not enough stars"); continuing starts a classic game through the home window's start button.
class Panel_StarNotEnough : public BaseWindow {
    UI_WINDOW(Panel_StarNotEnough)
    UI_RES_PATH("UITemplates/Panel_Stamin/Panel_StarNotEnough")
public:
    Panel_StarNotEnough() = default;
    Panel_StarNotEnough(const Panel_StarNotEnough& other);

    eng::Handle<eng::Node> tra_animation;
    eng::Handle<eng::Button> closeBtn;
    eng::Handle<eng::Button> continueBtn;
    eng::Handle<eng::Text> titleTxt;

    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.tra_animation, s.closeBtn, s.continueBtn, s.titleTxt);
    }

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnBeforeShow(const UIWindowContextDataPtr& showData) override;
    void OnClickCollider(eng::Node* clicked) override;
};
