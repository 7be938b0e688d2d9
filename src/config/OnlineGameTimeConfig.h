#pragma once
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

// Seconds a duel side's clock gains for a merge that creates `level`.
struct PlumoraMergeAddTime {
    int level = 0;
    int times = 0;
};

// Seconds a duel side's clock gains for a combo of `count`.
struct PlumoraMergeConTime {
    int count = 0;
    int time = 0;
};

// The duel clock, in whole seconds.
struct OnlineGameTimeConfig {
    static constexpr const char* kName = "OnlineGameTimeConfig";

    int initialTime = 0;
    std::vector<PlumoraMergeAddTime> plumoraTimeList;
    std::vector<PlumoraMergeConTime> PMConTimeList;
    int breakpointTime = 0;  // not read by the game
    // Built by Process.
    std::map<int, PlumoraMergeAddTime> plumoraTimeDic;
    std::map<int, PlumoraMergeConTime> PMConTimeDic;

    // Both maps; a repeated key is no error here: the later entry wins.
    void Process();
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PlumoraMergeAddTime, level, times)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PlumoraMergeConTime, count, time)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(OnlineGameTimeConfig, initialTime, plumoraTimeList, PMConTimeList,
                                                breakpointTime)
