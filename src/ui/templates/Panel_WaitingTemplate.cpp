#include "ui/Panel_Waiting.h"
#include "ui/templates/UIBuilder.h"
#include "ui/templates/UITemplates.h"

namespace ui {

// A small dark rounded square in the middle with a turning three-quarter ring (img_Circle). The
// window manager adds the full-screen click catcher behind it.
eng::Node* BuildPanel_Waiting(eng::Node* parent) {
    eng::Node* root = WindowRoot(parent, "Panel_Waiting");
    root->AddComponent<Panel_Waiting>()->speed = 1;
    eng::Image* box = Image(root, "img_Bg", At({0, 0}, {240, 240}),
                            {.sprite = "White_Rounded", .color = colors::kToast, .fallback = colors::kToast});
    eng::Image* circle = Image(box->GetNode(), "img_Circle", At({0, 0}, {150, 150}),
                               {.sprite = "Ring", .color = colors::kWhite, .fallback = colors::kWhite});
    circle->SetType(eng::Image::Type::Filled);
    circle->fillMethod = eng::Image::FillMethod::Radial360;
    circle->SetFillAmount(0.78f);
    return root;
}

}  // namespace ui
