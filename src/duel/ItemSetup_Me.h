#pragma once
#include <memory>
#include <string>

#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

// The player's card of the gadget setup window: name, flag, duels, win rate, season rank and its badge.
class ItemSetup_Me : public eng::Component {
    ENG_COMPONENT(ItemSetup_Me)
public:
    ItemSetup_Me() = default;
    ItemSetup_Me(const ItemSetup_Me& other) : eng::Component(other) {}

    eng::Handle<eng::Text> txt_Name, txt_BattleNum, txt_Rate, txt_Rank;
    eng::Handle<eng::Image> img_Flag;
    eng::Handle<eng::Node> rank1, rank2, rank3, rankOther;

    void Find();
    void SetData(const std::string& name, std::shared_ptr<eng::Sprite> flag, const std::string& battleNum,
                 const std::string& rate, int rank);
};
