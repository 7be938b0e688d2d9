/*
 * Sets the two parts of the switch independently; a part without a target is skipped.
 */
#include "ui/Toogle_com.h"

#include "engine/tween/Tweens.h"

void Toogle_com::ChangeChoice(bool bl, float time) {
    if (eng::Node* mark = choice.Get()) mark->SetActive(bl);
    if (eng::Image* knob = hand.Get())
        eng::tween::LocalMoveX(eng::Handle<eng::Node>(knob->GetNode()), bl ? kKnobX : -kKnobX, time);
}
