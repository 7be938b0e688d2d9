/*
 * Answers small questions over loaded tables, such as which row applies to an amount or how a
 * multiplied reward is rounded. The functions keep no state and only read, so they can be called
 * in any order once the tables are loaded. Returned row pointers are borrowed from the table.
 */
#include "config/TableRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Format.h"

namespace cfg {

const GoldNum2Sprite* GoldSpriteRowFor(const LB_GoldSpriteConfig& table, std::int32_t amount) {
    const auto& rows = table.DataList();
    if (rows.empty()) return nullptr;
    std::int32_t n = amount < 2 ? 1 : amount;
    const GoldNum2Sprite* found = nullptr;
    // There is no early exit, because the last match in file order wins, not the largest Num: with
    // Nums 1, 5, 3 and amount 6 the third row is chosen.
    for (const auto& row : rows)
        if (row.Num <= n) found = &row;
    return found ? found : &rows.front();
}

std::int32_t MultipliedAmount(std::int32_t amount, float multiplier) {
    // 1.5 times 3 is 4.5 and gives 4; -4.5 gives -4.
    float product = std::trunc(multiplier * static_cast<float>(amount));
    if (std::isnan(product)) return 0;
    if (product <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    // The int maximum has no exact float, so the bound is 2147483648; the next float below it
    // still fits the cast.
    if (product >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(product);
}

std::string MultiplierText(float multiplier) { return "X" + eng::Format("{0}", multiplier); }

std::int32_t DailyFreeClaimAmount(const IAP_Gold& pack) {
    return MultipliedAmount(pack.Reward.Need, pack.DailyFreeMul);
}

std::int32_t FlyingIconCount(const LB_GameConfigurationConfig& config, std::int32_t amount) {
    if (amount <= 0) return 0;
    std::int32_t base = config.GoldAnimationBaseCount();
    if (amount <= base) return amount;
    std::int32_t divider = config.GoldAnimationCountDivider();
    // The whole amount is divided, not just the part above the base: base 10, divider 5 and amount
    // 23 give 10 + 4 = 14. The 64-bit sum cannot overflow before the clamp.
    std::int64_t count = static_cast<std::int64_t>(base) + (divider == 0 ? 0 : amount / divider);
    // A negative base or divider is a data fault; never fly a negative number of icons.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(count, 0, std::numeric_limits<std::int32_t>::max()));
}

std::int32_t StarsForMerge(const LB_GameConfigurationConfig& config, std::int32_t level) {
    const std::int32_t* stars = config.PVEStarGet().Find(level);
    return stars ? *stars : 0;
}

bool OpensHighLevelOffer(const LB_GameConfigurationConfig& config, std::int32_t level) {
    const auto& levels = config.PMGetADHighLevelPMs();
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

std::vector<std::int32_t> BotGadgetLoadout(const LB_GadgetConfig& gadgets, const LB_GadgetSettingConfig& setting) {
    std::vector<std::int32_t> ids;
    std::int32_t slots = setting.GadgetPVPEquipNum();
    for (const auto& row : gadgets.DataList()) {
        // Tested before adding, so zero or negative slots give an empty loadout.
        if (static_cast<std::int32_t>(ids.size()) >= slots) break;
        ids.push_back(row.Id);
    }
    return ids;
}

const SkinData* DefaultSkinOf(const Tabrel_PlumoraSkinConfig& table, SkinType slot) {
    const auto* rows = table.DataMap_SkinType().Find(slot);
    if (!rows) return nullptr;
    for (const SkinData* row : *rows)
        if (row->IsDefault) return row;
    return nullptr;
}

}  // namespace cfg
