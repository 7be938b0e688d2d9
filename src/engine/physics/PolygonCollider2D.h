#pragma once
#include "engine/physics/Collider2D.h"

namespace eng {

// A simple polygon (convex or not) in the node's local units. Concave outlines and outlines of more than
// Box2D's 8 vertices are split into triangles; self-intersecting outlines are not supported.
class PolygonCollider2D final : public Collider2D {
    ENG_COMPONENT(PolygonCollider2D)
public:
    PolygonCollider2D() = default;
    explicit PolygonCollider2D(std::vector<Vec2> points) : points_(std::move(points)) {}

    const std::vector<Vec2>& GetPoints() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

protected:
    void BuildShapes(const Affine2& toBody, std::vector<Shape>& out) const override;

private:
    std::vector<Vec2> points_{{-50, -50}, {50, -50}, {50, 50}, {-50, 50}};
};

}  // namespace eng
