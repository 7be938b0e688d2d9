/*
 * The package data folder lives in one function-local static, built on first use and replaced by
 * the setter; the other paths derive from it.
 */
#include "app/ResourceDefine.h"

#include <filesystem>

#include "engine/platform/AssetFolders.h"

namespace {
std::string& PackagePath() {
    static std::string path =
        (std::filesystem::path(PLUMORA_SOURCE_ASSETS).parent_path() / "StreamingAssets").generic_string() + "/";
    return path;
}
}  // namespace

std::string ResourceDefine::PackageDataPath() { return PackagePath(); }

void ResourceDefine::SetPackageDataPath(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    PackagePath() = std::move(path);
}

std::string ResourceDefine::ManifestBundleName() {
    // The trailing slash must go first, or the last segment would be empty: "data/AssetPacks/"
    // gives "AssetPacks".
    std::string folder = AssetPackDataPath();
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    std::size_t slash = folder.rfind('/');
    return slash == std::string::npos ? folder : folder.substr(slash + 1);
}
