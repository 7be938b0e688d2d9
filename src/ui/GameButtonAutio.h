#pragma once
#include "engine/canvas/EventHandlers.h"
#include "engine/scene/Component.h"

namespace eng {
class Node;
}

// Plays the button-click sound (the general sound table's BtnClick clip) for every click on its object.
class GameButtonAutio : public eng::Component, public eng::IPointerClickHandler {
    ENG_COMPONENT(GameButtonAutio)
public:
    GameButtonAutio() = default;
    GameButtonAutio(const GameButtonAutio& other) : eng::Component(other) {}

    void OnPointerClick(eng::PointerEventData& e) override;

    // Template set-up: on the first object of each path down the subtree that carries a button or a radio
    // button, adds this component (or reports that it is there); below such an object nothing is visited.
    static void DeepFind(eng::Node* transform);
};
