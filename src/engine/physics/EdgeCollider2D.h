#pragma once
#include "engine/physics/Collider2D.h"

namespace eng {

// An open polyline of two-sided segments in the node's local units (ground lines, walls).
class EdgeCollider2D final : public Collider2D {
    ENG_COMPONENT(EdgeCollider2D)
public:
    EdgeCollider2D() = default;
    explicit EdgeCollider2D(std::vector<Vec2> points) : points_(std::move(points)) {}

    const std::vector<Vec2>& GetPoints() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

protected:
    void BuildShapes(const Affine2& toBody, std::vector<Shape>& out) const override;

private:
    std::vector<Vec2> points_{{-50, 0}, {50, 0}};
};

}  // namespace eng
