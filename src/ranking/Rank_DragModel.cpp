#include "ranking/Rank_DragModel.h"

#include <string>
#include <utility>

#include "engine/canvas/PointerEventData.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "ui/Finder.h"

namespace {

template <class T>
eng::Handle<T> Child(eng::Node* root, const std::string& name) {
    eng::Node* n = root ? Finder::DeepFind(root, name) : nullptr;
    return eng::Handle<T>(n ? n->GetComponent<T>() : nullptr);
}

}  // namespace

Rank_DragModel::Rank_DragModel(const Rank_DragModel& other)
    : eng::Component(other),
      txt_LastScore(other.txt_LastScore),
      title(other.title),
      txt_Page(other.txt_Page),
      txt_Empty(other.txt_Empty),
      btn_Left(other.btn_Left),
      btn_Right(other.btn_Right),
      MoveTriggerValue_pixel(other.MoveTriggerValue_pixel),
      rankDatas(other.rankDatas),
      nowIndex(other.nowIndex) {}

void Rank_DragModel::RemapReferences(const eng::CloneMap& map) {
    eng::Component::RemapReferences(map);
    txt_LastScore = map.Remap(txt_LastScore);
    title = map.Remap(title);
    txt_Page = map.Remap(txt_Page);
    txt_Empty = map.Remap(txt_Empty);
    btn_Left = map.Remap(btn_Left);
    btn_Right = map.Remap(btn_Right);
}

void Rank_DragModel::Init() {
    if (inited_) return;
    inited_ = true;
    eng::Node* root = GetNode();
    if (!title) title = Child<eng::Text>(root, "txt_Title");
    if (!txt_Page) txt_Page = Child<eng::Text>(root, "txt_Page");
    if (!txt_Empty) txt_Empty = Child<eng::Text>(root, "txt_Empty");
    if (!btn_Left) btn_Left = Child<eng::Button>(root, "btn_Left");
    if (!btn_Right) btn_Right = Child<eng::Button>(root, "btn_Right");
    rows_.clear();
    for (int i = 0;; ++i) {
        eng::Node* row = Finder::DeepFind(root, "row_" + std::to_string(i));
        if (!row) break;
        rows_.push_back(RowView{eng::Handle<eng::Node>(row), Child<eng::Text>(row, "txt_Rank"), Child<eng::Text>(row, "txt_Name"),
                                Child<eng::Text>(row, "txt_Score")});
    }
    eng::Handle<Rank_DragModel> self(this);
    if (eng::Button* b = btn_Left.Get()) b->onClick.AddListener([self] { if (self) self->PreviousPage(); });
    if (eng::Button* b = btn_Right.Get()) b->onClick.AddListener([self] { if (self) self->NextPage(); });
    ShowPage(nowIndex);
}

void Rank_DragModel::CleanData() {
    rankDatas.clear();
    nowIndex = 0;
}

void Rank_DragModel::AddData(GameRank::RankData rank) {
    rankDatas.push_back(std::move(rank));
    nowIndex = 0;
    ShowPage(0);
}

void Rank_DragModel::SetLastScore(int lastScore) {
    if (!txt_LastScore) txt_LastScore = Child<eng::Text>(GetNode(), "txt_LastScore");
    if (eng::Text* t = txt_LastScore.Get()) t->SetText(std::to_string(lastScore));
}

bool Rank_DragModel::TakeTurn() {
    const float now = eng::Time::time();
    if (now - lastTurn_ < kTurnSeconds) return false;
    lastTurn_ = now;
    return true;
}

void Rank_DragModel::OnBeginDrag(eng::PointerEventData& e) { TriggerValue_Start = e.position.x; }

void Rank_DragModel::OnEndDrag(eng::PointerEventData& e) {
    TriggerValue_End = e.position.x;
    const float delta = TriggerValue_End - TriggerValue_Start;
    if (delta > MoveTriggerValue_pixel) PreviousPage();
    else if (-delta > MoveTriggerValue_pixel) NextPage();
}

void Rank_DragModel::NextPage() {
    if (nowIndex + 1 >= static_cast<int>(rankDatas.size()) || !TakeTurn()) return;
    ShowPage(nowIndex + 1);
}

void Rank_DragModel::PreviousPage() {
    if (nowIndex <= 0 || rankDatas.empty() || !TakeTurn()) return;
    ShowPage(nowIndex - 1);
}

void Rank_DragModel::ShowPage(int index) {
    if (index < 0 || index >= static_cast<int>(rankDatas.size())) return;
    nowIndex = index;
    const GameRank::RankData& page = rankDatas[static_cast<std::size_t>(index)];
    if (eng::Text* t = title.Get()) t->SetText(page.title);
    if (eng::Text* t = txt_Page.Get()) t->SetText(std::to_string(index + 1) + "/" + std::to_string(rankDatas.size()));
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        RowView& view = rows_[i];
        const bool filled = i < page.rows.size();
        if (eng::Node* n = view.root.Get()) n->SetActive(filled);
        if (!filled) continue;
        const ServerRankRow& row = page.rows[i];
        if (eng::Text* t = view.rank.Get()) t->SetText(std::to_string(i + 1));
        if (eng::Text* t = view.name.Get()) t->SetText(row.Username);
        if (eng::Text* t = view.score.Get()) t->SetText(i < page.scoreTexts.size() ? page.scoreTexts[i] : row.Score);
    }
    if (eng::Text* t = txt_Empty.Get()) t->GetNode()->SetActive(page.rows.empty());
    // The arrow that leads off the pages hides: the left one on the first page, else the right one on the last.
    eng::Button* left = btn_Left.Get();
    eng::Button* right = btn_Right.Get();
    if (left) left->GetNode()->SetActive(true);
    if (right) right->GetNode()->SetActive(true);
    if (index <= 0) {
        if (left) left->GetNode()->SetActive(false);
    } else if (index == static_cast<int>(rankDatas.size()) - 1) {
        if (right) right->GetNode()->SetActive(false);
    }
}

std::vector<Rank_DragModel::ShownRow> Rank_DragModel::ShownRows() const {
    std::vector<ShownRow> out;
    for (const RowView& view : rows_) {
        const eng::Node* n = view.root.Get();
        if (!n || !n->ActiveSelf()) continue;
        out.push_back({view.rank ? view.rank->GetText() : "", view.name ? view.name->GetText() : "",
                       view.score ? view.score->GetText() : ""});
    }
    return out;
}

bool Rank_DragModel::ShowsEmpty() const {
    const eng::Text* t = txt_Empty.Get();
    return t && t->GetNode()->ActiveSelf();
}
