#pragma once
#include <functional>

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

    static void GoShopPanel(ShopFocus focus, bool onlyWhenShown) {
        if (goShopPanel) goShopPanel(focus, onlyWhenShown);
    }
};
