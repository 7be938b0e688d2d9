#pragma once
#include <optional>

#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "ranking/RankData.h"
#include "ranking/RankType_Time.h"
#include "ui/GRadioButton.h"
#include "ui/GRadioButtonLoader.h"
#include "ui/GUICyclicList_V.h"

class Rank_ThreeRank;

// A leaderboard view with three tabs (personal, server and speed boards), each a recycled list over its
// own background, and two neighbour views. Kept for layouts that carry it; no window fills one today.
// Parts by name when not set: "radioButtonLoader", "bg_Personal", "btn_GRadioButton_Personal",
// "txt_LastScore", "txt_NoData", "parent_Texts_PersonalCyc", the same for "Server" and "PMSpeed",
// "rank_ThreeRank" and "rank_ThreeRank_PMSpeed".
class Rank_MainRank : public eng::Component {
    ENG_COMPONENT(Rank_MainRank)
public:
    static constexpr const char* kMissingBoard = "有参数为空，请检查网络";

    Rank_MainRank() = default;
    Rank_MainRank(const Rank_MainRank& other) : eng::Component(other) {}

    eng::Handle<GRadioButtonLoader> radioButtonLoader;
    eng::Handle<eng::Node> bg_Personal;
    eng::Handle<GRadioButton> btn_GRadioButton_Personal;
    eng::Handle<eng::Text> txt_LastScore;
    eng::Handle<eng::Text> txt_NoData;
    eng::Handle<General::GUICyclicList_V> parent_Texts_PersonalCyc;
    eng::Handle<eng::Node> bg_Server;
    eng::Handle<GRadioButton> btn_GRadioButton_Server;
    eng::Handle<General::GUICyclicList_V> parent_Texts_ServerCyc;
    eng::Handle<eng::Node> bg_PMSpeed;
    eng::Handle<GRadioButton> btn_GRadioButton_PMSpeed;
    eng::Handle<General::GUICyclicList_V> parent_Texts_PMSpeedCyc;
    eng::Handle<Rank_ThreeRank> rank_ThreeRank;
    eng::Handle<Rank_ThreeRank> rank_ThreeRank_PMSpeed;
    std::optional<GameRank::RankData> rankDatas_Personal, rankDatas_Server, rankDatas_PMSpeed;

    // Each tab button shows its own background and hides the other two.
    void Init();
    void SetLastScore(int lastScore);
    // Fills the three lists and the two neighbour views; a missing board is warned about and shows empty.
    // Selects the server tab when no tab is selected yet.
    void SetData(const GameRank::RankData* personal, const GameRank::RankData* server, const GameRank::RankData* speed,
                 RankType_Time neighbourKind, RankType_Time speedNeighbourKind);
    void RegainThreeRank();

private:
    void Bind();
    void ShowOnly(const eng::Handle<eng::Node>& bg);
    bool bound_ = false;
};
