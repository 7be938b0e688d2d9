#include "app/AssetPack.h"

std::unique_ptr<AssetPack> AssetPack::Open(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return nullptr;
    return std::unique_ptr<AssetPack>(new AssetPack(folder));
}
