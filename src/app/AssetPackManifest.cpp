/*
 * Turns the manifest entry's JSON text into two parallel lists, pack names and their dependency
 * lists, and answers lookups from them. FromPack fetches the text and hands it to Parse, which
 * gives either a complete manifest or null: one malformed entry rejects the whole text. Lookups
 * scan the names in order, so a name listed twice answers with its first entry.
 */
#include "app/AssetPackManifest.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/AssetPack.h"
#include "app/JsonHelper.h"
#include "engine/assets/TextAsset.h"

std::shared_ptr<AssetPackManifest> AssetPackManifest::FromPack(AssetPack& pack) {
    auto text = pack.LoadAsset<eng::TextAsset>(kEntryName);
    return text ? Parse(text->Text()) : nullptr;
}

std::shared_ptr<AssetPackManifest> AssetPackManifest::Parse(std::string_view json) {
    // When no tree comes back, a JSON null stands in and fails the is_object test.
    nlohmann::json root = JsonHelper::ToTree<nlohmann::json>(json).value_or(nullptr);
    if (!root.is_object() || !root.contains("packs") || !root["packs"].is_array()) return nullptr;
    auto manifest = std::make_shared<AssetPackManifest>();
    for (const auto& entry : root["packs"]) {
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) return nullptr;
        std::vector<std::string> deps;
        if (entry.contains("dependencies")) {
            if (!entry["dependencies"].is_array()) return nullptr;
            for (const auto& d : entry["dependencies"]) {
                if (!d.is_string()) return nullptr;
                deps.push_back(d.get<std::string>());
            }
        }
        // Both lists must grow together, because GetAllDependencies uses the index of a name to
        // pick its dependencies.
        manifest->names_.push_back(entry["name"].get<std::string>());
        manifest->dependencies_.push_back(std::move(deps));
    }
    return manifest;
}

std::vector<std::string> AssetPackManifest::GetAllDependencies(std::string_view name) const {
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return dependencies_[i];
    return {};
}

bool AssetPackManifest::Has(std::string_view name) const {
    return std::find(names_.begin(), names_.end(), name) != names_.end();
}
