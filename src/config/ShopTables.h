#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "config/cfg/TableClasses.h"

// The shop's pages and shelves as the shop windows list them, and what their prices mean. Answers point into
// the tables, which are read-only after start-up. Main thread only.
namespace cfg {

// The skin-pack page: its rows by ascending sort, a sort of 0 after every other (equal sort keeps file order).
std::vector<const Shop_SkinPack*> SkinPackPage(const LB_Shop_SkinPackConfig& page);

// The dropper-skin page: its rows in file order.
std::vector<const Shop_SkinCloud*> DropperSkinPage(const LB_Shop_SkinCloudConfig& page);

// Gold that one unit of a gadget offer costs; none for a price in any other currency, which is never payable.
std::optional<std::int32_t> GadgetGoldPrice(const Shop_Item& offer);

// A price of kind LevelNum asks for a passed level instead of a payment: met once the player's current level
// number is above Need. Prices of other kinds are no level requirement and never count as met here.
bool IsLevelRequirementMet(const Currency& price, std::int32_t currentLevel);

// The gold shelf: the gold packs claimed by a rewarded video, in file order.
std::vector<const IAP_Gold*> GoldShelf(const LB_IAP_GoldConfig& packs);

// The stamina shelf: the stamina packs claimed by a rewarded video or bought with gold, in file order.
std::vector<const IAP_Stamina*> StaminaShelf(const LB_IAP_StaminaConfig& packs);

// Gadget ids share the duel snapshot's key space with piece ids, which count up from 2 in every duel; gadget
// ids live above them and still fit the wire's 16 bits.
inline constexpr std::int32_t kGadgetIdMin = 60000;
inline constexpr std::int32_t kGadgetIdMax = 65535;

// Ids saved before gadgets moved above kGadgetIdMin were 1, 2, ...: the new id of such an old one, itself for
// any other id.
std::int32_t MigratedGadgetId(std::int32_t savedId);

// Throws TableFormatError naming the row when a gadget id lies outside kGadgetIdMin..kGadgetIdMax.
void CheckGadgetIds(const LB_GadgetConfig& gadgets);

}  // namespace cfg
