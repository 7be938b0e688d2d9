#include "play/Collider_Wall.h"

#include "engine/scene/Node.h"

void Collider_Wall::SetColliders(eng::BoxCollider2D* left, eng::BoxCollider2D* right, eng::BoxCollider2D* bottom) {
    _coll_left = left;
    _coll_Right = right;
    _coll_Buttom = bottom;
}

void Collider_Wall::SetBottomValue(float v) {
    if (eng::BoxCollider2D* bottom = coll_Buttom()) bottom->node().SetLocalPosition({0, v, 0});
}

void Collider_Wall::RemapReferences(const eng::CloneMap& map) {
    _coll_left = map.Remap(_coll_left);
    _coll_Right = map.Remap(_coll_Right);
    _coll_Buttom = map.Remap(_coll_Buttom);
}
