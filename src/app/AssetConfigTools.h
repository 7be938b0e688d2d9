#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "app/AssetConfig.h"

// Reads the pack list.
class AssetConfigTools {
public:
    // The list from the text resource ResourceDefine::Path_ConfigFile_InResources; none when it is missing.
    static std::optional<std::vector<AssetConfig>> LoadAssetPackConfig();
    // Lines "path|bundle", trimmed, blank lines skipped, empty pieces dropped, later pieces ignored.
    // None for an empty text. A line with fewer than two pieces is skipped.
    static std::optional<std::vector<AssetConfig>> ParseConfig(std::string_view text);
};
