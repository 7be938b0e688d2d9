#include "config/TableRules.h"

#include <cmath>
#include <limits>

namespace cfg {

const GoldNum2Sprite* GoldSpriteRowFor(const LB_GoldSpriteConfig& table, std::int32_t amount) {
    const auto& rows = table.DataList();
    if (rows.empty()) return nullptr;
    std::int32_t n = amount < 2 ? 1 : amount;
    const GoldNum2Sprite* found = nullptr;
    for (const auto& row : rows)
        if (row.Num <= n) found = &row;
    return found ? found : &rows.front();
}

std::int32_t DailyFreeClaimAmount(const IAP_Gold& pack) {
    float amount = std::trunc(pack.DailyFreeMul * static_cast<float>(pack.Reward.Need));
    // A float outside the int range cannot be converted; such a multiplier is a data fault, so clamp.
    if (std::isnan(amount)) return 0;
    if (amount <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    if (amount >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(amount);
}

const SkinData* DefaultSkinOf(const Tabrel_PlumoraSkinConfig& table, SkinType slot) {
    const auto* rows = table.DataMap_SkinType().Find(slot);
    if (!rows) return nullptr;
    for (const SkinData* row : *rows)
        if (row->IsDefault) return row;
    return nullptr;
}

}  // namespace cfg
