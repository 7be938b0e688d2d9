#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "config/cfg/TableClasses.h"

// Small lookups over single tables that several subsystems share.
namespace cfg {

// The gold picture row for an amount: the last row in file order whose Num is not above the amount (amounts
// below 2 count as 1), else the first row. Null for an empty table.
const GoldNum2Sprite* GoldSpriteRowFor(const LB_GoldSpriteConfig& table, std::int32_t amount);

// Gold of a pack's free daily claim: DailyFreeMul x Reward.Need in float, rounded toward zero.
std::int32_t DailyFreeClaimAmount(const IAP_Gold& pack);

// An amount times a designer multiplier, computed in float and rounded toward zero; clamped to the int range
// (a larger product is a data fault) and 0 for a product that is not a number.
std::int32_t MultipliedAmount(std::int32_t amount, float multiplier);

// How a multiplier is offered on a result window: "X" followed by the value, invariant ("X3", "X1.5").
std::string MultiplierText(float multiplier);

// Icons that fly for a gold or star reward of `amount`: none for 0 or less, one per unit up to
// GoldAnimationBaseCount, above that the base count plus amount / GoldAnimationCount_Divider (a divider of 0
// adds nothing). Stamina rewards fly one icon per point and do not use this.
std::int32_t FlyingIconCount(const LB_GameConfigurationConfig& config, std::int32_t amount);

// Stars that a classic merge creating a piece of `level` earns; 0 for a level that PVE_StarGet does not list.
std::int32_t StarsForMerge(const LB_GameConfigurationConfig& config, std::int32_t level);

// Whether creating a piece of `level` in a classic game opens the high-level merge offer.
bool OpensHighLevelOffer(const LB_GameConfigurationConfig& config, std::int32_t level);

// The computer opponent's duel loadout: the ids of the first Gadget_PVPEquipNum gadget rows in file order.
std::vector<std::int32_t> BotGadgetLoadout(const LB_GadgetConfig& gadgets, const LB_GadgetSettingConfig& setting);

// The default skin of a slot: the first row of the slot, in file order, with IsDefault set; null when none is.
const SkinData* DefaultSkinOf(const Tabrel_PlumoraSkinConfig& table, SkinType slot);

}  // namespace cfg
