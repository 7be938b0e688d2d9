/*
 * Fills three leaderboard tabs and two neighbour views from boards the caller passes in. Bind
 * looks the parts up once, on the first call of Init, SetLastScore or SetData. Init ties each tab
 * button to its background through ShowOnly, and SetData stores copies of the boards, fills the
 * lists from those copies and picks the server tab when none is selected. Call Init before
 * SetData, so that this click already finds its listener.
 */
#include "ranking/Rank_MainRank.h"

#include <string>

#include "app/ZelmorDebug.h"
#include "ranking/RankCycList.h"
#include "ranking/Rank_ThreeRank.h"
#include "ui/Finder.h"

namespace {

// Also put together in code with only the parts its caller drives; a part left out turns its feature off.
template <class T>
void Find(eng::Handle<T>& handle, eng::Node* root, const char* name) {
    if (!handle) handle = Finder::Named<T>(root, name);
}

// A node is looked up directly and not as a component on one, so it needs this overload. As a
// non-template it wins over the one above for node handles.
void Find(eng::Handle<eng::Node>& handle, eng::Node* root, const char* name) {
    if (!handle) handle = eng::Handle<eng::Node>(Finder::DeepFind(root, name));
}

}  // namespace

void Rank_MainRank::Bind() {
    if (bound_) return;
    // A part missing at this first search is not looked for again. Copies start with the flag
    // false and empty handles, so they search their own tree.
    bound_ = true;
    eng::Node* root = GetNode();
    auto find = [root](auto& handle, const char* name) { Find(handle, root, name); };
    find(radioButtonLoader, "radioButtonLoader");
    find(bg_Personal, "bg_Personal");
    find(btn_GRadioButton_Personal, "btn_GRadioButton_Personal");
    find(txt_LastScore, "txt_LastScore");
    find(txt_NoData, "txt_NoData");
    find(parent_Texts_PersonalCyc, "parent_Texts_PersonalCyc");
    find(bg_Server, "bg_Server");
    find(btn_GRadioButton_Server, "btn_GRadioButton_Server");
    find(parent_Texts_ServerCyc, "parent_Texts_ServerCyc");
    find(bg_PMSpeed, "bg_PMSpeed");
    find(btn_GRadioButton_PMSpeed, "btn_GRadioButton_PMSpeed");
    find(parent_Texts_PMSpeedCyc, "parent_Texts_PMSpeedCyc");
    find(rank_ThreeRank, "rank_ThreeRank");
    find(rank_ThreeRank_PMSpeed, "rank_ThreeRank_PMSpeed");
}

void Rank_MainRank::ShowOnly(const eng::Handle<eng::Node>& shown) {
    // An empty handle matches no background, so it hides all of them.
    for (const eng::Handle<eng::Node>* bg : {&bg_Personal, &bg_Server, &bg_PMSpeed})
        if (eng::Node* n = bg->Get()) n->SetActive(bg->Get() == shown.Get());
}

void Rank_MainRank::Init() {
    Bind();
    eng::Handle<Rank_MainRank> self(this);
    // The background is kept as a member pointer, so the listener reads the handle when the tab is
    // selected, not now.
    const std::pair<GRadioButton*, eng::Handle<eng::Node> Rank_MainRank::*> tabs[] = {
        {btn_GRadioButton_Personal.Get(), &Rank_MainRank::bg_Personal},
        {btn_GRadioButton_Server.Get(), &Rank_MainRank::bg_Server},
        {btn_GRadioButton_PMSpeed.Get(), &Rank_MainRank::bg_PMSpeed}};
    for (auto [button, bg] : tabs) {
        if (!button) continue;
        button->gRadioButtonLoader = radioButtonLoader;
        button->Init();
        button->AddListener_OnSelected(
            [self, bg] {
                if (self) self->ShowOnly(self.Get()->*bg);
            },
            true);
    }
}

void Rank_MainRank::SetLastScore(int lastScore) {
    Bind();
    if (eng::Text* t = txt_LastScore.Get()) t->SetText(std::to_string(lastScore));
}

void Rank_MainRank::SetData(const GameRank::RankData* personal, const GameRank::RankData* server,
                            const GameRank::RankData* speed, RankType_Time neighbourKind,
                            RankType_Time speedNeighbourKind) {
    Bind();
    if (!personal || !server || !speed) ZelmorDebug::LogWarning(kMissingBoard);
    // Returns a pointer to the stored copy, so the lists are not handed the caller's board. A
    // missing board clears the slot, and rows from an earlier call do not linger.
    auto keep = [](std::optional<GameRank::RankData>& slot, const GameRank::RankData* board) {
        if (board)
            slot = *board;
        else
            slot.reset();
        return slot ? &*slot : nullptr;
    };
    const GameRank::RankData* own = keep(rankDatas_Personal, personal);
    if (eng::Text* t = txt_NoData.Get()) t->GetNode()->SetActive(!own || own->data.empty());
    GameRank::ShowBoardInList(parent_Texts_PersonalCyc.Get(), own, false);
    GameRank::ShowBoardInList(parent_Texts_ServerCyc.Get(), keep(rankDatas_Server, server), false);
    GameRank::ShowBoardInList(parent_Texts_PMSpeedCyc.Get(), keep(rankDatas_PMSpeed, speed), true);
    if (Rank_ThreeRank* view = rank_ThreeRank.Get()) view->SetData(neighbourKind);
    if (Rank_ThreeRank* view = rank_ThreeRank_PMSpeed.Get()) view->SetData(speedNeighbourKind);
    // A tab that is already selected stays as it is when new boards arrive.
    if (GRadioButtonLoader* group = radioButtonLoader.Get(); group && !group->last)
        if (GRadioButton* tab = btn_GRadioButton_Server.Get()) tab->Click();
}

void Rank_MainRank::RegainThreeRank() {
    if (Rank_ThreeRank* view = rank_ThreeRank.Get()) view->Regain();
    if (Rank_ThreeRank* view = rank_ThreeRank_PMSpeed.Get()) view->Regain();
}
