/*
 * Holds the three colliders of a box and measures the play rectangle between them from the
 * positions of their nodes, not from the colliders' extents.
 */
#include "play/Collider_Wall.h"

#include <cmath>

#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"

void Collider_Wall::SetColliders(eng::BoxCollider2D* left, eng::BoxCollider2D* right, eng::BoxCollider2D* bottom) {
    _coll_left = left;
    _coll_Right = right;
    _coll_Buttom = bottom;
}

void Collider_Wall::SetBottomValue(float v) {
    if (eng::BoxCollider2D* bottom = coll_Buttom()) bottom->node().SetLocalPosition({0, v, 0});
}

void Collider_Wall::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }

eng::Rect Collider_Wall::PlayRect(const eng::Node* deadLine, const eng::Node* window) const {
    if (!coll_left() || !coll_Right() || !coll_Buttom() || !deadLine || !window) return {};
    const float left = coll_left()->GetNode()->GetPosition().x;
    const float right = coll_Right()->GetNode()->GetPosition().x;
    const float bottom = coll_Buttom()->GetNode()->GetPosition().y;
    const float top = deadLine->GetPosition().y;
    // Subtracting the transformed origin cancels the window's own position, so only its scale and
    // rotation act on the size. Walls at x -3 and 3 give a width of 6, which an unrotated window
    // scaled to 0.01 turns into 600.
    const eng::Vec3 size = window->InverseTransformPoint({std::fabs(left - right), std::fabs(top - bottom), 0}) -
                           window->InverseTransformPoint({0, 0, 0});
    return {(left + right) / 2, (top + bottom) / 2, std::fabs(size.x), std::fabs(size.y)};
}
