#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class AssetPack;

// What the pack builder writes into the manifest pack: every pack with the full list of packs it
// depends on (direct and indirect). Stored as the pack's entry "AssetPackManifest" (a .json file):
//   {"packs": [{"name": "ui", "dependencies": ["common"]}, {"name": "common", "dependencies": []}]}
class AssetPackManifest {
public:
    static constexpr const char* kEntryName = "AssetPackManifest";

    // None when the pack has no readable manifest entry.
    static std::shared_ptr<AssetPackManifest> FromPack(AssetPack& pack);
    // None when the text is not a manifest.
    static std::shared_ptr<AssetPackManifest> Parse(std::string_view json);

    const std::vector<std::string>& GetAllAssetBundles() const { return names_; }
    // Empty for a pack it does not list.
    std::vector<std::string> GetAllDependencies(std::string_view name) const;
    bool Has(std::string_view name) const;

private:
    std::vector<std::string> names_;
    std::vector<std::vector<std::string>> dependencies_;
};
