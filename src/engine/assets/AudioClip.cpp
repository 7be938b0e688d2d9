/*
 * Supplies the loader that makes an AudioClip from a sound file's stem and location without
 * opening the file.
 */
#include "engine/assets/AudioClip.h"

#include <array>
#include <system_error>

#include "engine/assets/AssetLoader.h"

namespace eng {

const AssetLoaderInfo& AssetLoader<AudioClip>::Info() {
    static constexpr std::array<std::string_view, 4> kExtensions{"wav", "ogg", "mp3", "flac"};
    static const AssetLoaderInfo info{"AudioClip", kExtensions,
                                      [](AssetRegistry&, const AssetFile& file) -> std::shared_ptr<void> {
                                          std::error_code ec;
                                          // The scan can be older than the disk: a file gone since
                                          // gives a plain miss, and ec keeps the check from
                                          // throwing.
                                          if (!std::filesystem::is_regular_file(file.file, ec)) return nullptr;
                                          return std::make_shared<AudioClip>(file.name, file.file);
                                      }};
    return info;
}

}  // namespace eng
