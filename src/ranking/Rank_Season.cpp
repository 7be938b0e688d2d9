/*
 * Shows the season's score and victory-point boards: three top places, a recycled list, the
 * player's own row and the gifts tied to places. SetData stores both boards and the reward flags,
 * updates the red points and clicks a tab again. The tab's handler sets the title and nowDataType,
 * then calls ShowBoard and ShowOwnRow; the list's cells are filled by CycCallBack, which picks its
 * rows by nowDataType. Init must run first, and SetSeasonString before SetData, because the title
 * is written only in the tab handlers.
 */
#include "ranking/Rank_Season.h"

#include <charconv>

#include "app/SpTools.h"
#include "app/ZelmorDebug.h"
#include "config/MetaGameTables.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Node.h"
#include "player/GlobalDataManager.h"
#include "player/SingleRewardsData.h"
#include "ranking/PanelRankExplainData.h"
#include "ranking/RankManager.h"
#include "ranking/Panel_RankExplain.h"
#include "ranking/SingleRank_Nor.h"
#include "ranking/SingleRank_Top3.h"
#include "ui/ERedPointItem.h"
#include "ui/Finder.h"
#include "ui/GRadioButton.h"
#include "ui/GRadioButtonLoader.h"
#include "ui/GUICyclicList_V.h"
#include "ui/LocalizationMgr.h"
#include "ui/RedPointNotify.h"
#include "ui/RedpointNode.h"
#include "ui/UIManager.h"

namespace {

// The search goes on after the inserted text, so a replacement that contains the searched word is
// not replaced again. The searched word must not be empty, or the loop would not end.
void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

// A place the service sent as text; anything but a whole number reads 0, said once per text.
int PlaceOf(const RankReplyText& text) {
    const std::string& s = text ? *text : std::string();
    int value = 0;
    // from_chars takes no leading blank or plus sign and stops at the first character that does
    // not fit, so "12" gives 12 while "12a", " 7" and a number too big for an int give 0. A
    // negative number such as "-3" passes.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (!s.empty() && ec == std::errc() && end == s.data() + s.size()) return value;
    ZelmorDebug::LogWarning("名次不是整数: " + s);
    return 0;
}

std::string PlayerName() {
    GlobalDataManager* g = GlobalDataManager::Instance();
    return g ? g->UserName().value_or("") : std::string();
}

std::string PlayerId() {
    GlobalDataManager* g = GlobalDataManager::Instance();
    return g ? g->UserID() : std::string();
}

template <class Row>
const RankReplyText Row::*ValueOf();
// Each row type names the member that holds its figure here. The general template has no body, so
// a new row type needs its own specialisation before the shared board code can use it.
template <>
const RankReplyText OneUserScoreData_SeasonWeek::*ValueOf<OneUserScoreData_SeasonWeek>() {
    return &OneUserScoreData_SeasonWeek::Week_Score;
}
template <>
const RankReplyText OneUserIntegralData_SeasonWeek::*ValueOf<OneUserIntegralData_SeasonWeek>() {
    return &OneUserIntegralData_SeasonWeek::Integral;
}

}  // namespace

std::string Rank_Season::TransSeasonName(const std::string& name) {
    // If the localized word is "Season", "season_3_score" becomes "Season_3_score", then
    // "Season_3_" and at last "Season3". The match is case-sensitive.
    std::string out = name;
    ReplaceAll(out, "season", LocalizationMgr::GetString("Season"));
    ReplaceAll(out, "score", "");
    ReplaceAll(out, "integral", "");
    ReplaceAll(out, "_", "");
    return out;
}

