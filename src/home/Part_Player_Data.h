#pragma once
#include <array>
#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace eng {
class Text;
}

namespace PanelPlayer {

// The profile's six statistics, each a row with its number in "detial".
class Part_Player_Data : public eng::Component {
    ENG_COMPONENT(Part_Player_Data)
public:
    // Row objects, in the order SetData takes their texts.
    static constexpr std::array<const char*, 6> kRows = {"part_BestScore",     "part_PVPVictory",
                                                         "part_Building",      "part_FruitsMerged",
                                                         "part_ZendilsMerged", "part_DailyCheckin"};

    Part_Player_Data() = default;
    Part_Player_Data(const Part_Player_Data& other) : eng::Component(other) {}

    std::array<eng::Handle<eng::Text>, 6> details;

    void Find();
    void Init() {}
    void Refresh() {}
    void SetData(const std::array<std::string, 6>& texts);
};

}  // namespace PanelPlayer
