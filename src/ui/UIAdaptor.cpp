/*
 * Remembers the screen size last adapted to and picks the canvas scaler's match value again when a
 * frame reports another size.
 */
#include "ui/UIAdaptor.h"

#include "engine/platform/Screen.h"

float UIAdaptor::MatchFor(int w, int h, eng::Vec2 reference) {
    if (h <= 0 || reference.y <= 0) return 1;
    // Cross-multiplied so that a screen of exactly the reference aspect fits the height.
    return static_cast<double>(w) * reference.y < static_cast<double>(h) * reference.x ? 0.0f : 1.0f;
}

void UIAdaptor::Awake() {
    m_CanvasScaler = eng::Handle<eng::CanvasScaler>(GetComponent<eng::CanvasScaler>());
    DoAdapt();
}

void UIAdaptor::DoAdapt() {
    m_LastScreenWidth = eng::Screen::Width();
    m_LastScreenHeight = eng::Screen::Height();
    if (eng::CanvasScaler* s = m_CanvasScaler.Get())
        s->matchWidthOrHeight = MatchFor(m_LastScreenWidth, m_LastScreenHeight, s->referenceResolution);
}

void UIAdaptor::Update() {
    if (eng::Screen::Width() != m_LastScreenWidth || eng::Screen::Height() != m_LastScreenHeight) DoAdapt();
}
