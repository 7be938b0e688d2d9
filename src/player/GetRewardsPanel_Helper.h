#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "player/RewardsData.h"

// Where the reward tooltip stands beside its point.
enum class Direction { None = 0, Up = 1, Down = 2, Left = 3, Right = 4, Center = 5 };

// The only way to open the three reward windows. They only show: callers grant through ItemManager first
// and hand in the bundle it returned (or a display bundle for a preview).
class GetRewardsPanel_Helper {
public:
    using Action = std::function<void()>;

    static void Show(RewardsDataPtr rewardsData, Action afterHide);
    // An empty title or button text is left out.
    static void Show(const std::string& title, const std::string& btnStr, RewardsDataPtr rewardsData, Action afterHide);
    static void Show_Box(RewardsDataPtr rewardsData, const std::string& title, Action afterHide);
    static void Show_Lit(eng::Vec3 worldPos, RewardsDataPtr rewardsData, Direction direction, Action afterHide);
    static void Show_Lit_FlipVer(eng::Vec3 worldPos, RewardsDataPtr rewardsData, Direction direction, Action afterHide);
};
