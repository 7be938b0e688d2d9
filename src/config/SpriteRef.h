#pragma once
#include <string>

#include <nlohmann/json.hpp>

// A sprite named by designers in a settings asset: its atlas ("Atlas/" + atlas) and its name there.
// {"atlas": "Skin_Plumora_All", "sprite": "skin_1"}; null or absent is no sprite.
struct SpriteRef {
    std::string atlas;
    std::string sprite;

    bool Empty() const { return sprite.empty(); }
    bool operator==(const SpriteRef&) const = default;
};

void to_json(nlohmann::json& j, const SpriteRef& s);
void from_json(const nlohmann::json& j, SpriteRef& s);
