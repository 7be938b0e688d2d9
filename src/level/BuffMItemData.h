#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

class Plumora;

// What a buff combination item acts on: one piece.
class BuffMItemData : public eng::Component {
    ENG_COMPONENT(BuffMItemData)
public:
    BuffMItemData() = default;
    explicit BuffMItemData(Plumora* pm) : pm(pm) {}
    BuffMItemData(const BuffMItemData& other) : Component(other), pm(other.pm) {}

    eng::Handle<Plumora> pm;
};
