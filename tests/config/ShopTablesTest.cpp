/*
 * Checks which rows the shop pages list, in what order, and what a price means for each currency.
 * Small lambdas write table rows as JSON, with fixed values in the columns that do not matter and
 * parameters for those that do. The tables are built from these rows, and Ids reduces the row
 * pointers a page returns to plain ids, so that one comparison covers both content and order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "config/ShopTables.h"
#include "config/cfg/TableClasses.h"

namespace {

using nlohmann::json;

json Price(int kind, int need) { return {{"CurrencyType", kind}, {"need", need}}; }

// Works for any row type with an Id. The pointers are followed without a test, so pages must not
// hold null.
template <class Row>
std::vector<int> Ids(const std::vector<const Row*>& rows) {
    std::vector<int> ids;
    for (const Row* row : rows) ids.push_back(row->Id);
    return ids;
}

TEST(ShopTables, SkinPagesListTheirRowsInTheirOwnOrder) {
    auto packRow = [](int id, int sort) {
        return json{
            {"id", id},       {"sort", sort},         {"name", "p"}, {"spriteName", "s"}, {"language_Name", "l"},
            {"skinGain", id}, {"price", Price(0, 10)}};
    };
    cfg::LB_Shop_SkinPackConfig packs(json::array({packRow(1, 3), packRow(2, 1), packRow(3, 2), packRow(4, 1)}));
    // The sort values of ids 1 to 4 are 3, 1, 2, 1. Ids 2 and 4 tie at 1 and keep their file
    // order, then come 3 and 1, so the sort must be stable.
    EXPECT_EQ(Ids(cfg::SkinPackPage(packs)), (std::vector<int>{2, 4, 3, 1}));

    auto cloudRow = [](int id) {
        return json{{"id", id},       {"name", "c"},          {"spriteName", "s"}, {"language_Name", "l"},
                    {"skinGain", id}, {"price", Price(0, 10)}};
    };
    // These rows have no sort column; ids out of numeric order show that the page does not sort by
    // id.
    cfg::LB_Shop_SkinCloudConfig clouds(json::array({cloudRow(3), cloudRow(1), cloudRow(2)}));
    EXPECT_EQ(Ids(cfg::DropperSkinPage(clouds)), (std::vector<int>{3, 1, 2})) << "file order";
    EXPECT_TRUE(cfg::SkinPackPage(cfg::LB_Shop_SkinPackConfig(json::array())).empty());
}

TEST(ShopTables, PricesMeanGoldOrALevelByTheirCurrency) {
    using C = cfg::CurrencyType;
    struct Case {
        C kind;
        int need;
        std::optional<std::int32_t> gadgetGold;
        bool levelMetAt11;  // current level 11
        bool levelMetAt10;
    };
    // A level price of 10 is met at level 11 but not at 10, so the level must be exceeded, not
    // just reached. Only gold yields a gadget price; the others give nullopt rather than 0. The
    // cast value 9 must yield neither a gold price nor a met level.
    const Case cases[] = {
        {C::Gold, 150, 150, false, false},
        {C::Star, 5, std::nullopt, false, false},
        {C::Stamina, 1, std::nullopt, false, false},
        {C::LevelNum, 10, std::nullopt, true, false},
        {static_cast<C>(9), 3, std::nullopt, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        cfg::Shop_Item offer;
        offer.Price = cfg::Currency(c.kind, c.need);
        EXPECT_EQ(cfg::GadgetGoldPrice(offer), c.gadgetGold);
        EXPECT_EQ(cfg::IsLevelRequirementMet(offer.Price, 11), c.levelMetAt11);
        EXPECT_EQ(cfg::IsLevelRequirementMet(offer.Price, 10), c.levelMetAt10);
    }
}

TEST(ShopTables, CurrencyShelvesOfferTheirBuyTypes) {
    auto gold = [](int id, int buyType) {
        return json{{"id", id},
                    {"name", "g"},
                    {"spriteName", "s"},
                    {"language", ""},
                    {"detial", ""},
                    {"inAppPurchase", {{"buyType", buyType}}},
                    {"reward", Price(0, 50)},
                    {"isDailyFree", false},
                    {"DailyFreeMul", 1}};
    };
    // Buy type 0 stays on this shelf, while 2 and 1 are left out, so ids 1 and 3 remain.
    cfg::LB_IAP_GoldConfig goldPacks(json::array({gold(1, 0), gold(2, 2), gold(3, 0), gold(4, 1)}));
    EXPECT_EQ(Ids(cfg::GoldShelf(goldPacks)), (std::vector<int>{1, 3})) << "video packs only";

    auto stamina = [](int id, int buyType) {
        return json{{"id", id},
                    {"name", "s"},
                    {"spriteName", "s"},
                    {"language", ""},
                    {"detial", ""},
                    {"inAppPurchase", {{"buyType", buyType}}},
                    {"InGamePrice", Price(0, 100)},
                    {"reward", Price(2, 5)}};
    };
    // Here buy type 2 is kept as well and only type 1 is dropped, which removes id 2.
    cfg::LB_IAP_StaminaConfig staminaPacks(json::array({stamina(1, 0), stamina(2, 1), stamina(3, 2)}));
    EXPECT_EQ(Ids(cfg::StaminaShelf(staminaPacks)), (std::vector<int>{1, 3})) << "video and gold packs";
}

}  // namespace
