#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "level/FruitEditorLevelData.h"

// Reads the JSON text of a level file into its records. Each record starts from its defaults and every key
// present replaces the whole field (a list, map or sub-record is never merged with the default one); absent
// keys keep the default and keys that name no field are ignored. Enumerations are numbers or names, also as
// the texts of DropMethod map keys ("Normal" or "0"); vectors are objects of float "x", "y" (and "z").
class LevelFileReader {
public:
    // The level, or none with `error` telling why: text that is not JSON, or JSON that does not fit the
    // records (a wrong type, an unknown enumeration value). A document that is JSON null gives none with an
    // empty error.
    static std::optional<FruitEditorLevelData> Read(std::string_view text, std::string& error);
};
