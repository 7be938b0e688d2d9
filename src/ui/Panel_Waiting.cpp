/*
 * Turns the spinner by a fixed step at each update, so its pace follows the frame rate;
 * subtracting from the Z angle makes it clockwise.
 */
#include "ui/Panel_Waiting.h"

#include "ui/Finder.h"

void Panel_Waiting::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Top2;
    property.bgMaskMode = UIWindowBgMaskMode::Normal;
}

void Panel_Waiting::OnInit() { img_Circle = Finder::Bind<eng::Image>(GetNode(), "img_Circle"); }

void Panel_Waiting::OnUpdate() {
    BaseWindow::OnUpdate();
    if (eng::Image* circle = img_Circle.Get()) {
        eng::Node* n = circle->GetNode();
        n->SetLocalRotationZ(n->GetLocalRotationZ() - speed);
    }
}
