/*
 * Declares a shop cell filled through SetData with a sprite, an amount, a price and a callback.
 */
#pragma once
#include <memory>

#include "home/ShopCellBase.h"

namespace eng {
class Sprite;
}
namespace cfg {
class Currency;
}

// Stamina bought with gold.
class StaminaShopLoader_Gold : public ShopCellBase {
    ENG_COMPONENT(StaminaShopLoader_Gold)
public:
    StaminaShopLoader_Gold() = default;
    // Only the base part is copied, so txt_Cost and btn_Buy start as default handles in the copy.
    StaminaShopLoader_Gold(const StaminaShopLoader_Gold& other) : ShopCellBase(other) {}

    eng::Handle<eng::Text> txt_Cost;
    eng::Handle<eng::Button> btn_Buy;

    void SetData(std::shared_ptr<eng::Sprite> sprite, int amount, const cfg::Currency& price,
                 std::function<void()> callback);

protected:
    void OnInitCell() override;
};
