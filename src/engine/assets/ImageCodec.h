#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/assets/Texture.h"

namespace eng {

// Image files to and from RGBA8 textures (row 0 at the top): the one codec of the engine (asset loading,
// screenshots, tools). Failures are logged and answered with null / false. Any thread; touches no engine state.
class ImageCodec {
public:
    // PNG, JPEG, BMP or TGA. Without a name the texture is named after the file's stem.
    static std::shared_ptr<Texture> DecodeFile(const std::filesystem::path& file, std::string name = {});
    static std::shared_ptr<Texture> DecodeMemory(std::span<const std::uint8_t> bytes, std::string name);
    struct Size {
        int width, height;
    };
    // The size a PNG file states in its header, without decoding it; nullopt for anything else.
    static std::optional<Size> PngSize(const std::filesystem::path& file);
    static bool WritePng(const Texture& texture, const std::filesystem::path& file);
    // Frees what the image library keeps per thread (its error text); the last call of a worker thread
    // that decoded, since threads the library did not start never free it.
    static void EndWorkerThread();
};

}  // namespace eng
