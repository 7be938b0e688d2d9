#pragma once
#include <map>

#include "level/FruitEditorLevelData.h"

// The game's levels, by number, as their designer wrote them.
std::map<int, FruitEditorLevelData> GameLevelSet();
