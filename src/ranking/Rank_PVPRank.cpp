/*
 * Copies one board into the component and shows that copy in a recycled list, which is looked up
 * by name on first use.
 */
#include "ranking/Rank_PVPRank.h"

#include "app/ZelmorDebug.h"
#include "ranking/RankCycList.h"
#include "ranking/Rank_MainRank.h"
#include "ui/Finder.h"

void Rank_PVPRank::SetData(const GameRank::RankData* board) {
    if (!parent_Texts_PVPRankCyc)
        parent_Texts_PVPRankCyc = Finder::Bind<General::GUICyclicList_V>(GetNode(), "parent_Texts_PVPRankCyc");
    if (board)
        rankDatas_PVPRank = *board;
    else {
        ZelmorDebug::LogWarning(Rank_MainRank::kMissingBoard);
        rankDatas_PVPRank.reset();
    }
    // A missing board reaches the list as null.
    GameRank::ShowBoardInList(parent_Texts_PVPRankCyc.Get(), rankDatas_PVPRank ? &*rankDatas_PVPRank : nullptr, false);
}
