#pragma once
#include <string>

// One line of the pack list: a resource path (as a rule with its extension) and the pack holding it.
struct AssetConfig {
    std::string pathInResources;
    std::string bundleName;
};
