#pragma once
#include <functional>
#include <string>

namespace cfg {
class Shop_Item;
}

// The purchase window's show data: the shop row that sells one gadget item, and what to do once the
// reward window of a successful purchase has closed.
struct GadgetBuyData {
    static constexpr const char* kInfoMainGame = "MainGame";
    static constexpr const char* kInfoPVPItemSetup = "PVPItemSetup";

    const cfg::Shop_Item* shop_Item = nullptr;
    std::function<void(const GadgetBuyData&)> onBuyFinish;
    // The row's ItemGain when made; the duel's setup window sets the gadget id.
    int Id = 0;
    // Where the offer was made: kInfoMainGame or kInfoPVPItemSetup.
    std::string info;

    GadgetBuyData() = default;
    explicit GadgetBuyData(const cfg::Shop_Item& row);
};
