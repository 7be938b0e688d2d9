#pragma once
#include <string>
#include <utility>
#include <vector>

#include "Raster.h"

namespace art {

// One small flag per language name the platform reports ("English", "Japanese" ...), 96x64, for the
// leaderboards' country marks; a language without its own flag shows the English one in the game.
std::vector<std::pair<std::string, Image>> FlagSprites();
// The season rewards' gift boxes by the reward table's icon names ("season_gift_gold" ...), 160 px.
std::vector<std::pair<std::string, Image>> SeasonGiftSprites();

}  // namespace art
