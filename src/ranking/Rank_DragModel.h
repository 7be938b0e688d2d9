#pragma once
#include <vector>

#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "ranking/RankData.h"

// The paged leaderboard of the game windows: its pages, the shown page's title and the player's last
// score. Pages are filled after CleanData with AddData; page turning comes with the leaderboard lines.
class Rank_DragModel : public eng::Component {
    ENG_COMPONENT(Rank_DragModel)
public:
    Rank_DragModel() = default;
    Rank_DragModel(const Rank_DragModel& other);

    // A new empty page list at page 0; what is shown stays as it is.
    void CleanData();
    // Appends a page and shows page 0.
    void AddData(GameRank::RankData rank);
    // The last score as a decimal number.
    void SetLastScore(int lastScore);

    const std::vector<GameRank::RankData>& RankDatas() const { return rankDatas; }
    int NowIndex() const { return nowIndex; }

    eng::Handle<eng::Text> txt_LastScore;  // the child "txt_LastScore" when not set
    eng::Handle<eng::Text> title;  // optional

    void RemapReferences(const eng::CloneMap& map) override;

private:
    void ShowPage(int index);

    std::vector<GameRank::RankData> rankDatas;
    int nowIndex = 0;
};
