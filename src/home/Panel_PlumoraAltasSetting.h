#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "ui/BaseWindow.h"

namespace eng {
class Button;
class Node;
}  // namespace eng
class GRadioButton;
class GRadioButtonLoader;

// The piece picture set window of the home window's picture-set button: one choice button per set of the
// designer asset, the saved set selected at opening without saving again; a choice is saved at once, and
// OK and close only close.
class Panel_PlumoraAltasSetting : public BaseWindow {
    UI_WINDOW(Panel_PlumoraAltasSetting)
    UI_RES_PATH("UITemplates/Skin/Panel_PlumoraAltasSetting")
public:
    static constexpr float kTweenTime = 0.4f;

    Panel_PlumoraAltasSetting() = default;
    Panel_PlumoraAltasSetting(const Panel_PlumoraAltasSetting& other) : BaseWindow(other) {}

    eng::Handle<eng::Node> safeArea;
    eng::Handle<GRadioButton> btn_AltsChoose;
    eng::Handle<GRadioButtonLoader> group;
    std::vector<eng::Handle<GRadioButton>> btn_AltsChooses;
    eng::Handle<eng::Button> btn_Close, btn_OK;

    void OnClickBtn_AltsChoose(int index);
    void OnClickBtn_Close();

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnAfterShow(const UIWindowContextDataPtr& showData) override;
};
