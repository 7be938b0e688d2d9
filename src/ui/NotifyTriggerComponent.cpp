/*
 * Passes each call on to RedPointNotify under the ItemType key: steps up or down go as signed
 * counts, a reset clears the key.
 */
#include "ui/NotifyTriggerComponent.h"

#include "ui/RedPointNotify.h"

namespace Vorn {

void NotifyTriggerComponent::_AddOne() { RedPointNotify::AddMark(ItemType, 1); }
void NotifyTriggerComponent::_Add(int count) { RedPointNotify::AddMark(ItemType, count); }
void NotifyTriggerComponent::_SubtractOne() { RedPointNotify::AddMark(ItemType, -1); }
void NotifyTriggerComponent::_Reset() { RedPointNotify::ClearMark(ItemType); }

}  // namespace Vorn