// Builds the bundle for the rewards popup: the currency first, when its amount is above 0, then
// the items. Each entry is inserted under its name.
RewardsDataPtr Rank_Season::GetRewardData(const cfg::Reward& reward) {
    auto bundle = std::make_shared<RewardsData>();
    if (reward.Currency.Need > 0) {
        const std::string name = cfg::EnumName(reward.Currency.CurrencyType);
        bundle->Insert(name, std::make_shared<SingleRewardsData>(SpTools::GetUnlockSprite(reward.Currency, 1),
                                                                 reward.Currency.Need, name, std::any(),
                                                                 SingleRewardType::None, NumberUnit::normal));
    }
    // A missing item table or an unknown id drops only the items it concerns; the rest of the
    // bundle is still returned.
    const cfg::LB_ItemConfig* items = TabrelConfigController::Instance()->GetLB_ItemConfig();
    for (const cfg::item::ItemExchange& exchange : reward.IdItem) {
        const cfg::ItemData* row = items ? items->GetOrDefault(exchange.Id) : nullptr;
        if (!row) continue;
        bundle->Insert(row->Name, std::make_shared<SingleRewardsData>(SpTools::GetItemSprite(row->SpriteName),
                                                                      exchange.Num, row->Name, std::any(),
                                                                      SingleRewardType::None, NumberUnit::normal));
    }
    return bundle;
}

const cfg::SeasonRewardData* Rank_Season::RewardRowOf(int place) const {
    // Gives null when there is no reward table. Callers test the result and then leave out the
    // gift icon and the popup.
    return lb_SeasonRewardConfig ? cfg::SeasonRewardForPlace(*lb_SeasonRewardConfig, place) : nullptr;
}

void Rank_Season::Init() {
    eng::Node* root = GetNode();
    lb_SeasonRewardConfig = TabrelConfigController::Instance()->GetLB_SeasonRewardConfig();
    gRadioButtonLoader = Finder::Bind<GRadioButtonLoader>(root, "obj_Btns");
    radioBtn_Score = Finder::Bind<GRadioButton>(root, "radioBtn_Score");
    radioBtn_VictoryPoint = Finder::Bind<GRadioButton>(root, "radioBtn_VictoryPoint");
    // Both red points share one name, so each search starts at its own button instead of the root.
    if (GRadioButton* b = radioBtn_Score.Get())
        RedPoint_Score = Finder::Bind<Vorn::RedpointNode>(b->GetNode(), "RedPoint");
    if (GRadioButton* b = radioBtn_VictoryPoint.Get())
        RedPoint_Integal = Finder::Bind<Vorn::RedpointNode>(b->GetNode(), "RedPoint");
    singleRank_T1 = Finder::Bind<SingleRank_Top3>(root, "singleRank_T1");
    singleRank_T2 = Finder::Bind<SingleRank_Top3>(root, "singleRank_T2");
    singleRank_T3 = Finder::Bind<SingleRank_Top3>(root, "singleRank_T3");
    cyc = Finder::Bind<General::GUICyclicList_V>(root, "cyc");
    template_SingleRank = Finder::Bind<SingleRank_Nor>(root, "template_SingleRank");
    txt_Title2 = Finder::Bind<eng::Text>(root, "txt_Title2");
    txt_BoardState = Finder::Bind<eng::Text>(root, "txt_BoardState");
    btn_Info = Finder::Bind<eng::Button>(root, "btn_Info");
    user_Personal_NowRank = Finder::Bind<SingleRank_Nor>(root, "user_Personal_NowRank");

    // The listeners hold a handle and test it, so they do nothing once it is empty.
    eng::Handle<Rank_Season> self(this);
    auto wire = [&](GRadioButton* button, void (Rank_Season::*handler)()) {
        if (!button) return;
        button->gRadioButtonLoader = gRadioButtonLoader;
        button->Init();
        button->AddListener_OnSelected(
            [self, handler] {
                if (self) (self.Get()->*handler)();
            },
            true);
    };
    wire(radioBtn_Score.Get(), &Rank_Season::OnClickRadioBtn_Score);
    wire(radioBtn_VictoryPoint.Get(), &Rank_Season::OnClickRadioBtn_VictoryPoint);
    if (eng::Button* b = btn_Info.Get())
        b->onClick.AddListener([self] {
            if (self) self->OnClickBtn_Info();
        });
    if (SingleRank_Nor* own = user_Personal_NowRank.Get()) own->InitSet(0, 0);
    if (General::GUICyclicList_V* list = cyc.Get())
        if (SingleRank_Nor* cell = template_SingleRank.Get()) list->SetTemplate(cell);
}

