#pragma once
#include <memory>
#include <string>

#include "engine/assets/Texture.h"

namespace eng {

// Picture files <-> textures in memory (any format SDL_image reads; PNG when writing).
class ImageFile {
public:
    // Null (with a warning) when the file is missing or unreadable. The texture is named after the path.
    static std::shared_ptr<Texture> Load(const std::string& path);
    static std::shared_ptr<Texture> LoadFromMemory(const void* data, std::size_t size, const std::string& name);
    static bool SavePng(const Texture& texture, const std::string& path);
};

}  // namespace eng
