/*
 * Connects a board to a recycled list by giving the list one fill function that turns a row index
 * into a line.
 */
#include "ranking/RankCycList.h"

#include <string>

#include "ranking/RankText_Cyc.h"
#include "ranking/Rank_ThreeRank.h"

namespace GameRank {

void ShowBoardInList(General::GUICyclicList_V* list, const RankData* board, bool speed) {
    if (!list) return;
    // The shorter list sets the count: 5 rows with 4 scores show 4 lines.
    const int count = board ? static_cast<int>(std::min(board->data.size(), board->scores.size())) : 0;
    auto fill = [board, speed, count](ICyclicItem* item, int index) {
        auto* line = dynamic_cast<RankText_Cyc*>(item);
        if (!line || !board || index < 0 || index >= count) return;
        const auto at = static_cast<std::size_t>(index);
        const std::string& score = board->scores[at];
        const UserCommonRankData& row = board->data[at];
        line->SetData(std::to_string(index + 1), row.Username.value_or(""),
                      speed ? Rank_ThreeRank::SpeedText(score) : score, index + 1,
                      row.PhotoID ? &*row.PhotoID : nullptr);
    };
    // The fill function is replaced on every call, since the old one still points at the previous
    // board.
    list->onExchange = fill;
    if (!list->isLoad)
        list->InstantiateItem(fill, fill, count);
    else
        list->Refresh(count);
}

}  // namespace GameRank
