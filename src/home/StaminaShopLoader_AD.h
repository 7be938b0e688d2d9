#pragma once
#include <memory>

#include "home/ShopCellBase.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng
namespace cfg {
class Currency;
}

// Stamina, or minutes of unlimited stamina, for a rewarded video; its countdown to the daily reset runs
// every frame while it is shown.
class StaminaShopLoader_AD : public ShopCellBase {
    ENG_COMPONENT(StaminaShopLoader_AD)
public:
    StaminaShopLoader_AD() { WantUpdate(); }
    StaminaShopLoader_AD(const StaminaShopLoader_AD& other) : ShopCellBase(other) { WantUpdate(); }

    eng::Handle<eng::Text> txt_RefreshTime;
    eng::Handle<eng::Node> infiniteImg;
    eng::Handle<eng::Button> btn_Buy;

    void SetData(std::shared_ptr<eng::Sprite> sprite, const cfg::Currency& reward, std::function<void()> callback);
    void SetTime();
    void Update() override { SetTime(); }

protected:
    void OnInitCell() override;
};
