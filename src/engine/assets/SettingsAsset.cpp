/*
 * Checks that a settings file is JSON of the wanted class before its fields are read, and logs the
 * files that fail.
 */
#include "engine/assets/SettingsAsset.h"

#include "engine/core/Log.h"

namespace eng {

std::optional<nlohmann::json> SettingsAssetBase::ReadTagged(const AssetFile& file, std::string_view className) {
    auto text = file.ReadBytes();
    if (!text) return std::nullopt;
    // The false turns parse exceptions off; broken text comes back as a discarded value instead.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        Log::Warning("SettingsAsset: \"" + file.path + "\" is not valid JSON");
        return std::nullopt;
    }
    auto tag = j.is_object() ? j.find(kTypeKey) : j.end();
    if (!j.is_object() || tag == j.end() || !tag->is_string() || tag->get<std::string>() != className) {
        // Only a debug line, as a JSON file of another class is not broken.
        Log::Debug("SettingsAsset: \"" + file.path + "\" is not a " + std::string(className));
        return std::nullopt;
    }
    return j;
}

namespace detail {
void LogSettingsMismatch(const AssetFile& file, std::string_view className, const char* what) {
    Log::Warning("SettingsAsset: \"" + file.path + "\" does not fit " + std::string(className) + ": " + what);
}
}  // namespace detail

}  // namespace eng
