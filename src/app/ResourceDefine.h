#pragma once
#include <string>
#include <string_view>

// Paths of the resource and asset-pack layer.
class ResourceDefine {
public:
    static constexpr const char* Path_ConfigFileFolder_InResources = "Config";
    // The pack list, a text resource: lines "pathInResources|bundleName".
    static constexpr const char* Path_ConfigFile_InResources = "Config/build_info_temp";

    // The folder of read-only data shipped with the game, ending in "/" (settable for tests and
    // packaging; by default the "StreamingAssets" folder beside the source assets).
    static std::string PackageDataPath();
    static void SetPackageDataPath(std::string path);
    // PackageDataPath() + "AssetPacks/".
    static std::string AssetPackDataPath() { return PackageDataPath() + "AssetPacks/"; }
    // The manifest pack is named after the pack folder.
    static std::string ManifestBundleName();
    // "file://" + path (the desktop form of the shipped-data URL).
    static std::string MakePackageDataUrl(std::string_view path) { return "file://" + std::string(path); }
};
