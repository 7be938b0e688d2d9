/*
 * Fills a scroll list with one podium block per past season and switches it between two kinds of
 * record. Init has to run first, since it binds the parts, builds the block pool and wires the two
 * buttons. SetData stores the records and clicks a button; the click handlers then pass the
 * matching record to ShowSeasons, which rebuilds the blocks.
 */
#include "ranking/Rank_SeasonHis.h"

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/canvas/Text.h"
#include "engine/scene/Node.h"
#include "ranking/Rank_Season.h"
#include "ranking/SingleRank_Top3_Group.h"
#include "ui/Finder.h"
#include "ui/GRadioButton.h"
#include "ui/GRadioButtonLoader.h"

std::string Rank_SeasonHis::TransSeasonName(const std::string& name) { return Rank_Season::TransSeasonName(name); }

void Rank_SeasonHis::Init() {
    eng::Node* root = GetNode();
    gRadioButtonLoader = Finder::Bind<GRadioButtonLoader>(root, "obj_Btns");
    radioBtn_Normal = Finder::Bind<GRadioButton>(root, "radioBtn_Normal");
    radioBtn_VictoryPoint = Finder::Bind<GRadioButton>(root, "radioBtn_VictoryPoint");
    seasonScrollRect = Finder::Bind<eng::ScrollRect>(root, "seasonScrollRect");
    template_Season_Top3 = Finder::Bind<SingleRank_Top3_Group>(root, "template_Season_Top3");
    eng::ScrollRect* scroll = seasonScrollRect.Get();
    // Without a scroll content or a template no pool is made, and ShowSeasons and Blocks then
    // return early.
    if (scroll && scroll->GetContent() && template_Season_Top3)
        template_Season_Top3Pool = std::make_shared<GObjPool_WithPopList<SingleRank_Top3_Group>>(
            scroll->GetContent()->GetNode(), template_Season_Top3.Get(), true, 1);

    // The listeners hold a handle instead of a bare pointer, so a click that comes after the
    // component is gone calls nothing.
    eng::Handle<Rank_SeasonHis> self(this);
    auto wire = [&](GRadioButton* button, void (Rank_SeasonHis::*handler)()) {
        if (!button) return;
        button->gRadioButtonLoader = gRadioButtonLoader;
        button->Init();
        button->AddListener_OnSelected(
            [self, handler] {
                if (self) (self.Get()->*handler)();
            },
            true);
    };
    wire(radioBtn_Normal.Get(), &Rank_SeasonHis::OnClickRadioBtn_Normal);
    wire(radioBtn_VictoryPoint.Get(), &Rank_SeasonHis::OnClickRadioBtn_VictoryPoint);
}

void Rank_SeasonHis::SetData(std::shared_ptr<const ServerAllRankData_SeasonHistory_Score> score,
                             std::shared_ptr<const ServerAllRankData_SeasonHistory_Integral> integral) {
    data_Score = std::move(score);
    data_Integral = std::move(integral);
    // The records must be stored before this click, because the handlers read them. The group's
    // last button is clicked again, so new data keeps the current sub-tab; with no last button the
    // Normal one is chosen.
    GRadioButtonLoader* group = gRadioButtonLoader.Get();
    if (group && group->last)
        group->last->Click_Force();
    else if (GRadioButton* b = radioBtn_Normal.Get())
        b->Click();
}

template <class Record>
void Rank_SeasonHis::ShowSeasons(const Record* record) {
    // Leaving before the recycle is what keeps the old blocks when the record is null; an empty
    // record clears them.
    if (!record || !template_Season_Top3Pool) return;
    template_Season_Top3Pool->RecycleOutlist();
    // Walks seasons and not ranks, because a std::map iterates in key order, where "season_10"
    // comes before "season_9".
    for (const std::string& key : record->seasons) {
        auto it = record->ranks.find(key);
        if (it == record->ranks.end()) continue;
        SingleRank_Top3_Group* block = template_Season_Top3Pool->GetObj();
        if (!block) return;
        // Blocks stack in the order they were handed out.
        block->GetNode()->SetSiblingIndex(static_cast<int>(block->GetNode()->GetParent()->ChildCount()) - 1);
        block->SetTitle(TransSeasonName(key));
        block->SetData(it->second);
    }
}

void Rank_SeasonHis::OnClickRadioBtn_Normal() {
    nowDataType = DataType::Score;
    ShowSeasons(data_Score.get());
}

void Rank_SeasonHis::OnClickRadioBtn_VictoryPoint() {
    nowDataType = DataType::Integral;
    ShowSeasons(data_Integral.get());
}

// Handles whose block no longer exists are left out, so the result can be shorter than the pool's
// outlist.
std::vector<SingleRank_Top3_Group*> Rank_SeasonHis::Blocks() const {
    std::vector<SingleRank_Top3_Group*> out;
    if (!template_Season_Top3Pool) return out;
    for (const auto& h : template_Season_Top3Pool->GetOutlist())
        if (h) out.push_back(h.Get());
    return out;
}
