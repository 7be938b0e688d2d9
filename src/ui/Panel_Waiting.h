#pragma once
#include "engine/canvas/Image.h"
#include "engine/core/Handle.h"
#include "ui/BaseWindow.h"

// The waiting overlay: a spinner over a click-catching mask on the topmost layer, so nothing below takes
// a touch while the game waits. Not counted: one hide removes it. Reached through WaitingHelper.
class Panel_Waiting : public BaseWindow {
    UI_WINDOW(Panel_Waiting)
    UI_RES_PATH("UI/Templates/Panel_Waiting/Panel_Waiting")
public:
    Panel_Waiting() { WantUpdate(); }
    Panel_Waiting(const Panel_Waiting& other) : BaseWindow(other), speed(other.speed) { WantUpdate(); }

    // Degrees per frame, clockwise.
    float speed = 1;
    eng::Image* imgCircle() const { return img_Circle.Get(); }

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnUpdate() override;

private:
    eng::Handle<eng::Image> img_Circle;
};
