#pragma once
#include "engine/core/Handle.h"
#include "ranking/RankData.h"
#include "ui/GUICyclicList_V.h"

namespace GameRank {

// Shows a board in a recycled list of RankText_Cyc lines (place, name, score text, place colours); with
// `speed` the scores are second counts shown as time texts. The board is read at every cell change, so it
// must outlive the list's cells (the owning widget keeps it). None shows an empty list.
void ShowBoardInList(General::GUICyclicList_V* list, const RankData* board, bool speed);

}  // namespace GameRank
