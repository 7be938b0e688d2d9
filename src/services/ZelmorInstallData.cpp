#include "services/ZelmorInstallData.h"

#include <nlohmann/json.hpp>

std::optional<ZelmorInstallData> ZelmorInstallData::FromJson(std::string_view text) {
    auto root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return std::nullopt;
    ZelmorInstallData data;
    auto read = [&](const char* key, std::string& out) {
        auto it = root.find(key);
        if (it != root.end() && it->is_string()) out = it->get<std::string>();
    };
    read("referrer", data.referrer);
    read("clickTime", data.clickTime);
    read("referrinstallTimeer", data.referrinstallTimeer);
    read("instantLaunch", data.instantLaunch);
    return data;
}
