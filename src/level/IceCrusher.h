#pragma once
#include "level/MapPropItemBase.h"

// A head with an ice bar beside it, one unit of ice (the row's piece size) per point of health; every hit
// shortens the bar and its box collider by one unit over a second.
class IceCrusher : public MapPropItemBase {
    ENG_COMPONENT(IceCrusher)
public:
    static constexpr const char* kIceName = "rect_Ice";
    static constexpr float kPopScale = 1.2f;
    static constexpr float kPopHalfTime = 0.18f;  // seconds
    static constexpr float kShrinkTime = 1;       // seconds

    IceCrusher() = default;
    IceCrusher(const IceCrusher& other) : MapPropItemBase(other) {}

    eng::RectTransform* rect_Ice();
    eng::Image* img_Ice();

    void OnDamage() override;
    void OnDie(bool isSleepRigidbody) override;
    void RefeshShape() override;
    void RefeshShape_WithAnimation();

private:
    // The head sized to the piece size; returns the collider's left edge and width for the current health.
    void SizeHead(float& left, float& width);

    eng::Handle<eng::RectTransform> _rect_Ice;
    eng::Handle<eng::Image> _img_Ice;
};
