#pragma once
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "ranking/ServerRankData.h"

namespace eng {
class Text;
}
class SingleRank_Top3;

// A past season's block: its title ("txt_Title2") and the podium places among its descendants, in
// hierarchy order.
class SingleRank_Top3_Group : public eng::Component {
    ENG_COMPONENT(SingleRank_Top3_Group)
public:
    SingleRank_Top3_Group() = default;
    SingleRank_Top3_Group(const SingleRank_Top3_Group& other) : eng::Component(other) {}

    eng::Handle<eng::Text> txt_Title;
    std::vector<eng::Handle<SingleRank_Top3>> singleRanks;

    void SetTitle(const std::string& title);
    // Row i fills place i; extra rows are ignored and places without a row show their default.
    void SetData(const std::vector<OneUserScoreData_SeasonWeek>& ranks);
    void SetData(const std::vector<OneUserIntegralData_SeasonWeek>& ranks);

    void Awake() override;

private:
    void Bind();
    template <class Row>
    void Fill(const std::vector<Row>& ranks, const RankReplyText Row::*value);
    bool bound_ = false;
};
