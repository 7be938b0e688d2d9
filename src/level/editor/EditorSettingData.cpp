/*
 * Turns the editor settings into indented JSON and back. Both directions spell the same three keys
 * by hand, so a renamed key has to change in both.
 */
#include "level/editor/EditorSettingData.h"

#include <nlohmann/json.hpp>

#include "app/JsonHelper.h"

std::string EditorSettingData::ToJson() const {
    nlohmann::ordered_json j;
    j["gridSpacingX"] = gridSpacingX;
    j["gridSpacingY"] = gridSpacingY;
    j["autoAdaptGridToggle"] = autoAdaptGridToggle;
    return JsonHelper::ToIndentedJson(j, 2);
}

std::optional<EditorSettingData> EditorSettingData::FromJson(const std::string& text, std::string& why) {
    try {
        const std::optional<nlohmann::json> tree = JsonHelper::ToObject<nlohmann::json>(text);
        if (!tree) {
            why = "no text";
            return std::nullopt;
        }
        const nlohmann::json& j = *tree;
        EditorSettingData data;
        // Text holding the JSON word null does give a tree, so it succeeds with the defaults,
        // unlike text that gives no tree.
        if (j.is_null()) return data;
        if (!j.is_object()) {
            why = "not a JSON object";
            return std::nullopt;
        }
        if (j.contains("gridSpacingX")) data.gridSpacingX = j.at("gridSpacingX").get<float>();
        if (j.contains("gridSpacingY")) data.gridSpacingY = j.at("gridSpacingY").get<float>();
        if (j.contains("autoAdaptGridToggle")) data.autoAdaptGridToggle = j.at("autoAdaptGridToggle").get<bool>();
        return data;
    } catch (const nlohmann::json::exception& e) {
        // A value of the wrong type, such as a string under gridSpacingX, ends up here, and the
        // partly filled data is dropped.
        why = e.what();
        return std::nullopt;
    }
}
