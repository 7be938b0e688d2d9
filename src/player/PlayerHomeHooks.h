#pragma once
#include "engine/core/Hook.h"
#include "engine/core/Math.h"

namespace eng {
class Node;
class Text;
}  // namespace eng
class GoldShower;

// The shop group the home window scrolls to.
enum class ShopFocus { None = 0, Gold = 1, Stamina = 2 };

// What the counters and the stamina windows need of the home and building windows, which sit above the
// player data. The start-up installs every one; each does nothing while its window is missing.
struct PlayerHomeHooks {
    // Switches home to the shop tab on that group; with onlyWhenShown, only while home is shown.
    static inline eng::Hook<void(ShopFocus focus, bool onlyWhenShown)> goShopPanel{"PlayerHomeHooks::goShopPanel",
                                                                                   eng::HookNeed::Required};
    // The home start button's click: a classic game starts.
    static inline eng::Hook<void()> clickStart{"PlayerHomeHooks::clickStart", eng::HookNeed::Required};
    // The building window's action for when the star notice closes, when it has one (left set).
    static inline eng::Hook<void()> onHideCallDaily{"PlayerHomeHooks::onHideCallDaily", eng::HookNeed::Required};

    // The home window's gold counter, the target of gold flights; null while there is none.
    static inline eng::Hook<GoldShower*()> homeGoldShower{"PlayerHomeHooks::homeGoldShower", eng::HookNeed::Required};
    // Merge play's gold payout animation: total coins from start to end under parent with the rising label,
    // granting nothing on arrival (the grant is done).
    static inline eng::Hook<void(int total, eng::Vec3 start, eng::Vec3 end, eng::Text* label, eng::Node* parent)>
        playGoldFly{"PlayerHomeHooks::playGoldFly", eng::HookNeed::Required};

    static GoldShower* HomeGoldShower() { return homeGoldShower(); }
    static void GoShopPanel(ShopFocus focus, bool onlyWhenShown) { goShopPanel(focus, onlyWhenShown); }
};
