#pragma once
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "ranking/RankType_Time.h"

namespace eng {
class Text;
}
class RankText;

// The neighbour view: the player's place on one board with the places just above and below, from the
// leaderboard cache's neighbour boards, and the board's player count. Lines are the RankText components
// among its descendants, in hierarchy order; the count text is the child "txt_TodayPlayerCount" (optional).
class Rank_ThreeRank : public eng::Component {
    ENG_COMPONENT(Rank_ThreeRank)
public:
    Rank_ThreeRank() = default;
    Rank_ThreeRank(const Rank_ThreeRank& other) : eng::Component(other) {}

    RankType_Time nowType() const { return nowType_; }
    std::vector<eng::Handle<RankText>> rankTexts;
    eng::Handle<eng::Text> txt_TodayPlayerCount;

    void SetData(RankType_Time rankType);
    // SetData again with the kind shown.
    void Regain() { SetData(nowType_); }

    // A speed board's seconds as mm'ss''mmm (83.456 reads 01'23''456); text that is not a number stays.
    static std::string SpeedText(const std::string& seconds);

private:
    void Bind();
    RankType_Time nowType_ = RankType_Time::Day;
    bool bound_ = false;
};
