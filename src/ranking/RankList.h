#pragma once
#include <vector>

#include "engine/canvas/Text.h"
#include "engine/core/Handle.h"

namespace GameRank {

// A holder of leaderboard text views, kept for layouts that carry one.
class RankList {
public:
    std::vector<eng::Handle<eng::Text>> rankTexts;
};

}  // namespace GameRank
