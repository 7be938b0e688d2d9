#pragma once
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "engine/task/Task.h"
#include "ui/BaseWindow.h"

// Opened by the home area button once the current building is finished and a next one waits: the next
// building's picture, name and number, and the button that moves the save record on to it, redraws the home
// background with it and plays the building-complete effect and sound.
class Panel_UnlockBuildArea : public BaseWindow {
    UI_WINDOW(Panel_UnlockBuildArea)
    UI_RES_PATH("UITemplates/Panel_UnlockBuildArea/Panel_UnlockBuildArea")
public:
    Panel_UnlockBuildArea() = default;
    Panel_UnlockBuildArea(const Panel_UnlockBuildArea& other) : BaseWindow(other) {}

    eng::Handle<eng::Node> tra_animation;
    eng::Handle<eng::Button> closeBtn, unlockAreaBtn, mask;
    eng::Handle<eng::Image> unlockBuildImg;
    eng::Handle<eng::Text> unlockBuildImgNameTxt, buildIndexTxt;

    void ShowPanel();
    void InitPanel();
    void HidePanel();
    eng::Task<void> OnUnlockAreaClick();
    void Find();

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnAfterShow(const UIWindowContextDataPtr& showData) override;
};
