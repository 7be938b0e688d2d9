/*
 * Pointer clicks and Click share Press, so both obey the same active and interactable checks.
 */
#include "engine/canvas/Button.h"

namespace eng {

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Click() { Press(); }

}  // namespace eng