void Rank_Season::SetSeasonString(const std::string& score, const std::string& integral) {
    seasonNum_Score = score;
    seasonNum_Integal = integral;
}

void Rank_Season::SetData(const std::vector<OneUserIntegralData_SeasonWeek>* integral,
                          const std::vector<OneUserScoreData_SeasonWeek>* score,
                          std::shared_ptr<const Server_SeasonNow_UserRank> own, bool rewardIntegral, bool rewardScore) {
    // No board is stored as nullopt and an empty board as an empty list. BoardStateKey needs the
    // difference to tell a failed load from a board without entries.
    data_Integral = integral ? std::optional(*integral) : std::nullopt;
    data_Score = score ? std::optional(*score) : std::nullopt;
    server_SeasonNow_UserRank = std::move(own);
    isRewardMod_Integral = rewardIntegral;
    isRewardMod_Score = rewardScore;

    using Vorn::ERedPointItem;
    using Vorn::RedPointNotify;
    if (isRewardMod_Integral)
        RedPointNotify::AddMark(ERedPointItem::Season_Integal, 1);
    else
        RedPointNotify::ClearMark(ERedPointItem::Season_Integal);
    if (isRewardMod_Score)
        RedPointNotify::AddMark(ERedPointItem::Season_Score, 1);
    else
        RedPointNotify::ClearMark(ERedPointItem::Season_Score);
    // The marks are changed above first, so that the nodes refresh with the new state.
    if (Vorn::RedpointNode* n = RedPoint_Integal.Get()) n->Refresh();
    if (Vorn::RedpointNode* n = RedPoint_Score.Get()) n->Refresh();

    if (General::GUICyclicList_V* list = cyc.Get()) {
        if (data_Integral || data_Score) {
            if (!listBuilt_) {
                listBuilt_ = true;
                eng::Handle<Rank_Season> self(this);
                auto cell = [self](ICyclicItem* item, int index) {
                    if (self) self->CycCallBack(item, index);
                };
                // Built once, with 0 rows; ReselectSubTab below leads to the Refresh with the real
                // count.
                list->InstantiateItem(cell, cell, 0);
            }
        } else {
            list->Refresh(0);
        }
    }
    ReselectSubTab();
}

// Keeps the tab the player had, through a forced click that runs its handler on the new data; when
// no tab was selected yet, the score tab is the start.
void Rank_Season::ReselectSubTab() {
    GRadioButtonLoader* group = gRadioButtonLoader.Get();
    if (group && group->last)
        group->last->Click_Force();
    else if (GRadioButton* b = radioBtn_Score.Get())
        b->Click();
}

int Rank_Season::ShownCount() const {
    switch (nowDataType) {
        case DataType::Score:
            return data_Score ? static_cast<int>(data_Score->size()) : 0;
        case DataType::Integral:
            return data_Integral ? static_cast<int>(data_Integral->size()) : 0;
        case DataType::None:
            break;
    }
    return 0;
}

