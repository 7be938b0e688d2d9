/*
 * Shows one of three all-time boards in a recycled list, either with all players or with those of
 * the player's own country. Two choices select the rows: nowDataType, set by the board buttons,
 * and showsOwn, set by the country buttons. The country handlers end in ReselectBoard, which
 * clicks the current board button again, and the board handlers refresh the list with ShownCount.
 * The cells are filled by CycCallBack, which must choose the same rows as ShownCount. Init wires
 * the buttons and has to run before SetData.
 */
#include "ranking/Rank_OverRansk.h"

#include "app/SpTools.h"
#include "engine/scene/Node.h"
#include "player/GlobalDataManager.h"
#include "ranking/SingleRank_Nor.h"
#include "ui/Finder.h"
#include "ui/GRadioButton.h"
#include "ui/GRadioButtonLoader.h"
#include "ui/GUICyclicList_V.h"

namespace {

template <class Row>
Rank_OverRansk::Rows<Row> OwnCountry(const Rank_OverRansk::Rows<Row>& rows, const std::string& country) {
    // Keeps the order of the rows, and keeps an absent board absent rather than empty. Rows from
    // countries A, B, A with A asked for give two rows, which CycCallBack then numbers 1 and 2.
    if (!rows) return std::nullopt;
    std::vector<Row> out;
    for (const Row& r : *rows)
        if (r.Country.value_or("") == country) out.push_back(r);
    return out;
}

template <class Row>
int CountOf(const Rank_OverRansk::Rows<Row>& rows) {
    return rows ? static_cast<int>(rows->size()) : 0;
}

}  // namespace

void Rank_OverRansk::Init() {
    eng::Node* root = GetNode();
    obj_TypeBtns = Finder::Bind<GRadioButtonLoader>(root, "obj_TypeBtns");
    radioBtn_Score = Finder::Bind<GRadioButton>(root, "radioBtn_Score");
    radioBtn_Fast = Finder::Bind<GRadioButton>(root, "radioBtn_Fast");
    radioBtn_VictoryPoint = Finder::Bind<GRadioButton>(root, "radioBtn_VictoryPoint");
    obj_CountryBtns = Finder::Bind<GRadioButtonLoader>(root, "obj_CountryBtns");
    radioBtn_Global = Finder::Bind<GRadioButton>(root, "radioBtn_Global");
    radioBtn_Country = Finder::Bind<GRadioButton>(root, "radioBtn_Country");
    cyc = Finder::Bind<General::GUICyclicList_V>(root, "cyc");
    template_SingleRank = Finder::Bind<SingleRank_Nor>(root, "template_SingleRank");
    // The list gets its template here, before SetData asks it to build cells.
    if (General::GUICyclicList_V* list = cyc.Get())
        if (SingleRank_Nor* cell = template_SingleRank.Get()) list->SetTemplate(cell);

    eng::Handle<Rank_OverRansk> self(this);
    auto wire = [&](GRadioButton* button, const eng::Handle<GRadioButtonLoader>& group,
                    void (Rank_OverRansk::*handler)()) {
        if (!button) return;
        // The group is set first so that Init runs with it in place.
        button->gRadioButtonLoader = group;
        button->Init();
        button->AddListener_OnSelected(
            [self, handler] {
                if (self) (self.Get()->*handler)();
            },
            true);
    };
    wire(radioBtn_Score.Get(), obj_TypeBtns, &Rank_OverRansk::OnClickRadioBtn_Score);
    wire(radioBtn_Fast.Get(), obj_TypeBtns, &Rank_OverRansk::OnClickRadioBtn_Fast);
    wire(radioBtn_VictoryPoint.Get(), obj_TypeBtns, &Rank_OverRansk::OnClickRadioBtn_VictoryPoint);
    wire(radioBtn_Global.Get(), obj_CountryBtns, &Rank_OverRansk::OnClickRadioBtn_Global);
    wire(radioBtn_Country.Get(), obj_CountryBtns, &Rank_OverRansk::OnClickRadioBtn_Country);
}

