/*
 * Builds the row lists and price answers for the shop windows from loaded tables, and checks
 * gadget ids. The lists hold pointers into the table they were given, so a list must not outlive
 * that table. The price functions test a single value and touch no shared state.
 */
#include "config/ShopTables.h"

#include <algorithm>
#include <string>

#include "config/TableErrors.h"

namespace cfg {

std::vector<const Shop_SkinPack*> SkinPackPage(const LB_Shop_SkinPackConfig& page) {
    std::vector<const Shop_SkinPack*> rows;
    for (const auto& row : page.DataList()) rows.push_back(&row);
    std::stable_sort(rows.begin(), rows.end(), [](const Shop_SkinPack* a, const Shop_SkinPack* b) {
        // Exactly one of the two rows has a sort of 0 here, and a goes first when that row is b.
        // Sorts 0, 2, 1 come out as 1, 2, 0.
        if ((a->Sort == 0) != (b->Sort == 0)) return b->Sort == 0;
        return a->Sort < b->Sort;
    });
    return rows;
}

std::vector<const Shop_SkinCloud*> DropperSkinPage(const LB_Shop_SkinCloudConfig& page) {
    std::vector<const Shop_SkinCloud*> rows;
    for (const auto& row : page.DataList()) rows.push_back(&row);
    return rows;
}

std::optional<std::int32_t> GadgetGoldPrice(const Shop_Item& offer) {
    if (offer.Price.CurrencyType != CurrencyType::Gold) return std::nullopt;
    return offer.Price.Need;
}

bool IsLevelRequirementMet(const Currency& price, std::int32_t currentLevel) {
    return price.CurrencyType == CurrencyType::LevelNum && currentLevel > price.Need;
}

std::vector<const IAP_Gold*> GoldShelf(const LB_IAP_GoldConfig& packs) {
    std::vector<const IAP_Gold*> rows;
    for (const auto& row : packs.DataList())
        if (row.InAppPurchase.BuyType == BuyType::AD) rows.push_back(&row);
    return rows;
}

std::vector<const IAP_Stamina*> StaminaShelf(const LB_IAP_StaminaConfig& packs) {
    std::vector<const IAP_Stamina*> rows;
    for (const auto& row : packs.DataList())
        if (row.InAppPurchase.BuyType == BuyType::AD || row.InAppPurchase.BuyType == BuyType::Gold)
            rows.push_back(&row);
    return rows;
}

std::int32_t MigratedGadgetId(std::int32_t savedId) {
    // A saved 3 becomes 60003; 0, negative ids and ids from 60000 up pass unchanged, so a second
    // run changes nothing.
    return savedId >= 1 && savedId < kGadgetIdMin ? kGadgetIdMin + savedId : savedId;
}

void CheckGadgetIds(const LB_GadgetConfig& gadgets) {
    const auto& rows = gadgets.DataList();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].Id >= kGadgetIdMin && rows[i].Id <= kGadgetIdMax) continue;
        TableFormatError error = TableFormatError::Because(
            "gadget id " + std::to_string(rows[i].Id) + " must lie in " + std::to_string(kGadgetIdMin) + ".." +
            std::to_string(kGadgetIdMax) + ", above every piece id of a duel");
        error.AddContext("row " + std::to_string(i));
        error.AddContext(LB_GadgetConfig::kFileName);
        // Thrown at the first bad row, so later ones go unnamed.
        throw error;
    }
}

}  // namespace cfg
