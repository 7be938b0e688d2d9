#pragma once
#include <vector>

#include <nlohmann/json.hpp>

#include "config/SpriteRef.h"
#include "engine/core/Math.h"

// The look of one leaderboard place.
struct RankTextDetial {
    SpriteRef sprite;
    eng::Color text_MedalColor;
    eng::Color text_PlayerNameColor;
    eng::Color text_PlayerScoreColor;
};

// Leaderboard row styles; loaded with the others, read by nothing yet.
struct RankTextConfig {
    static constexpr const char* kName = "RankTextConfig";

    std::vector<RankTextDetial> rankTextDetials;
};

// Colours are "#RRGGBB" / "#RRGGBBAA" or [r, g, b] / [r, g, b, a] with components from 0 to 1.
void to_json(nlohmann::json& j, const RankTextDetial& d);
void from_json(const nlohmann::json& j, RankTextDetial& d);
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RankTextConfig, rankTextDetials)
