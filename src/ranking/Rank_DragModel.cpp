#include "ranking/Rank_DragModel.h"

#include <string>
#include <utility>

#include "engine/scene/Node.h"
#include "ui/Finder.h"

Rank_DragModel::Rank_DragModel(const Rank_DragModel& other)
    : eng::Component(other),
      txt_LastScore(other.txt_LastScore),
      title(other.title),
      rankDatas(other.rankDatas),
      nowIndex(other.nowIndex) {}

void Rank_DragModel::RemapReferences(const eng::CloneMap& map) {
    eng::Component::RemapReferences(map);
    txt_LastScore = map.Remap(txt_LastScore);
    title = map.Remap(title);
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
    if (!txt_LastScore)
        if (eng::Node* n = Finder::DeepFind(GetNode(), "txt_LastScore")) txt_LastScore = eng::Handle<eng::Text>(n->GetComponent<eng::Text>());
    if (eng::Text* t = txt_LastScore.Get()) t->SetText(std::to_string(lastScore));
}

void Rank_DragModel::ShowPage(int index) {
    if (index < 0 || index >= static_cast<int>(rankDatas.size())) return;
    if (eng::Text* t = title.Get()) t->SetText(rankDatas[static_cast<std::size_t>(index)].title);
}
