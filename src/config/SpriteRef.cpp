/*
 * Converts sprite references to and from JSON; two empty names become null, and reading null or
 * missing fields leaves them empty.
 */
#include "config/SpriteRef.h"

void to_json(nlohmann::json& j, const SpriteRef& s) {
    if (s.atlas.empty() && s.sprite.empty()) {
        j = nullptr;
        return;
    }
    j = nlohmann::json{{"atlas", s.atlas}, {"sprite", s.sprite}};
}

void from_json(const nlohmann::json& j, SpriteRef& s) {
    s = SpriteRef{};
    if (j.is_null()) return;
    s.atlas = j.value("atlas", std::string());
    s.sprite = j.value("sprite", std::string());
}
