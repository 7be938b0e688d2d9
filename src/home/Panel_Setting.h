#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "ui/BaseWindow.h"

namespace eng {
class Button;
class Node;
}  // namespace eng
class GRadioButton;
class GRadioButtonLoader;

// The settings popup: music, sound effects and vibration switches (saved through the sound manager at
// once), how the dropper follows the finger, and the privacy and terms pages. Closed by destroying it.
// Draws on the "pop" sorting layer so it stays above the profile it is also opened from.
class Panel_Setting : public BaseWindow {
    UI_WINDOW(Panel_Setting)
    UI_RES_PATH("UITemplates/Setting/Panel_Setting")
public:
    static constexpr float kMusicVolume = 0.7f;

    Panel_Setting() = default;
    Panel_Setting(const Panel_Setting& other) : BaseWindow(other) {}

    eng::Handle<eng::Button> btn_bgMusic, btn_musicEffect, btn_shake;
    eng::Handle<GRadioButtonLoader> gRadioButtonLoader;
    eng::Handle<GRadioButton> btn_DragIncrementMove, btn_DragFollowMove;

    // "img_musicOpen" on exactly while the setting is on, "img_musicClose" while it is off.
    void RefreshSwitches();

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnClickCollider(eng::Node* clicked) override;
    void OnAndroidBackDown() override;

private:
    static void OpenPage(const std::string& url);
};
