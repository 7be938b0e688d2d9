#pragma once
#include <string>
#include <vector>

#include "engine/canvas/Button.h"
#include "engine/canvas/EventHandlers.h"
#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "ranking/RankData.h"

// The paged leaderboard of the game windows: its pages, the shown page (title, rows, page indicator) and the
// player's last score. Pages are filled after CleanData with AddData; the page buttons turn them and stop
// at the first and last page, whose outward arrow hides. A horizontal swipe of more than MoveTriggerValue_pixel screen pixels turns too: to the right shows
// the previous page, to the left the next. One turn at a time: a request within kTurnSeconds of game time
// after the last turn is dropped, not queued. A page shows its first rows in the row slots; a page without
// rows shows the empty-board text.
//
// Children found by name at Init: "btn_Left", "btn_Right", "txt_Page", "txt_Title", "txt_Empty" and the row
// slots "row_0", "row_1", ... each with "txt_Rank", "txt_Name" and "txt_Score".
class Rank_DragModel : public eng::Component,
                       public eng::IBeginDragHandler,
                       public eng::IDragHandler,
                       public eng::IEndDragHandler {
    ENG_COMPONENT(Rank_DragModel)
public:
    static constexpr float kTurnSeconds = 0.6f;

    Rank_DragModel() = default;
    Rank_DragModel(const Rank_DragModel& other);

    // Finds the parts and binds the page buttons (once).
    void Init();
    // A new empty page list at page 0; what is shown stays as it is.
    void CleanData();
    // Appends a page and shows page 0.
    void AddData(GameRank::RankData rank);
    // The last score as a decimal number.
    void SetLastScore(int lastScore);
    // Turns one page forward or back; nothing past the first or last page.
    void NextPage();
    void PreviousPage();

    const std::vector<GameRank::RankData>& RankDatas() const { return rankDatas; }
    int NowIndex() const { return nowIndex; }
    // The texts of the shown row slots: rank, name and score of each filled slot.
    struct ShownRow {
        std::string rank, name, score;
    };
    std::vector<ShownRow> ShownRows() const;
    bool ShowsEmpty() const;

    eng::Handle<eng::Text> txt_LastScore;  // the child "txt_LastScore" when not set
    eng::Handle<eng::Text> title;          // the child "txt_Title" when not set
    eng::Handle<eng::Text> txt_Page;
    eng::Handle<eng::Text> txt_Empty;
    eng::Handle<eng::Button> btn_Left;
    eng::Handle<eng::Button> btn_Right;
    float MoveTriggerValue_pixel = 10;
    float TriggerValue_Start = 0, TriggerValue_End = 0;

    void OnBeginDrag(eng::PointerEventData& e) override;
    void OnDrag(eng::PointerEventData&) override {}
    void OnEndDrag(eng::PointerEventData& e) override;

    void RemapReferences(const eng::CloneMap& map) override;

private:
    struct RowView {
        eng::Handle<eng::Node> root;
        eng::Handle<eng::Text> rank, name, score;
    };
    void ShowPage(int index);
    // False while the last turn is still playing.
    bool TakeTurn();

    std::vector<GameRank::RankData> rankDatas;
    std::vector<RowView> rows_;
    int nowIndex = 0;
    bool inited_ = false;
    float lastTurn_ = -1e9f;
};
