#pragma once
#include "engine/canvas/RectTransform.h"
#include "engine/core/Handle.h"
#include "ui/BaseWindow.h"

namespace eng {
class Node;
}

// The building guide's overlay: a pointing hand that shows a new player the home area button (step 0, the
// button lifted above a dark mask with a tip), then a task's build button in the task window (steps 1 and 2).
// The saved step moves on when a step starts, so an interrupted guide resumes at the next step; the flag and
// step live in the player record. Hidden after steps 0 and 1, destroyed when the guide ends.
class Panel_GuideBuild : public BaseWindow {
    UI_WINDOW(Panel_GuideBuild)
    UI_RES_PATH("UITemplates/Panel_GuideBuild/Panel_GuideBuild")
public:
    // Canvas units above the area button's centre: the finger bobs from just above the button onto it, not
    // onto the picture of the building site above it, which takes no tap.
    static constexpr float kHandLift = 290;
    static constexpr float kHandBob = 180;  // canvas units the hand moves down and back
    static constexpr float kHandBobTime = 1;  // seconds one way

    Panel_GuideBuild() = default;
    Panel_GuideBuild(const Panel_GuideBuild& other) : BaseWindow(other) {}

    eng::Handle<eng::RectTransform> mask, hand, tipTran;
    // The tip's shadow, shown and hidden with the tip.
    eng::Handle<eng::RectTransform> img_TipShadow;
    eng::Handle<eng::Node> originParent;
    int guideStep = -1;
    int totalStep = 3;

    // Starts the step when it is the saved one; otherwise nothing.
    void StartGuide(int step);
    void ComPleteOneGuide();
    void PlayHandAnim();
    void ShowTip(bool show);
    void Find();
    // Shows the window and starts the step on it (the callers' pair of calls).
    static void Show(int step);
    // The guide is pending and its saved step already ran past the last one (a restart during the last step).
    static bool IsOverdue();

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
};
