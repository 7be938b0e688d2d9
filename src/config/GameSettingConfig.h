#pragma once
#include <nlohmann/json.hpp>

// Gameplay tuning of the classic and duel boxes.
struct GameSettingConfig {
    static constexpr const char* kName = "GameSettingConfig";

    float gravityScale = 0.98f;  // a released piece's gravity scale
    float dropColdTime = 0.4f;   // seconds between two drops
    int AIMatchTimeMin = 15;     // random-match wait before a computer opponent, from (seconds)
    int AIMatchTimeMax = 30;     // ... up to this, excluded
    float comboresetTime = 5;    // seconds a merge chain stays open and a combo runs
    int latestComboCount = 3;    // chained merges from which a combo is reported
    int maxCarryEmojiCount = 9;  // not read by the game
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GameSettingConfig, gravityScale, dropColdTime, AIMatchTimeMin,
                                                AIMatchTimeMax, comboresetTime, latestComboCount, maxCarryEmojiCount)
