#pragma once
#include <nlohmann/json.hpp>

// The gold shop's rewarded-advertisement offer.
struct GameBaseConfig {
    static constexpr const char* kName = "GameBaseConfig";

    int gold_TodayADGold_RemainingTime = 5;  // claims a day; the daily reset refills to this
    int gold_ADGetGold_Today = 2;            // gold per claim
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GameBaseConfig, gold_TodayADGold_RemainingTime, gold_ADGetGold_Today)
