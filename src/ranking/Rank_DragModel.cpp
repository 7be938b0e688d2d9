/*
 * Keeps a list of leaderboard pages and writes one at a time into a fixed set of text lines. New
 * pages go through ShowNowPage, which starts again at page 0, while arrow clicks and finished
 * drags both end in Move. Move turns the page at once or through a tween sequence, whose middle
 * callback changes nowIndex and hands the new page to SetSingleData. Parts are looked up by name
 * into handles that are still empty, and one that is not found is skipped where it would be used.
 */
#include "ranking/Rank_DragModel.h"

#include <string>
#include <utility>

#include "app/ZelmorDebug.h"
#include "engine/canvas/CanvasTweens.h"
#include "engine/canvas/PointerEventData.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "ui/Finder.h"

namespace {

// Also put together in code with only the parts its caller drives; a part left out turns its feature off.
template <class T>
eng::Handle<T> Child(eng::Node* root, const std::string& name) {
    eng::Node* n = root ? Finder::DeepFind(root, name) : nullptr;
    return eng::Handle<T>(n ? n->GetComponent<T>() : nullptr);
}

// Walks the tree depth first in child order, so a line's place in the list is the row it shows. A
// node that is itself a line is not searched for more lines.
void CollectLines(eng::Node* node, std::vector<eng::Handle<RankText>>& out) {
    for (int i = 0; i < node->ChildCount(); ++i) {
        eng::Node* child = node->GetChild(i);
        if (RankText* line = child->GetComponent<RankText>()) {
            if (!line->text_Medal) line->text_Medal = Child<eng::Text>(child, "txt_Medal");
            if (!line->text_PlayerName) line->text_PlayerName = Child<eng::Text>(child, "txt_PlayerName");
            if (!line->text_PlayerScore) line->text_PlayerScore = Child<eng::Text>(child, "txt_PlayerScore");
            out.emplace_back(line);
        } else {
            CollectLines(child, out);
        }
    }
}

std::string TextOf(const eng::Handle<eng::Text>& t) { return t ? t->GetText() : std::string(); }

}  // namespace

// Members left out of Fields, such as sequence_play and isInit_, start at their defaults, so a
// copy has no turn running and needs its own Init to bind the arrows.
Rank_DragModel::Rank_DragModel(const Rank_DragModel& other) : eng::Component(other) { eng::CopyFields(*this, other); }

void Rank_DragModel::RemapReferences(const eng::CloneMap& map) {
    eng::Component::RemapReferences(map);
    eng::RemapFields(*this, map);
}

void Rank_DragModel::FindParts() {
    eng::Node* root = GetNode();
    if (!txt_LastScore) txt_LastScore = Child<eng::Text>(root, "txt_LastScore");
    if (!title) title = Child<eng::Text>(root, "txt_Title");
    if (!btn_Left) btn_Left = Child<eng::Button>(root, "btn_Left");
    if (!btn_Right) btn_Right = Child<eng::Button>(root, "btn_Right");
    if (!pageIndicator) pageIndicator = Child<PageIndicator>(root, "pageIndicator");
    if (!rankTextCanvasGroup) rankTextCanvasGroup = Child<eng::CanvasGroup>(root, "rankTextCanvasGroup");
    // This comes last because the lines are searched below the group found just above. A list that
    // already has lines is left alone, so a repeated call does not add them twice.
    if (rankTextList.empty() && rankTextCanvasGroup) CollectLines(rankTextCanvasGroup->GetNode(), rankTextList);
}

void Rank_DragModel::Init() {
    // A second pass would add a second listener to each arrow, and one click would then call Move
    // twice.
    if (isInit_) return;
    FindParts();
    eng::Handle<Rank_DragModel> self(this);
    if (eng::Button* b = btn_Left.Get())
        b->onClick.AddListener([self] {
            if (self) self->Move({-1, 0, 0});
        });
    if (eng::Button* b = btn_Right.Get())
        b->onClick.AddListener([self] {
            if (self) self->Move({1, 0, 0});
        });
    if (PageIndicator* dots = pageIndicator.Get()) dots->Init();
    isInit_ = true;
    if (!rectTransform) rectTransform = eng::Handle<eng::RectTransform>(GetNode()->GetComponent<eng::RectTransform>());
}

void Rank_DragModel::SetLastScore(int lastScore) {
    if (!txt_LastScore) txt_LastScore = Child<eng::Text>(GetNode(), "txt_LastScore");
    if (eng::Text* t = txt_LastScore.Get()) t->SetText(std::to_string(lastScore));
}

void Rank_DragModel::CleanData() {
    rankDatas.clear();
    nowIndex = 0;
}

void Rank_DragModel::AddData(GameRank::RankData rank) {
    rankDatas.push_back(std::move(rank));
    ShowNowPage();
}

void Rank_DragModel::SetData(const std::vector<GameRank::RankData>* pages) {
    if (!pages) {
        ZelmorDebug::LogError("rankDatas不能为空");
        return;
    }
    rankDatas = *pages;
    ShowNowPage();
}

void Rank_DragModel::ShowNowPage() {
    if (!isInit_) FindParts();
    nowIndex = 0;
    if (PageIndicator* dots = pageIndicator.Get()) dots->SetData(static_cast<int>(rankDatas.size()));
    if (!rankDatas.empty()) SetSingleData(rankDatas[0], 0);
}

