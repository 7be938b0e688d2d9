#pragma once
#include <cstdint>

#include "config/cfg/TableClasses.h"

// Small lookups over single tables that several subsystems share.
namespace cfg {

// The gold picture row for an amount: the last row in file order whose Num is not above the amount (amounts
// below 2 count as 1), else the first row. Null for an empty table.
const GoldNum2Sprite* GoldSpriteRowFor(const LB_GoldSpriteConfig& table, std::int32_t amount);

// Gold of a pack's free daily claim: DailyFreeMul x Reward.Need in float, rounded toward zero.
std::int32_t DailyFreeClaimAmount(const IAP_Gold& pack);

// The default skin of a slot: the first row of the slot, in file order, with IsDefault set; null when none is.
const SkinData* DefaultSkinOf(const Tabrel_PlumoraSkinConfig& table, SkinType slot);

}  // namespace cfg
