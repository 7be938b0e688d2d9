#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/Component.h"

// The three static colliders that close a box. The bottom's object is named "coll_buttom": pieces know
// the bottom by that name. Game windows read the colliders' world positions for the box's rectangle.
class Collider_Wall : public eng::Component {
    ENG_COMPONENT(Collider_Wall)
public:
    static constexpr const char* kBottomName = "coll_buttom";

    Collider_Wall() = default;
    Collider_Wall(const Collider_Wall&) = default;

    eng::BoxCollider2D* coll_left() const { return _coll_left.Get(); }
    eng::BoxCollider2D* coll_Right() const { return _coll_Right.Get(); }
    eng::BoxCollider2D* coll_Buttom() const { return _coll_Buttom.Get(); }
    void SetColliders(eng::BoxCollider2D* left, eng::BoxCollider2D* right, eng::BoxCollider2D* bottom);

    // Puts the bottom at local position (0, v, 0); the level mode moves the floor per level with it.
    void SetBottomValue(float v);

    // The play area between the walls, from the bottom up to `deadLine`: centre in world units, size in
    // `window`'s local units; empty when a collider or the line is missing.
    eng::Rect PlayRect(const eng::Node* deadLine, const eng::Node* window) const;

    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s._coll_left, s._coll_Right, s._coll_Buttom);
    }

private:
    eng::Handle<eng::BoxCollider2D> _coll_left;
    eng::Handle<eng::BoxCollider2D> _coll_Right;
    eng::Handle<eng::BoxCollider2D> _coll_Buttom;
};
