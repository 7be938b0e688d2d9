#pragma once
#include <string>
#include <vector>

#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/EventHandlers.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"
#include "ranking/RankData.h"
#include "ranking/RankText.h"
#include "ui/PageIndicator.h"

// The paged leaderboard of the game windows: a title, leaderboard lines, arrows, page dots and the player's
// last score. Pages are filled after CleanData with AddData or SetData. The arrows turn a page, and so does
// a horizontal swipe of more than MoveTriggerValue_pixel screen pixels (to the right shows the previous
// page, to the left the next). A turn fades and slides the lines out and back in 0.6 s, the new page showing
// from its midpoint; a request during a turn is dropped, not queued. Every line always shows: a position the
// page has no row for reads "---------" with "0"; the lines' place texts are the template's own.
//
// Parts by name when not set, found at Init: "txt_LastScore", "txt_Title", "btn_Left", "btn_Right",
// the PageIndicator and CanvasGroup on "pageIndicator" and "rankTextCanvasGroup", and every RankText below
// the group in order.
class Rank_DragModel : public eng::Component,
                       public eng::IBeginDragHandler,
                       public eng::IDragHandler,
                       public eng::IEndDragHandler {
    ENG_COMPONENT(Rank_DragModel)
public:
    static constexpr float kHalfTurnSeconds = 0.3f;
    static constexpr const char* kEmptyName = "---------";
    static constexpr const char* kEmptyScore = "0";

    Rank_DragModel() = default;
    Rank_DragModel(const Rank_DragModel& other);

    bool isInit() const { return isInit_; }
    // Binds the arrows (once) and readies the page dots.
    void Init();
    // The last score as a decimal number.
    void SetLastScore(int lastScore);
    // A new empty page list at page 0; what is shown stays as it is.
    void CleanData();
    // Appends a page and shows page 0.
    void AddData(GameRank::RankData rank);
    // The list becomes the pages and page 0 shows; none is an error that changes nothing.
    void SetData(const std::vector<GameRank::RankData>* rankDatas);
    // Turns a page: forward when forward.x is positive, else back; nothing past either end or during a turn.
    // The page a player turned to, for the debug log.
    void LogTurnedPage() const;
    void Move(eng::Vec3 forward);
    // Shows a page as page nowIndex: names and scores, the arrows, the dots and the title.
    void SetSingleData(const GameRank::RankData& _rankData, int nowIndex);

    const std::vector<GameRank::RankData>& RankDatas() const { return rankDatas; }
    int NowIndex() const { return nowIndex; }
    bool Turning() const { return sequence_play.IsActive(); }
    // The texts of every line: place, name and score.
    struct ShownRow {
        std::string rank, name, score;
    };
    std::vector<ShownRow> ShownRows() const;

    float MoveTriggerValue_pixel = 10;
    float TriggerValue_Start = 0, TriggerValue_End = 0;
    eng::Handle<eng::Text> txt_LastScore;
    eng::Handle<eng::RectTransform> rectTransform;
    eng::Handle<eng::Text> title;
    eng::Handle<eng::Button> btn_Left;
    eng::Handle<eng::Button> btn_Right;
    float moveDis = 8;
    eng::Handle<PageIndicator> pageIndicator;
    int rankTextNum = 3;  // kept from the layout; the lines found below the group are what a page fills
    eng::Handle<eng::CanvasGroup> rankTextCanvasGroup;
    std::vector<eng::Handle<RankText>> rankTextList;

    void OnBeginDrag(eng::PointerEventData& e) override;
    void OnDrag(eng::PointerEventData&) override {}
    void OnEndDrag(eng::PointerEventData& e) override;

    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.MoveTriggerValue_pixel, s.txt_LastScore, s.rectTransform, s.title, s.btn_Left, s.btn_Right,
                 s.moveDis, s.pageIndicator, s.rankTextNum, s.rankTextCanvasGroup, s.rankTextList, s.rankDatas,
                 s.nowIndex);
    }

private:
    void FindParts();
    void ShowNowPage();

    std::vector<GameRank::RankData> rankDatas;
    int nowIndex = 0;
    eng::Sequence sequence_play;
    bool isInit_ = false;
};
