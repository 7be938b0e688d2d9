#pragma once
#include "engine/canvas/Selectable.h"
#include "engine/canvas/UIEvent.h"

namespace eng {

// A pressable widget with a click event. A click is a press and release over the button while it is
// interactable (and the press was not turned into another object's drag).
class Button : public Selectable, public IPointerClickHandler {
    ENG_COMPONENT(Button)
public:
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& e) override;
    // As if the player clicked it: nothing when inactive or not interactable.
    void Click();

protected:
    void Press();
};

}  // namespace eng
