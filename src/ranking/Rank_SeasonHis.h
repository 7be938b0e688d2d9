#pragma once
#include <memory>

#include "app/GObjPool_WithPopList.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "ranking/ServerRankData.h"

namespace eng {
class ScrollRect;
}
class GRadioButton;
class GRadioButtonLoader;
class SingleRank_Top3_Group;

// The past-seasons page: one titled podium block per ended season, in reply order (newest first), for
// the score or the victory-point seasons. Parts by name: "obj_Btns", "radioBtn_Normal",
// "radioBtn_VictoryPoint", "seasonScrollRect", "template_Season_Top3".
class Rank_SeasonHis : public eng::Component {
    ENG_COMPONENT(Rank_SeasonHis)
public:
    enum class DataType { None, Score, Integral };

    Rank_SeasonHis() = default;
    Rank_SeasonHis(const Rank_SeasonHis& other) : eng::Component(other) {}

    eng::Handle<GRadioButtonLoader> gRadioButtonLoader;
    eng::Handle<GRadioButton> radioBtn_Normal, radioBtn_VictoryPoint;
    eng::Handle<eng::ScrollRect> seasonScrollRect;
    eng::Handle<SingleRank_Top3_Group> template_Season_Top3;
    std::shared_ptr<GObjPool_WithPopList<SingleRank_Top3_Group>> template_Season_Top3Pool;
    DataType nowDataType = DataType::None;
    std::shared_ptr<const ServerAllRankData_SeasonHistory_Score> data_Score;
    std::shared_ptr<const ServerAllRankData_SeasonHistory_Integral> data_Integral;

    void Init();
    void SetData(std::shared_ptr<const ServerAllRankData_SeasonHistory_Score> data_Score,
                 std::shared_ptr<const ServerAllRankData_SeasonHistory_Integral> data_Integral);
    // An absent record leaves the blocks shown.
    void OnClickRadioBtn_Normal();
    void OnClickRadioBtn_VictoryPoint();
    static std::string TransSeasonName(const std::string& name);

    // The blocks handed out, in order.
    std::vector<SingleRank_Top3_Group*> Blocks() const;

private:
    template <class Record>
    void ShowSeasons(const Record* record);
};
