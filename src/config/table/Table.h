#pragma once
#include <string_view>
#include <vector>

#include "config/table/LevelDataDefine.h"
#include "config/table/languageDefine.h"

namespace table {

// The packed table set: language texts and level rows, each in file order.
struct Table {
    std::vector<languageDefine> language;
    std::vector<LevelDataDefine> LevelData;

    // The build id of this table layout; the file's header must carry it.
    static constexpr std::string_view GetBuildID() { return "d41d8cd98f00b204e9800998ecf8427e"; }

    // The first level row in file order whose List equals the level, or null.
    const LevelDataDefine* FindLevel(int level) const;

    bool operator==(const Table&) const = default;
};

}  // namespace table
