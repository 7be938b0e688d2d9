#pragma once
#include <optional>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "ranking/RankData.h"
#include "ui/GUICyclicList_V.h"

// A victory-point board in a recycled list of RankText_Cyc lines. Kept for layouts that carry it.
// The list is the child "parent_Texts_PVPRankCyc" when not set.
class Rank_PVPRank : public eng::Component {
    ENG_COMPONENT(Rank_PVPRank)
public:
    Rank_PVPRank() = default;
    Rank_PVPRank(const Rank_PVPRank& other) : eng::Component(other) {}

    eng::Handle<General::GUICyclicList_V> parent_Texts_PVPRankCyc;
    std::optional<GameRank::RankData> rankDatas_PVPRank;

    void Init() {}
    // None is warned about and shows an empty list.
    void SetData(const GameRank::RankData* board);
    void RegainThreeRank() {}
};
