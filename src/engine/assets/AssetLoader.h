#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace eng {

class AssetRegistry;

// One file found under an asset root, as handed to a loader.
struct AssetFile {
    std::string path;            // resource path without extension: "Config/output_json/lb_itemconfig"
    std::string name;            // file stem: "lb_itemconfig"
    std::string extension;       // lower case, no dot: "json"
    std::filesystem::path file;  // on disk

    // Whole file; none when it cannot be read.
    std::optional<std::string> ReadBytes() const;
};

// How the registry turns a file into an asset of one type.
struct AssetLoaderInfo {
    const char* typeName;
    // Extensions this type is read from, lower case without the dot, in order of preference.
    std::span<const std::string_view> extensions;
    // Null when the file does not hold an asset of this type (that is a plain miss, not an error).
    std::shared_ptr<void> (*load)(AssetRegistry& registry, const AssetFile& file);

    bool Accepts(std::string_view extension) const;
};

// Specialised per asset type: `static const AssetLoaderInfo& Info();`.
template <class T>
struct AssetLoader;

struct Texture;
struct Sprite;
class TextAsset;
class AudioClip;
class SpriteAtlas;

// Image files (png, jpg, bmp, tga) decoded to RGBA8.
template <>
struct AssetLoader<Texture> {
    static const AssetLoaderInfo& Info();
};
// The whole image as one sprite: pivot at the centre, 100 pixels per unit.
template <>
struct AssetLoader<Sprite> {
    static const AssetLoaderInfo& Info();
};
template <>
struct AssetLoader<TextAsset> {
    static const AssetLoaderInfo& Info();
};
template <>
struct AssetLoader<AudioClip> {
    static const AssetLoaderInfo& Info();
};
template <>
struct AssetLoader<SpriteAtlas> {
    static const AssetLoaderInfo& Info();
};

}  // namespace eng
