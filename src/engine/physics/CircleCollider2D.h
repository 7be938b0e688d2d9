#pragma once
#include "engine/physics/Collider2D.h"

namespace eng {

// Radius in the node's local units; the world radius is radius x the larger of |world scale x|, |y|.
class CircleCollider2D final : public Collider2D {
    ENG_COMPONENT(CircleCollider2D)
public:
    CircleCollider2D() = default;
    explicit CircleCollider2D(float radius) : radius_(radius) {}

    float GetRadius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void BuildShapes(const Affine2& toBody, std::vector<Shape>& out) const override;

private:
    float radius_ = 50;
};

}  // namespace eng
