#pragma once
#include <optional>
#include <string>

// The level editor's own settings, kept as a JSON object keyed by the field names.
struct EditorSettingData {
    float gridSpacingX = 160;
    float gridSpacingY = 76;
    bool autoAdaptGridToggle = true;

    bool operator==(const EditorSettingData&) const = default;

    std::string ToJson() const;
    // A present key replaces its field, absent keys keep the defaults, unknown keys are ignored; none (with
    // `why`) when the text is not a JSON object or a field has the wrong type. JSON null gives a default.
    static std::optional<EditorSettingData> FromJson(const std::string& text, std::string& why);
};

enum class EditorLogType { Normal = 0, Warning = 1, Error = 2, Custom = 3 };
