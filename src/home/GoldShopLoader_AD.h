#pragma once
#include <memory>
#include <string>

#include "home/ShopCellBase.h"

namespace eng {
class Sprite;
}

// A gold offer of the normal shop page: a daily free gift (free look) or gold for a rewarded video (video
// look), with today's remaining video count and the countdown to the daily reset.
class GoldShopLoader_AD : public ShopCellBase {
    ENG_COMPONENT(GoldShopLoader_AD)
public:
    GoldShopLoader_AD() = default;
    GoldShopLoader_AD(const GoldShopLoader_AD& other) : ShopCellBase(other) {}

    eng::Handle<eng::Text> txt_RemainingAttempts, txt_RefreshTime;
    eng::Handle<eng::Button> btn_Buy, btn_Free;

    // A null sprite keeps the template's picture.
    void SetData(std::shared_ptr<eng::Sprite> sprite, int amount, bool isFree, std::function<void()> callback);
    void SetTime(const std::string& remaining, const std::string& refreshTime);

protected:
    void OnInitCell() override;
};
