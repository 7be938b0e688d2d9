#pragma once
#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Component.h"

// Stretches its rectangle over its parent, inset to the device's safe area, in the root canvas's units: at
// creation and, with IsUpdate, every frame.
class UISafeArea : public eng::Component {
    ENG_COMPONENT(UISafeArea)
public:
    struct Offsets {
        eng::Vec2 offsetMin;
        eng::Vec2 offsetMax;
    };

    UISafeArea() { WantUpdate(); }
    UISafeArea(const UISafeArea& other) = default;

    eng::Handle<eng::CanvasScaler> Scaler;
    eng::Handle<eng::RectTransform> SafeArea;
    bool IsUpdate = false;

    void ApplyVerticalSafeArea();
    // Safe area and screen in pixels; the scaler's reference size and match factor (0 width .. 1 height).
    static Offsets Compute(const eng::Rect& safeArea, eng::Vec2 screen, eng::Vec2 reference, float match);

    void Awake() override;
    void Update() override {
        if (IsUpdate) ApplyVerticalSafeArea();
    }
    void RemapReferences(const eng::CloneMap& map) override { eng::RemapFields(*this, map); }
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.Scaler, s.SafeArea);
    }
};
