#pragma once
#include <string>

// The rows of the duel result table, in order.
enum class TableTitleOnline { TotalLifeTime = 0, ExtraTime = 1, ProPieces = 2 };

// One row's data: its title and both sides' values.
struct TableLineInfo {
    std::string title;
    int info1 = 0;  // this player
    int info2 = 0;  // the opponent
};
