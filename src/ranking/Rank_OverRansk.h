#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "ranking/ServerRankData.h"

namespace General {
class GUICyclicList_V;
}
class GRadioButton;
class GRadioButtonLoader;
class ICyclicItem;
class SingleRank_Nor;

// The all-time page: the score, speed and victory-point boards, for all players or only those of the
// player's own country (device language). Parts by name: "obj_TypeBtns" with "radioBtn_Score",
// "radioBtn_Fast", "radioBtn_VictoryPoint"; "obj_CountryBtns" with "radioBtn_Global", "radioBtn_Country";
// "cyc" with its cell "template_SingleRank".
class Rank_OverRansk : public eng::Component {
    ENG_COMPONENT(Rank_OverRansk)
public:
    enum class DataType { None, Score, Speed, Integral };
    template <class Row>
    using Rows = std::optional<std::vector<Row>>;

    Rank_OverRansk() = default;
    Rank_OverRansk(const Rank_OverRansk& other) : eng::Component(other) {}

    eng::Handle<GRadioButtonLoader> obj_TypeBtns;
    eng::Handle<GRadioButton> radioBtn_Score, radioBtn_Fast, radioBtn_VictoryPoint;
    eng::Handle<GRadioButtonLoader> obj_CountryBtns;
    eng::Handle<GRadioButton> radioBtn_Global, radioBtn_Country;
    eng::Handle<General::GUICyclicList_V> cyc;
    eng::Handle<SingleRank_Nor> template_SingleRank;
    Rows<OneUserIntegralData> data_IntegralData_Global;
    Rows<OneUserScoreData_HistoryBest> data_ScoreData_Global;
    Rows<OneUserSpeedData_HistoryBest> data_SpeedData_Global;
    Rows<OneUserIntegralData> data_IntegralData_Own;
    Rows<OneUserScoreData_HistoryBest> data_ScoreData_Own;
    Rows<OneUserSpeedData_HistoryBest> data_SpeedData_Own;
    // The lists shown: the global ones or the own-country ones.
    bool showsOwn = false;
    DataType nowDataType = DataType::None;

    void Init();
    // An absent board keeps the lists it had.
    void SetData(std::shared_ptr<const ServerAllRankData_Integral> allRankData_Integral,
                 std::shared_ptr<const ServerRankData> allRankData_HistoryBest);
    void CycCallBack(ICyclicItem* item, int index);
    void OnClickRadioBtn_Score();
    void OnClickRadioBtn_Fast();
    void OnClickRadioBtn_VictoryPoint();
    void OnClickRadioBtn_Global();
    void OnClickRadioBtn_Country();

    // Rows of the board shown now.
    int ShownCount() const;

private:
    void ShowCount(int count);
    void ReselectBoard();
    bool listBuilt_ = false;
};
