/*
 * Shows a past season as a title and a set of podium places. Bind collects the places once, in the
 * order the search returns them, and that order decides which row goes where. Both SetData
 * overloads only choose the member to show and pass it to Fill. The title is set separately and
 * survives a refill.
 */
#include "ranking/SingleRank_Top3_Group.h"

#include "app/SpTools.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Node.h"
#include "ranking/SingleRank_Top3.h"
#include "ui/Finder.h"

void SingleRank_Top3_Group::Awake() { Bind(); }

void SingleRank_Top3_Group::Bind() {
    if (bound_) return;
    bound_ = true;
    txt_Title = Finder::Bind<eng::Text>(GetNode(), "txt_Title2");
    singleRanks.clear();
    for (SingleRank_Top3* place : GetNode()->GetComponentsInChildren<SingleRank_Top3>(true))
        singleRanks.emplace_back(place);
}

void SingleRank_Top3_Group::SetTitle(const std::string& title) {
    Bind();
    if (eng::Text* t = txt_Title.Get()) t->SetText(title);
}

template <class Row>
void SingleRank_Top3_Group::Fill(const std::vector<Row>& ranks, const RankReplyText Row::*value) {
    Bind();
    for (std::size_t i = 0; i < singleRanks.size(); ++i) {
        SingleRank_Top3* place = singleRanks[i].Get();
        // A place that is gone is skipped without shifting the others: row i still belongs to
        // place i.
        if (!place) continue;
        // A pooled block keeps an older season's places otherwise.
        if (i >= ranks.size()) {
            place->SetDefault();
            continue;
        }
        const Row& row = ranks[i];
        // Members the reply lacked become empty texts, and a missing avatar map becomes null. The
        // map pointer leads into `ranks`.
        place->SetData(row.PhotoID ? &*row.PhotoID : nullptr, row.Username.value_or(""), (row.*value).value_or(""),
                       SpTools::GetLanguageSprite(row.Country.value_or("")));
    }
}

void SingleRank_Top3_Group::SetData(const std::vector<OneUserScoreData_SeasonWeek>& ranks) {
    Fill(ranks, &OneUserScoreData_SeasonWeek::Week_Score);
}

void SingleRank_Top3_Group::SetData(const std::vector<OneUserIntegralData_SeasonWeek>& ranks) {
    Fill(ranks, &OneUserIntegralData_SeasonWeek::Integral);
}
