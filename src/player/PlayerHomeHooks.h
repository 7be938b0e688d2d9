#pragma once
#include <functional>

#include "engine/core/Math.h"

namespace eng {
class Node;
class Text;
}  // namespace eng
class GoldShower;

// The shop group the home window scrolls to.
enum class ShopFocus { None = 0, Gold = 1, Stamina = 2 };

// What the counters and the stamina windows need of the home and building windows, which sit above the
// player data. The home window fills these in while it exists; unset, the calls do nothing.
struct PlayerHomeHooks {
    // Switches home to the shop tab on that group; with onlyWhenShown, only while home is shown.
    static inline std::function<void(ShopFocus focus, bool onlyWhenShown)> goShopPanel;
    // The home start button's click: a classic game starts.
    static inline std::function<void()> clickStart;
    // The building window's action for when the star notice closes, when there is one.
    static inline std::function<void()> onHideCallDaily;

    // The home window's gold counter, the target of gold flights; null while there is none.
    static inline std::function<GoldShower*()> homeGoldShower;
    // Merge play's gold payout animation: total coins from start to end under parent with the rising label,
    // granting nothing on arrival (the grant is done).
    static inline std::function<void(int total, eng::Vec3 start, eng::Vec3 end, eng::Text* label, eng::Node* parent)>
        playGoldFly;

    static GoldShower* HomeGoldShower() { return homeGoldShower ? homeGoldShower() : nullptr; }
    static void GoShopPanel(ShopFocus focus, bool onlyWhenShown) {
        if (goShopPanel) goShopPanel(focus, onlyWhenShown);
    }
};