template <class Row>
void Rank_Season::SetSingleRank_Top3Data(SingleRank_Top3* place, const std::optional<std::vector<Row>>& rows, int index,
                                         const cfg::SeasonRewardData* reward, Direction direction) {
    if (!place) return;
    // With 2 rows, index 2 fails this test and the third place shows its default.
    if (rows && index < static_cast<int>(rows->size())) {
        const Row& row = (*rows)[static_cast<std::size_t>(index)];
        place->SetData(row.PhotoID ? &*row.PhotoID : nullptr, row.Username.value_or(""),
                       (row.*ValueOf<Row>()).value_or(""), nullptr);
    } else {
        place->SetDefault();
    }
    // The callback is set for an empty place too, so its gift can be viewed before anyone holds
    // it. The reward is held as a bare pointer into the table, which must outlive the callback.
    eng::Handle<SingleRank_Top3> at(place);
    place->onClickGift = [at, reward, direction] {
        if (!at || !reward) return;
        GetRewardsPanel_Helper::Show_Lit(at->GetRewardPos(), GetRewardData(reward->Reward), direction, nullptr);
    };
}

std::string Rank_Season::BoardStateKey(bool loading, bool answered, std::size_t rows) {
    // Rows win over everything: 5 rows during a reload give an empty key, which hides the text.
    // With 0 rows, loading comes next, and then an answered board reads as having no entries while
    // an unanswered one reads as failed.
    if (rows > 0) return {};
    if (loading) return "Loading...";
    return answered ? "No entries yet" : "The leaderboard could not be loaded";
}

template <class Row>
void Rank_Season::ShowBoard(const std::optional<std::vector<Row>>& rows, bool rewardMode) {
    General::GUICyclicList_V* list = cyc.Get();
    if (eng::Text* state = txt_BoardState.Get()) {
        const RankManager* ranks = RankManager::InstanceNotAutoCreate();
        // A null manager counts as not loading.
        const std::string key = BoardStateKey(ranks && ranks->Loading(), rows.has_value(), rows ? rows->size() : 0);
        state->GetNode()->SetActive(!key.empty());
        if (!key.empty()) state->SetText(LocalizationMgr::GetString(key));
    }
    if (rows) {
        SetSingleRank_Top3Data(singleRank_T1.Get(), rows, 0,
                               lb_SeasonRewardConfig ? lb_SeasonRewardConfig->GetOrDefault(1) : nullptr,
                               Direction::Center);
        SetSingleRank_Top3Data(singleRank_T2.Get(), rows, 1,
                               lb_SeasonRewardConfig ? lb_SeasonRewardConfig->GetOrDefault(2) : nullptr,
                               Direction::Right);
        SetSingleRank_Top3Data(singleRank_T3.Get(), rows, 2,
                               lb_SeasonRewardConfig ? lb_SeasonRewardConfig->GetOrDefault(3) : nullptr,
                               Direction::Left);
        if (list) list->Refresh(static_cast<int>(rows->size()));
        // In reward mode the list scrolls to the player's own row. This follows the refresh, as
        // the index must lie within the new count, and the first match ends the search.
        if (rewardMode && list) {
            const std::string me = PlayerId();
            for (std::size_t i = 0; i < rows->size(); ++i)
                if ((*rows)[i].UserID.value_or("") == me) {
                    list->GotoIndex(static_cast<int>(i));
                    break;
                }
        }
    } else {
        // Without a board the places go back to their defaults and the list is emptied, so no
        // names from the other tab stay.
        for (const auto& place : {singleRank_T1, singleRank_T2, singleRank_T3})
            if (SingleRank_Top3* p = place.Get()) p->SetDefault();
        if (list) list->Refresh(0);
    }
}

void Rank_Season::ShowOwnRow(const RankReplyText& placeText, const RankReplyText& value) {
    SingleRank_Nor* own = user_Personal_NowRank.Get();
    if (!own) return;
    auto flag = SpTools::GetLanguageSprite(GlobalDataManager::CountryLanguage());
    // Without the player's own record the row shows place 0 and figure 0 with no gift callback,
    // and PlaceOf is not reached, so it logs no warning.
    if (!server_SeasonNow_UserRank) {
        own->SetData(0, PlayerName(), "0", flag, nullptr);
        return;
    }
    const int place = PlaceOf(placeText);
    const cfg::SeasonRewardData* reward = RewardRowOf(place);
    if (reward) own->SetRewardBtnData(SpTools::GetItemSprite(reward->GiftIconName));
    eng::Handle<SingleRank_Nor> at(own);
    own->SetData(place, PlayerName(), value.value_or(""), flag, [at, reward] {
        if (!at || !reward) return;
        GetRewardsPanel_Helper::Show_Lit_FlipVer(at->GetBtn_RewardPos(), GetRewardData(reward->Reward), Direction::Left,
                                                 nullptr);
    });
}

