#pragma once
#include <any>
#include <memory>
#include <string>
#include <utility>

#include "engine/assets/Texture.h"

// What a reward entry stands for; readers test for Gold to fly coins.
enum class SingleRewardType { None = 0, Gold = 1, Star = 2, Item = 3, Skin = 4, Stamina = 5 };

// The unit a reward cell shows right after the number ("30min"); normal shows none.
enum class NumberUnit { normal = 0, min = 1, hour = 2, m = 3, km = 4 };

// "min", "hour", "m", "km"; empty for normal and unknown values.
const char* NumberUnitText(NumberUnit unit);

// One display entry of a reward bundle. Entries are shared between bundles that were summed.
class SingleRewardsData {
public:
    std::shared_ptr<eng::Sprite> cover;
    int num = 0;
    std::string name;
    // The configuration row the entry stands for (a skin pack, skin or item row pointer), or empty.
    std::any data;
    SingleRewardType singleRewardType = SingleRewardType::None;
    NumberUnit numberUnit = NumberUnit::normal;

    SingleRewardsData() = default;
    SingleRewardsData(std::shared_ptr<eng::Sprite> cover, int num, std::string name, std::any data,
                      SingleRewardType type, NumberUnit unit)
        : cover(std::move(cover)),
          num(num),
          name(std::move(name)),
          data(std::move(data)),
          singleRewardType(type),
          numberUnit(unit) {}
};

using SingleRewardsDataPtr = std::shared_ptr<SingleRewardsData>;
