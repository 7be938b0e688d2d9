/*
 * Runs a small popup over a black mask, drawn on the "pop" sorting layer and closed by its buttons
 * or the back key.
 */
#include "home/Panel_NoADTip.h"

#include <string>

#include "app/ZelmorDebug.h"
#include "engine/canvas/Canvas.h"
#include "engine/scene/Node.h"
#include "ui/UIManager.h"

void Panel_NoADTip::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Popup;
    property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void Panel_NoADTip::OnInit() {
    if (eng::Canvas* canvas = GetNode()->GetComponent<eng::Canvas>()) canvas->sortingLayerName = "pop";
}

void Panel_NoADTip::OnClickCollider(eng::Node* clicked) {
    const std::string& name = clicked->GetName();
    if (name == "btn_watchAds") {
        Close();
    } else if (name == "btn_close") {
        ZelmorDebug::Log("点击关闭");
        Close();
    }
}

// Destroys the window as well as hiding it, so no hidden instance is kept. Without a manager it
// does nothing.
void Panel_NoADTip::Close() {
    BaseUIManagerCore* ui = Manager();
    if (!ui) return;
    ui->HideWindow<Panel_NoADTip>();
    ui->DestroyWindow<Panel_NoADTip>();
}
