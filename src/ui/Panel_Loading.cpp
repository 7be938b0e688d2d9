/*
 * Builds the loading window's node tree in code and registers the builder under the window's
 * resource path, so that the tree carries its own window component.
 */
#include "ui/Panel_Loading.h"

#include "engine/canvas/Image.h"
#include "engine/scene/TemplateRegistry.h"
#include "ui/Loading_RotateAnimation.h"
#include "ui/templates/UIBuilder.h"

void Panel_Loading::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Top2;
    property.bgMaskMode = UIWindowBgMaskMode::Normal;
}

eng::Node* Panel_Loading::BuildTemplate(eng::Node* parent) {
    eng::Node* root = ui::WindowRoot(parent, "Panel_Loading");
    root->AddComponent<Panel_Loading>();
    ui::Image(root, "img_Dim", ui::Stretch(), {.color = {0.10f, 0.08f, 0.16f, 0.55f}});
    eng::Image* piece =
        ui::Image(root, "img_Spin", ui::At({0, 80}, {260, 260}),
                  {.sprite = "Plumora_5_Preview", .fallback = ui::colors::kPink, .atlas = "Skin_Plumora_All"});
    // The motion belongs to a component on the piece itself, which is why the window asks for no
    // updates of its own.
    piece->GetNode()->AddComponent<Loading_RotateAnimation>();
    ui::Text(root, "txt_Loading", ui::At({0, -140}, {800, 120}), "Loading...",
             {.size = 60, .color = ui::colors::kWhite, .outline = 3});
    return root;
}

// Hands over the builder rather than a built tree; the parent is supplied by whoever calls it.
void Panel_Loading::RegisterTemplate() { eng::TemplateRegistry::RegisterTemplate(kResPath, &BuildTemplate); }
