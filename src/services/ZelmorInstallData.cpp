/*
 * Reads the plug-in's JSON answer member by member, so one that is missing or not a string keeps
 * its empty default and does not fail the whole text.
 */
#include "services/ZelmorInstallData.h"

#include <nlohmann/json.hpp>

#include "app/JsonHelper.h"

std::optional<ZelmorInstallData> ZelmorInstallData::FromJson(std::string_view text) {
    std::optional<nlohmann::json> tree = JsonHelper::ToTree<nlohmann::json>(text);
    if (!tree || !tree->is_object()) return std::nullopt;
    const nlohmann::json& root = *tree;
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
