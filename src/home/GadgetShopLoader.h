#pragma once
#include <memory>
#include <string>

#include "home/ShopCellBase.h"

namespace eng {
class Sprite;
}

// A gadget offer: picture, name, detail and price text. The page keeps its group for it; no row fills it.
class GadgetShopLoader : public ShopCellBase {
    ENG_COMPONENT(GadgetShopLoader)
public:
    GadgetShopLoader() = default;
    GadgetShopLoader(const GadgetShopLoader& other) : ShopCellBase(other) {}

    eng::Handle<eng::Text> txt_Name, txt_Detial, txt_Price;
    eng::Handle<eng::Button> btn_Buy;

    void SetData(std::shared_ptr<eng::Sprite> sprite, const std::string& name, const std::string& detail,
                 const std::string& price, std::function<void()> callback);

protected:
    void OnInitCell() override;
};
