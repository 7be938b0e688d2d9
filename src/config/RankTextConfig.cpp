/*
 * Reads and writes the rank text style as JSON. Colours are written as arrays of four components,
 * but may be read as arrays or as hexadecimal strings. Both forms end up as float components, and
 * malformed ones throw a JSON error.
 */
#include "config/RankTextConfig.h"

#include <charconv>
#include <string>
#include <string_view>

namespace {

nlohmann::json ColorToJson(const eng::Color& c) { return nlohmann::json::array({c.r, c.g, c.b, c.a}); }

// Reads two digits at `at`, which the caller must keep inside the text; "80" is 128, giving 128 /
// 255, about 0.502.
float HexByte(std::string_view text, std::size_t at) {
    unsigned value = 0;
    auto [end, ec] = std::from_chars(text.data() + at, text.data() + at + 2, value, 16);
    // The end check catches a pair like "8G", where parsing succeeds but stops after one digit.
    if (ec != std::errc() || end != text.data() + at + 2)
        throw nlohmann::json::other_error::create(501, "colour \"" + std::string(text) + "\" is not hexadecimal",
                                                  nullptr);
    return static_cast<float>(value) / 255.0f;
}

eng::Color ColorFromJson(const nlohmann::json& j, const char* key, const eng::Color& fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (it->is_string()) {
        std::string text = it->get<std::string>();
        std::string_view hex(text);
        if (hex.starts_with('#')) hex.remove_prefix(1);
        // Checked before HexByte runs, which tests no lengths itself. "#FF8000" passes with 6
        // digits and becomes 1, 0.502, 0 with alpha 1.
        if (hex.size() != 6 && hex.size() != 8)
            throw nlohmann::json::other_error::create(
                501, std::string(key) + ": colour \"" + text + "\" needs 6 or 8 digits", &j);
        return eng::Color(HexByte(hex, 0), HexByte(hex, 2), HexByte(hex, 4), hex.size() == 8 ? HexByte(hex, 6) : 1.0f);
    }
    // Any value that is neither string nor array, null included, makes get throw; only an absent
    // key gives the fallback.
    auto parts = it->get<std::vector<float>>();
    if (parts.size() != 3 && parts.size() != 4)
        throw nlohmann::json::other_error::create(501, std::string(key) + ": a colour has 3 or 4 components", &j);
    return eng::Color(parts[0], parts[1], parts[2], parts.size() == 4 ? parts[3] : 1.0f);
}

}  // namespace

void to_json(nlohmann::json& j, const RankTextDetial& d) {
    j = nlohmann::json{{"sprite", d.sprite},
                       {"text_MedalColor", ColorToJson(d.text_MedalColor)},
                       {"text_PlayerNameColor", ColorToJson(d.text_PlayerNameColor)},
                       {"text_PlayerScoreColor", ColorToJson(d.text_PlayerScoreColor)}};
}

void from_json(const nlohmann::json& j, RankTextDetial& d) {
    // Missing keys take a fresh object's values, so nothing `d` held before survives the read.
    RankTextDetial defaults;
    d.sprite = j.value("sprite", defaults.sprite);
    d.text_MedalColor = ColorFromJson(j, "text_MedalColor", defaults.text_MedalColor);
    d.text_PlayerNameColor = ColorFromJson(j, "text_PlayerNameColor", defaults.text_PlayerNameColor);
    d.text_PlayerScoreColor = ColorFromJson(j, "text_PlayerScoreColor", defaults.text_PlayerScoreColor);
}
