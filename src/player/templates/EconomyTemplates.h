#pragma once
#include <string>

#include "ui/templates/UIBuilder.h"

class AvatarLoader;
class Part_MonthCard;
class GoldShower;
class StarShower;
class StaminaShower;

// The reward windows, the flying icons ("Item/Item_Img_Gold", "Item/Item_Img_Star", "Item/Item_Img_Stamina").
void RegisterEconomyTemplates();

// The balance counters for window templates: a pill with the icon, the number and a "+" button.
namespace ui {
GoldShower* GoldCounter(eng::Node* parent, std::string name, const Place& place);
StarShower* StarCounter(eng::Node* parent, std::string name, const Place& place);
StaminaShower* StaminaCounter(eng::Node* parent, std::string name, const Place& place);
// A portrait of the three avatar parts; a custom one shows what its owner gives it.
AvatarLoader* Portrait(eng::Node* parent, std::string name, const Place& place, bool custom);
// The month card of the shop page (its owner calls Init).
Part_MonthCard* MonthCardPart(eng::Node* parent, std::string name, const Place& place);
}  // namespace ui