void Rank_OverRansk::SetData(std::shared_ptr<const ServerAllRankData_Integral> integral,
                             std::shared_ptr<const ServerRankData> historyBest) {
    const std::string country = GlobalDataManager::CountryLanguage();
    if (integral) {
        data_IntegralData_Global = integral->Rank;
        data_IntegralData_Own = OwnCountry(data_IntegralData_Global, country);
    }
    // The cast gives null both for no reply and for a reply of another type, and the earlier lists
    // then stay.
    if (const auto* best = dynamic_cast<const ServerAllRankData_HistoryBest*>(historyBest.get())) {
        data_ScoreData_Global = best->Rank;
        data_SpeedData_Global = best->RankTime;
        data_ScoreData_Own = OwnCountry(data_ScoreData_Global, country);
        data_SpeedData_Own = OwnCountry(data_SpeedData_Global, country);
    }
    // The filter click at the end sets this again if the country filter was the last one chosen.
    showsOwn = false;
    if (General::GUICyclicList_V* list = cyc.Get()) {
        if (data_IntegralData_Global || data_ScoreData_Global || data_SpeedData_Global) {
            if (!listBuilt_) {
                listBuilt_ = true;
                auto cell = [self = eng::Handle<Rank_OverRansk>(this)](ICyclicItem* item, int index) {
                    if (self) self->CycCallBack(item, index);
                };
                // Built once and with no rows; the real count comes from the Refresh that the
                // board click below causes.
                list->InstantiateItem(cell, cell, 0);
            }
        } else {
            list->Refresh(0);
        }
    }
    // The board is chosen before the filter click, so a board shows even when no filter button was
    // found. The filter's handler then selects it once more with the right showsOwn.
    ReselectBoard();
    GRadioButtonLoader* filters = obj_CountryBtns.Get();
    if (filters && filters->last)
        filters->last->Click_Force();
    else if (GRadioButton* b = radioBtn_Global.Get())
        b->Click();
}

void Rank_OverRansk::ReselectBoard() {
    GRadioButtonLoader* boards = obj_TypeBtns.Get();
    if (boards && boards->last)
        boards->last->Click_Force();
    else if (GRadioButton* b = radioBtn_Score.Get())
        b->Click();
}

// A board that never arrived counts as 0 rows, the same as an empty one.
int Rank_OverRansk::ShownCount() const {
    switch (nowDataType) {
        case DataType::Score:
            return CountOf(showsOwn ? data_ScoreData_Own : data_ScoreData_Global);
        case DataType::Speed:
            return CountOf(showsOwn ? data_SpeedData_Own : data_SpeedData_Global);
        case DataType::Integral:
            return CountOf(showsOwn ? data_IntegralData_Own : data_IntegralData_Global);
        case DataType::None:
            break;
    }
    return 0;
}

void Rank_OverRansk::ShowCount(int count) {
    if (General::GUICyclicList_V* list = cyc.Get()) list->Refresh(count);
}

void Rank_OverRansk::OnClickRadioBtn_Score() {
    // nowDataType is set before the refresh because both ShownCount and the cell callback read it.
    nowDataType = DataType::Score;
    ShowCount(ShownCount());
}

void Rank_OverRansk::OnClickRadioBtn_Fast() {
    nowDataType = DataType::Speed;
    ShowCount(ShownCount());
}

void Rank_OverRansk::OnClickRadioBtn_VictoryPoint() {
    nowDataType = DataType::Integral;
    ShowCount(ShownCount());
}

void Rank_OverRansk::OnClickRadioBtn_Global() {
    showsOwn = false;
    ReselectBoard();
}

void Rank_OverRansk::OnClickRadioBtn_Country() {
    showsOwn = true;
    ReselectBoard();
}

void Rank_OverRansk::CycCallBack(ICyclicItem* item, int index) {
    auto* cell = dynamic_cast<SingleRank_Nor*>(item);
    if (!cell || index < 0) return;
    // value is a pointer to the member holding the board's figure, which lets one lambda serve
    // three row types.
    auto show = [&](const auto& rows, auto value) {
        if (!rows || index >= static_cast<int>(rows->size())) return;
        const auto& row = (*rows)[static_cast<std::size_t>(index)];
        // Places count from 1 within the chosen filter, so index 0 shows as place 1.
        cell->SetData(index + 1, row.PhotoID ? &*row.PhotoID : nullptr, row.Username.value_or(""),
                      (row.*value).value_or(""), SpTools::GetLanguageSprite(row.Country.value_or("")), nullptr);
    };
    switch (nowDataType) {
        case DataType::Score:
            show(showsOwn ? data_ScoreData_Own : data_ScoreData_Global, &OneUserScoreData_HistoryBest::History_Score);
            break;
        case DataType::Speed:
            show(showsOwn ? data_SpeedData_Own : data_SpeedData_Global, &OneUserSpeedData_HistoryBest::His_Speed);
            break;
        case DataType::Integral:
            show(showsOwn ? data_IntegralData_Own : data_IntegralData_Global, &OneUserIntegralData::Integral);
            break;
        case DataType::None:
            break;
    }
}
