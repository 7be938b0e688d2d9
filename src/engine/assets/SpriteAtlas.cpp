/*
 * Builds a sprite atlas from a JSON file: one image cut into named rectangles. The loader checks
 * the file, loads the image through the registry, then reads the entries one by one and adds each
 * good sprite to the atlas. The image must come first, because every rectangle is checked against
 * its size and every sprite shares it. Trouble with the file or image gives null, while a bad
 * entry costs only itself. Lookup by name goes through a map of indices into the sprite list.
 */
#include "engine/assets/SpriteAtlas.h"

#include <array>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/core/Log.h"

namespace eng {

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : sprites_[it->second];
}

bool SpriteAtlas::AddSprite(std::shared_ptr<Sprite> sprite) {
    if (!sprite || byName_.count(sprite->name)) return false;
    // Taken before the push, the size is the index the sprite is about to get: 0 for the first, 1
    // for the second.
    byName_.emplace(sprite->name, sprites_.size());
    sprites_.push_back(std::move(sprite));
    return true;
}

namespace {

using Json = nlohmann::json;

// A missing key counts as success and leaves the caller's defaults in `out`. On false some
// elements may already be overwritten, so the caller must discard them.
bool ReadFloats(const Json& j, const char* key, float* out, std::size_t n) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_array() || it->size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (!(*it)[i].is_number()) return false;
        out[i] = (*it)[i].get<float>();
    }
    return true;
}

// One "sprites" entry; null (with the reason) when it cannot be used.
std::shared_ptr<Sprite> ReadSprite(const Json& j, const std::shared_ptr<Texture>& tex, float atlasPpu,
                                   std::string* why) {
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
        *why = "an entry has no name";
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = j["name"].get<std::string>();
    for (const char* k : {"x", "y", "w", "h"}) {
        if (!j.contains(k) || !j[k].is_number()) {
            *why = "\"" + sprite->name + "\" lacks a number \"" + k + "\"";
            return nullptr;
        }
    }
    Rect r{j["x"].get<float>(), j["y"].get<float>(), j["w"].get<float>(), j["h"].get<float>()};
    // Touching the edge is allowed: in an image 64 wide, x 48 with w 16 ends at 64 and passes, w
    // 17 ends at 65 and does not.
    if (r.width <= 0 || r.height <= 0 || r.x < 0 || r.y < 0 || r.x + r.width > static_cast<float>(tex->width) ||
        r.y + r.height > static_cast<float>(tex->height)) {
        *why = "\"" + sprite->name + "\" lies outside the image";
        return nullptr;
    }
    sprite->rect = r;
    sprite->texture = tex;
    float pivot[2] = {0.5f, 0.5f};
    if (!ReadFloats(j, "pivot", pivot, 2) || !ReadFloats(j, "border", sprite->border, 4)) {
        *why = "\"" + sprite->name + "\" has a malformed pivot or border";
        return nullptr;
    }
    sprite->pivot = {pivot[0], pivot[1]};
    sprite->pixelsPerUnit = atlasPpu;
    // An entry's own positive number wins over the atlas's; zero, a negative or another type is
    // passed over without a warning.
    if (auto p = j.find("pixelsPerUnit"); p != j.end() && p->is_number() && p->get<float>() > 0)
        sprite->pixelsPerUnit = p->get<float>();
    return sprite;
}

std::shared_ptr<void> LoadAtlas(AssetRegistry& registry, const AssetFile& file) {
    auto text = file.ReadBytes();
    if (!text) return nullptr;
    Json j = Json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        Log::Warning("SpriteAtlas: \"" + file.path + "\" is not valid JSON");
        return nullptr;
    }
    if (!j.is_object() || !j.contains("sprites") || !j["sprites"].is_array()) return nullptr;
    // A file without "$type" is still accepted; only a different tag turns it away.
    if (auto t = j.find("$type"); t != j.end() && !(t->is_string() && t->get<std::string>() == "SpriteAtlas"))
        return nullptr;

    std::string folder;
    // The image path is relative to the atlas's folder: "UI/Icons.json" with texture "Sheet" loads
    // "UI/Sheet". With no slash in the path the folder stays empty, and with no "texture" the
    // atlas's own name is used.
    if (auto slash = file.path.rfind('/'); slash != std::string::npos) folder = file.path.substr(0, slash + 1);
    std::string image = file.name;
    if (auto t = j.find("texture"); t != j.end() && t->is_string()) image = t->get<std::string>();
    auto tex = registry.Load<Texture>(folder + image);
    if (!tex) {
        Log::Warning("SpriteAtlas: \"" + file.path + "\" finds no image \"" + folder + image + "\"");
        return nullptr;
    }
    float ppu = 100;
    if (auto p = j.find("pixelsPerUnit"); p != j.end() && p->is_number() && p->get<float>() > 0) ppu = p->get<float>();

    auto atlas = std::make_shared<SpriteAtlas>(file.name, tex);
    for (const Json& entry : j["sprites"]) {
        std::string why;
        auto sprite = ReadSprite(entry, tex, ppu, &why);
        // `why` is filled whenever ReadSprite returns null, so the warning has a reason to print.
        if (!sprite)
            Log::Warning("SpriteAtlas: \"" + file.path + "\": " + why);
        else if (!atlas->AddSprite(sprite))
            Log::Warning("SpriteAtlas: \"" + file.path + "\" names \"" + sprite->name + "\" twice; the first stays");
    }
    return atlas;
}

}  // namespace

const AssetLoaderInfo& AssetLoader<SpriteAtlas>::Info() {
    static constexpr std::array<std::string_view, 1> kExtensions{"json"};
    static const AssetLoaderInfo info{"SpriteAtlas", kExtensions, &LoadAtlas};
    return info;
}

}  // namespace eng
