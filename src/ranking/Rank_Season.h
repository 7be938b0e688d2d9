#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "player/GetRewardsPanel_Helper.h"
#include "player/RewardsData.h"
#include "ranking/ServerRankData.h"

namespace cfg {
class LB_SeasonRewardConfig;
class Reward;
class SeasonRewardData;
}  // namespace cfg
namespace eng {
class Button;
class Text;
}  // namespace eng
namespace General {
class GUICyclicList_V;
}
namespace Vorn {
class RedpointNode;
}
class GRadioButton;
class GRadioButtonLoader;
class ICyclicItem;
class SingleRank_Nor;
class SingleRank_Top3;

// The current-season page of the leaderboard window: a score and a victory-point sub-tab, each with the
// season title, a podium of three, the whole board in a recycled list with each place's reward and the
// player's own row. Badges on the sub-tabs mark a season reward due on that board. Parts by name: "obj_Btns",
// "radioBtn_Score", "radioBtn_VictoryPoint" (each with a "RedPoint"), "singleRank_T1".."singleRank_T3",
// "cyc" with its cell "template_SingleRank", "txt_Title2", "btn_Info", "user_Personal_NowRank", "txt_BoardState".
class Rank_Season : public eng::Component {
    ENG_COMPONENT(Rank_Season)
public:
    enum class DataType { None, Score, Integral };

    Rank_Season() = default;
    Rank_Season(const Rank_Season& other) : eng::Component(other) {}

    eng::Handle<GRadioButtonLoader> gRadioButtonLoader;
    eng::Handle<GRadioButton> radioBtn_Score;
    eng::Handle<Vorn::RedpointNode> RedPoint_Score;
    eng::Handle<GRadioButton> radioBtn_VictoryPoint;
    eng::Handle<Vorn::RedpointNode> RedPoint_Integal;
    eng::Handle<SingleRank_Top3> singleRank_T1, singleRank_T2, singleRank_T3;
    eng::Handle<General::GUICyclicList_V> cyc;
    eng::Handle<SingleRank_Nor> template_SingleRank;
    eng::Handle<eng::Text> txt_Title2;
    // Over an empty board: loading, nothing yet, or the service did not answer. Hidden over rows.
    eng::Handle<eng::Text> txt_BoardState;
    eng::Handle<eng::Button> btn_Info;
    eng::Handle<SingleRank_Nor> user_Personal_NowRank;
    std::optional<std::vector<OneUserIntegralData_SeasonWeek>> data_Integral;
    std::optional<std::vector<OneUserScoreData_SeasonWeek>> data_Score;
    std::shared_ptr<const Server_SeasonNow_UserRank> server_SeasonNow_UserRank;
    DataType nowDataType = DataType::None;
    bool isRewardMod_Integral = false, isRewardMod_Score = false;
    std::string seasonNum_Score, seasonNum_Integal;
    const cfg::LB_SeasonRewardConfig* lb_SeasonRewardConfig = nullptr;

    void Init();
    void SetSeasonString(const std::string& seasonNum_Score, const std::string& seasonNum_Integal);
    // Absent lists show an empty board with default podium places.
    void SetData(const std::vector<OneUserIntegralData_SeasonWeek>* data_Integral,
                 const std::vector<OneUserScoreData_SeasonWeek>* data_Score,
                 std::shared_ptr<const Server_SeasonNow_UserRank> server_SeasonNow_UserRank, bool isRewardMod_Integral,
                 bool isRewardMod_Score);
    void OnClickRadioBtn_Score();
    void OnClickRadioBtn_VictoryPoint();
    void OnClickBtn_Info();
    void CycCallBack(ICyclicItem* item, int index);

    // "season_12_score" reads "Season12": "season" becomes the localized "Season", and "score", "integral"
    // and "_" go.
    static std::string TransSeasonName(const std::string& name);
    // The display bundle of a reward row: its currency (when above 0), then its items; skin packs are not shown.
    static RewardsDataPtr GetRewardData(const cfg::Reward& reward);
    // A place's reward row, or the row of every other place; null when the table has neither.
    const cfg::SeasonRewardData* RewardRowOf(int place) const;

    // Which sub-tab the list shows, the rows it counts.
    int ShownCount() const;
    // The empty board's words: "" when rows are shown.
    static std::string BoardStateKey(bool loading, bool answered, std::size_t rows);

private:
    template <class Row>
    void ShowBoard(const std::optional<std::vector<Row>>& rows, bool rewardMode);
    template <class Row>
    void SetSingleRank_Top3Data(SingleRank_Top3* place, const std::optional<std::vector<Row>>& rows, int index,
                                const cfg::SeasonRewardData* reward, Direction direction);
    void ShowOwnRow(const RankReplyText& place, const RankReplyText& value);
    void ReselectSubTab();
    bool listBuilt_ = false;
};
