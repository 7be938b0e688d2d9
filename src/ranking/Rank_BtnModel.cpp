/*
 * Builds one pooled tab button per board and writes the chosen board into the text lines. SetData
 * keeps its own copy of the boards, and each button's listener holds an index into it, which
 * ShowBoard resolves when the button is selected.
 */
#include "ranking/Rank_BtnModel.h"

#include <algorithm>

#include "app/ZelmorDebug.h"
#include "engine/scene/CloneFields.h"
#include "ui/Finder.h"
#include "ui/GRadioButtonLoader.h"

Rank_BtnModel::Rank_BtnModel(const Rank_BtnModel& other) : eng::Component(other) { eng::CopyFields(*this, other); }

void Rank_BtnModel::RemapReferences(const eng::CloneMap& map) {
    eng::Component::RemapReferences(map);
    eng::RemapFields(*this, map);
}

void Rank_BtnModel::Init() {
    gObjPool_GRadioButtonPool =
        std::make_shared<GObjPool_WithPopList<GRadioButton>>(trans_btnParent.Get(), template_Btn_GRadioButton.Get(), 0);
}

void Rank_BtnModel::SetData(const std::vector<GameRank::RankData>* boards) {
    if (!boards) {
        ZelmorDebug::LogError(kNoBoards);
        return;
    }
    if (!gObjPool_GRadioButtonPool) Init();
    rankDatas = *boards;
    // Buttons of the previous boards go back to the pool before new ones are taken, so repeated
    // calls can reuse them.
    gObjPool_GRadioButtonPool->RecycleOutlist();
    GRadioButton* first = nullptr;
    // The listeners hold a handle, not a raw pointer, since a button may outlive this component.
    eng::Handle<Rank_BtnModel> self(this);
    for (std::size_t i = 0; i < rankDatas.size(); ++i) {
        GRadioButton* button = gObjPool_GRadioButtonPool->GetObj();
        if (!button) break;
        Finder::Bind<eng::Text>(button->GetNode(), "Text")->SetText(rankDatas[i].name);
        button->Init();
        button->AddListener_OnSelected(
            [self, i] {
                if (self) self->ShowBoard(i);
            },
            true);
        if (!first) first = button;
    }
    if (first) {
        if (GRadioButtonLoader* group = first->gRadioButtonLoader.Get()) group->Refresh();
        // Comes last, when every listener is in place, so that board 0 gets shown.
        first->Click();
    }
}

void Rank_BtnModel::ShowBoard(std::size_t index) {
    if (index >= rankDatas.size()) return;
    const GameRank::RankData& board = rankDatas[index];
    // The shortest of the three sets the count: 10 lines, 8 entries and 7 scores write 7 lines.
    const std::size_t n = std::min({texts.size(), board.data.size(), board.scores.size()});
    for (std::size_t i = 0; i < n; ++i)
        if (eng::Text* t = texts[i].Get()) t->SetText(board.data[i].Username.value_or("") + ":" + board.scores[i]);
}
