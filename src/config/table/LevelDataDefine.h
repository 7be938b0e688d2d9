#pragma once
#include <string>

namespace table {

// One checkpoint level of the packed table file (field index in brackets).
struct LevelDataDefine {
    int List = 0;                   // [0] the checkpoint level; rows are looked up by it
    int ID = 0;                     // [1]
    std::string Success_condition;  // [2]
    int Level_map = 0;              // [3]
    int Level_step = 0;             // [4] step count shown by the classic and duel windows

    bool operator==(const LevelDataDefine&) const = default;
};

}  // namespace table