void Rank_DragModel::OnBeginDrag(eng::PointerEventData& e) { TriggerValue_Start = e.position.x; }

void Rank_DragModel::OnEndDrag(eng::PointerEventData& e) {
    TriggerValue_End = e.position.x;
    // With the default trigger of 10, a drag from x 300 to 311 turns back, one to 289 turns
    // forward, and one to 310 does nothing because the limit itself is not enough.
    const float delta = TriggerValue_End - TriggerValue_Start;
    if (delta > MoveTriggerValue_pixel)
        Move({-1, 0, 0});
    else if (-delta > MoveTriggerValue_pixel)
        Move({1, 0, 0});
}

void Rank_DragModel::Move(eng::Vec3 forward) {
    if (sequence_play.IsActive()) return;
    const int step = forward.x > 0 ? 1 : -1;
    // The size becomes an int before the subtraction, so an empty list gives -1 and both
    // directions stop at the next check. With 3 pages last is 2, and a forward step from index 2
    // stops.
    const int last = static_cast<int>(rankDatas.size()) - 1;
    if ((step > 0 && nowIndex >= last) || (step < 0 && nowIndex <= 0)) return;
    eng::tween::KillTweensOf(GetNode());
    eng::CanvasGroup* group = rankTextCanvasGroup.Get();
    if (!group) {
        // Without the lines' area there is nothing to animate: the page turns at once.
        nowIndex += step;
        SetSingleData(rankDatas[static_cast<std::size_t>(nowIndex)], nowIndex);
        LogTurnedPage();
        return;
    }
    eng::Handle<eng::Node> lines(group->GetNode());
    eng::Handle<eng::CanvasGroup> fade(group);
    eng::Handle<Rank_DragModel> self(this);
    // A forward step with moveDis 8 gives 8: the lines slide to -8, jump to 8 and slide on to 0. A
    // backward step gives -8 and mirrors this.
    const float away = moveDis * static_cast<float>(step);
    sequence_play = eng::tween::NewSequence();
    sequence_play.Insert(0, eng::tween::Fade(fade, 0, kHalfTurnSeconds));
    sequence_play.Insert(0, eng::tween::LocalMoveX(lines, -away, kHalfTurnSeconds));
    // Between the halves: the lines jump to the far side and the new page shows.
    sequence_play.InsertCallback(kHalfTurnSeconds, [self, lines, away, step] {
        if (eng::Node* n = lines.Get()) n->SetLocalPosition({away, n->GetLocalPosition().y, 0});
        if (!self) return;
        self->nowIndex += step;
        self->SetSingleData(self->rankDatas[static_cast<std::size_t>(self->nowIndex)], self->nowIndex);
        self->LogTurnedPage();
    });
    sequence_play.Insert(kHalfTurnSeconds, eng::tween::Fade(fade, 1, kHalfTurnSeconds));
    sequence_play.Insert(kHalfTurnSeconds, eng::tween::LocalMoveX(lines, 0, kHalfTurnSeconds));
}

void Rank_DragModel::SetSingleData(const GameRank::RankData& page, int index) {
    for (std::size_t i = 0; i < rankTextList.size(); ++i) {
        RankText* line = rankTextList[i].Get();
        if (!line) continue;
        // Names and scores come from two separate lists, so a row counts as filled only when both
        // reach it. With 5 rows and 8 lines the last 3 lines get the placeholders; rows beyond the
        // last line are not shown.
        const bool filled = i < page.scores.size() && i < page.data.size();
        if (eng::Text* t = line->text_PlayerName.Get())
            t->SetText(filled ? page.data[i].Username.value_or("") : kEmptyName);
        if (eng::Text* t = line->text_PlayerScore.Get()) t->SetText(filled ? page.scores[i] : kEmptyScore);
    }
    eng::Button* left = btn_Left.Get();
    eng::Button* right = btn_Right.Get();
    // Both arrows are switched on first, so that one hidden on an earlier page comes back before
    // the end checks.
    if (left) left->GetNode()->SetActive(true);
    if (right) right->GetNode()->SetActive(true);
    if (index <= 0) {
        if (left) left->GetNode()->SetActive(false);
    } else if (index == static_cast<int>(rankDatas.size()) - 1) {
        if (right) right->GetNode()->SetActive(false);
    }
    if (PageIndicator* dots = pageIndicator.Get()) dots->SetPage(index);
    if (eng::Text* t = title.Get()) t->SetText(page.name);
}

// nowIndex must point at an existing page; Move calls this right after showing that page.
void Rank_DragModel::LogTurnedPage() const {
    const GameRank::RankData& page = rankDatas[static_cast<std::size_t>(nowIndex)];
    std::string shown;
    for (const std::string& score : page.scores) shown += (shown.empty() ? "" : ",") + score;
    ZelmorDebug::Log("rank page: " + page.name + ": " + (shown.empty() ? "-" : shown));
}

std::vector<Rank_DragModel::ShownRow> Rank_DragModel::ShownRows() const {
    std::vector<ShownRow> out;
    for (const auto& handle : rankTextList)
        if (const RankText* line = handle.Get())
            out.push_back({TextOf(line->text_Medal), TextOf(line->text_PlayerName), TextOf(line->text_PlayerScore)});
    return out;
}
