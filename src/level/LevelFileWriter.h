#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "level/FruitEditorLevelData.h"

// Writes a level in the one form every level file of the game has: each key of each record written out
// (a default too), enumerations by name, keys in the records' order, two-space indents. Reading the text
// back with LevelFileReader gives an equal record.
class LevelFileWriter {
public:
    static nlohmann::ordered_json ToJson(const FruitEditorLevelData& level);
    // The file's text, ending in a newline.
    static std::string Write(const FruitEditorLevelData& level);
};
