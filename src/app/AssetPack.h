#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/AssetRegistry.h"

// One loaded asset pack: a folder of the shipped data whose files are its assets, found by asset name
// (the file stem: "Item_Img_Gold" for "Item_Img_Gold.png"). Templates are code-built and never in a pack.
class AssetPack {
public:
    // Null when the folder is not there.
    static std::unique_ptr<AssetPack> Open(const std::filesystem::path& folder);

    const std::filesystem::path& Folder() const { return folder_; }

    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view assetName) {
        if (assetName.empty()) return nullptr;
        return registry_.Load<T>(assetName);
    }

private:
    explicit AssetPack(std::filesystem::path folder) : folder_(std::move(folder)), registry_({folder_}) {}

    std::filesystem::path folder_;
    eng::AssetRegistry registry_;
};
