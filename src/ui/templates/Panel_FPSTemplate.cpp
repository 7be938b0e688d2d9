#include "ui/templates/UIBuilder.h"
#include "ui/templates/UITemplates.h"

namespace ui {

// Two lines at the top right corner; nothing in it takes touches.
eng::Node* BuildPanel_FPS(eng::Node* parent) {
    eng::Node* root = WindowRoot(parent, "Panel_FPS");
    const TextStyle style{
        .size = 40, .color = eng::Color{0, 0, 0, 1}, .align = eng::TextAnchor::MiddleRight, .wrap = false};
    Text(root, "RunTime_FpsText",
         Place{.pos = {-20, -25}, .size = {400, 50}, .anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 0.5f}}, "",
         style);
    Text(root, "RunTime_LowFpsText",
         Place{.pos = {-20, -85}, .size = {400, 50}, .anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 0.5f}}, "",
         style);
    return root;
}

}  // namespace ui