void Rank_Season::OnClickRadioBtn_Score() {
    if (eng::Text* t = txt_Title2.Get()) t->SetText(TransSeasonName(seasonNum_Score));
    // Set before ShowBoard because the refreshed cells read it in CycCallBack.
    nowDataType = DataType::Score;
    ShowBoard(data_Score, isRewardMod_Score);
    const Server_SeasonNow_UserRank* own = server_SeasonNow_UserRank.get();
    // An absent record passes empty texts, which ShowOwnRow does not read.
    ShowOwnRow(own ? own->RankWeek_Score : RankReplyText{}, own ? own->Week_Score : RankReplyText{});
}

void Rank_Season::OnClickRadioBtn_VictoryPoint() {
    if (eng::Text* t = txt_Title2.Get()) t->SetText(TransSeasonName(seasonNum_Integal));
    nowDataType = DataType::Integral;
    ShowBoard(data_Integral, isRewardMod_Integral);
    const Server_SeasonNow_UserRank* own = server_SeasonNow_UserRank.get();
    ShowOwnRow(own ? own->RankWeek_Integral : RankReplyText{}, own ? own->Week_Integral : RankReplyText{});
}

void Rank_Season::OnClickBtn_Info() {
    GRadioButton* score = radioBtn_Score.Get();
    GRadioButton* points = radioBtn_VictoryPoint.Get();
    // True only when the victory-point tab is selected and the score tab is not; any other mix,
    // missing buttons included, gives false.
    const bool isPVP = !(score && score->isSelected) && points && points->isSelected;
    if (UIManager* ui = UIManager::Instance())
        ui->ShowWindow<Panel_RankExplain>(UIWindowContextData::Make("explain", PanelRankExplainData(isPVP)));
}

void Rank_Season::CycCallBack(ICyclicItem* item, int index) {
    auto* cell = dynamic_cast<SingleRank_Nor*>(item);
    if (!cell || index < 0) return;
    auto show = [&](const auto& rows) {
        if (!rows || index >= static_cast<int>(rows->size())) return;
        // decay strips the const and the reference from the row's type, leaving the plain type
        // that ValueOf is specialised for.
        const auto& row = (*rows)[static_cast<std::size_t>(index)];
        using Row = std::decay_t<decltype(row)>;
        // Places start at 1, so index 0 asks for the reward of place 1.
        const cfg::SeasonRewardData* reward = RewardRowOf(index + 1);
        if (reward) cell->SetRewardBtnData(SpTools::GetItemSprite(reward->GiftIconName));
        eng::Handle<SingleRank_Nor> at(cell);
        cell->SetData(index + 1, row.PhotoID ? &*row.PhotoID : nullptr, row.Username.value_or(""),
                      (row.*ValueOf<Row>()).value_or(""), SpTools::GetLanguageSprite(row.Country.value_or("")),
                      [at, reward] {
                          if (!at || !reward) return;
                          GetRewardsPanel_Helper::Show_Lit(at->GetBtn_RewardPos(), GetRewardData(reward->Reward),
                                                           Direction::Left, nullptr);
                      });
    };
    // The two boards have different row types, so the choice is made here and the generic lambda
    // is compiled once for each.
    if (nowDataType == DataType::Score)
        show(data_Score);
    else if (nowDataType == DataType::Integral)
        show(data_Integral);
}
