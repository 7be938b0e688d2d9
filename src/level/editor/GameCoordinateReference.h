#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

// Markers at the box's top, bottom, left and right edges, for the level editor's placement; the level window
// keeps it, nothing in play reads it.
class GameCoordinateReference : public eng::Component {
    ENG_COMPONENT(GameCoordinateReference)
public:
    GameCoordinateReference() = default;
    GameCoordinateReference(const GameCoordinateReference& other) : Component(other) { eng::CopyFields(*this, other); }

    eng::Handle<eng::Node> top, buttom, left, right;

    eng::Node* Top() const { return top.Get(); }
    eng::Node* Buttom() const { return buttom.Get(); }
    eng::Node* Left() const { return left.Get(); }
    eng::Node* Right() const { return right.Get(); }

protected:
    void RemapReferences(const eng::CloneMap& map) override {
        Component::RemapReferences(map);
        eng::RemapFields(*this, map);
    }
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.top, s.buttom, s.left, s.right);
    }
};
