/*
 * Converts the screen's safe area from pixels to canvas units and applies it as the offsets of a
 * fully stretched rectangle. Awake looks up the rectangle and the scaler, then makes the first
 * pass; later passes reuse both handles and do nothing if one is gone.
 */
#include "ui/UISafeArea.h"

#include <cmath>

#include "engine/canvas/Canvas.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Node.h"
#include "ui/UIManager.h"

UISafeArea::Offsets UISafeArea::Compute(const eng::Rect& safe, eng::Vec2 screen, eng::Vec2 reference, float m) {
    // A minimised window has no size: nothing to fit.
    if (screen.x <= 0 || screen.y <= 0) return {};
    // Canvas units per pixel, blended by m. With m 0, reference 1000x2000 and screen 500x1200, k
    // is 2 and the canvas 1000x2400; a safe area with y 50 and height 1100 gives offsetMin.y 100
    // and offsetMax.y 1150 * 2 - 2400 = -100.
    float k = m * reference.y / screen.y + (1 - m) * reference.x / screen.x;
    float canvasW = std::trunc(reference.x * (1 - m) + reference.y * m * screen.x / screen.y);
    float canvasH = std::trunc(reference.y * m + reference.x * (1 - m) * screen.y / screen.x);
    return {{safe.x * k, safe.y * k}, {(safe.x + safe.width) * k - canvasW, (safe.y + safe.height) * k - canvasH}};
}

void UISafeArea::Awake() {
    SafeArea = eng::Handle<eng::RectTransform>(GetComponent<eng::RectTransform>());
    eng::CanvasScaler* scaler = nullptr;
    if (UIManager* ui = UIManager::InstanceNotAutoCreate())
        if (eng::Canvas* root = ui->Root()) scaler = root->GetComponent<eng::CanvasScaler>();
    // Without a UI manager or a scaler on its root canvas, the nearest scaler above this node sets
    // the units.
    if (!scaler) scaler = GetNode()->GetComponentInParent<eng::CanvasScaler>();
    Scaler = eng::Handle<eng::CanvasScaler>(scaler);
    ApplyVerticalSafeArea();
}

void UISafeArea::ApplyVerticalSafeArea() {
    eng::RectTransform* rect = SafeArea.Get();
    eng::CanvasScaler* scaler = Scaler.Get();
    if (!rect || !scaler) return;
    eng::Vec2 screen{static_cast<float>(eng::Screen::Width()), static_cast<float>(eng::Screen::Height())};
    Offsets o = Compute(eng::Screen::SafeArea(), screen, scaler->referenceResolution, scaler->matchWidthOrHeight);
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin(o.offsetMin);
    rect->SetOffsetMax(o.offsetMax);
}
