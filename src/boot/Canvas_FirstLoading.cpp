/*
 * Puts the loading screen together node by node in code, so it needs no template. One root carries
 * the canvas, its scaler and the component that Build returns; the splash, title, pieces, bar and
 * caption hang below it. The start-up sequence reaches the bar through the handle stored in
 * gLoadBar, which in turn holds a handle to the slider.
 */
#include "boot/Canvas_FirstLoading.h"

#include <string>

#include "app/ResourceManager.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/GraphicRaycaster.h"
#include "engine/canvas/RawImage.h"
#include "engine/canvas/Slider.h"
#include "engine/scene/Node.h"
#include "ui/templates/UIBuilder.h"

Canvas_FirstLoading* Canvas_FirstLoading::Build() {
    eng::Node* root = eng::Node::Create("Canvas_FirstLoading");
    root->SetTag(kTag);
    root->AddComponent<eng::RectTransform>();
    auto* canvas = root->AddComponent<eng::Canvas>();
    canvas->sortingOrder = kSortingOrder;
    auto* scaler = root->AddComponent<eng::CanvasScaler>();
    scaler->uiScaleMode = eng::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0;
    root->AddComponent<eng::GraphicRaycaster>();
    auto* self = root->AddComponent<Canvas_FirstLoading>();

    // The splash: the sky backdrop, the title on a ribbon and a row of smiling pieces.
    eng::Node* splash = ui::Panel(root, "img_Splash");
    auto* backdrop = splash->AddComponent<eng::RawImage>();
    backdrop->SetTexture(ResourceManager::BuiltInResources().Load<eng::Texture>("Textures/Backdrop"));
    // Without the texture the image becomes a plain light blue, so the screen still has a sky.
    if (!backdrop->GetTexture()) backdrop->SetColor(eng::Color::FromRgb(0xB9E7FF));

    eng::Text* title = ui::Ribbon(ui::Panel(root, "trans_Title", ui::At({0, 420}, {900, 10})), "Plumora",
                                  "Panel_Ribbon", false);  // shown before the texts are loaded
    title->SetFontSize(96);
    eng::Node* pieces = ui::Panel(root, "trans_Pieces", ui::At({0, 40}, {1000, 420}));
    // These three arrays run in parallel: entry i gives one piece its level and its centre. The
    // loop's bound of 5 must match their length.
    const int levels[] = {3, 5, 8, 4, 2};
    const float xs[] = {-330, -150, 60, 260, 400};
    const float ys[] = {-90, -40, 10, -70, -120};
    for (int i = 0; i < 5; ++i) {
        // The diameter grows by 22 units a level: level 2 gives 154, level 3 gives 176 and level 8
        // gives 286.
        float d = 110 + levels[i] * 22.0f;
        ui::Image(pieces, "img_Piece_" + std::to_string(i), ui::At({xs[i], ys[i]}, {d, d}),
                  {.sprite = "Plumora_" + std::to_string(levels[i]) + "_Preview",
                   .fallback = ui::colors::kPink,
                   .atlas = "Skin_Plumora_All"});
    }

    // The bar: a rounded track with a green fill that the start-up sequence drives.
    eng::Node* barNode =
        ui::Panel(root, "slider_Loading",
                  ui::Place{.pos = {0, 260}, .size = {820, 64}, .anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}});
    ui::Image(
        barNode, "img_Track", ui::Stretch(),
        {.sprite = "White_Rounded", .color = {0.16f, 0.12f, 0.28f, 0.45f}, .fallback = {0.16f, 0.12f, 0.28f, 0.45f}});
    // Inset by 10 units on each side, so a rim of the track stays visible around the fill: 800x44
    // inside the 820x64 bar.
    eng::Node* fillArea = ui::Panel(barNode, "trans_FillArea", ui::Stretch({10, 10}, {-10, -10}));
    eng::Image* fill =
        ui::Image(fillArea, "img_Fill", ui::Stretch(),
                  {.sprite = "White_Rounded", .color = ui::colors::kGreen, .fallback = ui::colors::kGreen});
    auto* slider = barNode->AddComponent<eng::Slider>();
    // The bar only displays progress; the player must not be able to drag it.
    slider->SetInteractable(false);
    slider->transition = eng::Selectable::Transition::None;
    slider->SetFillRect(fill->GetRectTransform());
    slider->SetValueWithoutNotify(0);
    // The bar component sits on the slider's own node and drives it through the handle set below.
    auto* bar = barNode->AddComponent<GLoadBar>();
    bar->slider = eng::Handle<eng::Slider>(slider);
    self->gLoadBar = eng::Handle<GLoadBar>(bar);

    ui::Text(root, "txt_Loading",
             ui::Place{.pos = {0, 360}, .size = {820, 90}, .anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}},
             "Loading...", {.size = 52, .color = {0.33f, 0.25f, 0.52f, 1}, .bold = true});
    return self;
}
