#pragma once
#include "engine/physics/Collider2D.h"

namespace eng {

// An axis-aligned box of the node's local space (rotating and scaling with the node).
class BoxCollider2D final : public Collider2D {
    ENG_COMPONENT(BoxCollider2D)
public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vec2 size) : size_(size) {}

    Vec2 GetSize() const { return size_; }
    void SetSize(Vec2 size);

protected:
    void BuildShapes(const Affine2& toBody, std::vector<Shape>& out) const override;

private:
    Vec2 size_{100, 100};
};

}  // namespace eng
