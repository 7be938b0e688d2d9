/*
 * Clears input state on construction and publishes fed input each phase.
 */
#include "engine/input/InputSystem.h"

#include "engine/input/Input.h"

namespace eng {

InputSystem::InputSystem(Scene&) { Input::Reset(); }
void InputSystem::OnInput() { Input::BeginFrame(); }

}  // namespace eng
