#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/AssetConfig.h"
#include "app/AssetPack.h"
#include "app/AssetPackManifest.h"
#include "app/SceneSingleton.h"
#include "engine/task/Routine.h"

// Knows which pack holds which resource path (the pack list "Config/build_info_temp", read on first use),
// loads packs with their dependencies from ResourceDefine::AssetPackDataPath(), and hands loaded packs
// out by name. A pack is a folder there; the manifest pack "AssetPacks" holds the pack graph.
// Nothing in the game starts LoadAllAssetPacks yet, so every asset comes from the built-in resources.
class AssetPackManager : public SceneSingleton<AssetPackManager> {
    ENG_COMPONENT(AssetPackManager)
public:
    AssetPackManager() = default;
    AssetPackManager(const AssetPackManager& other) : SceneSingleton<AssetPackManager>(other) {}

    bool TryGetAssetPackName(std::string_view pathInResources, std::string& bundleName) const;
    // The loaded pack of that name, or null (also for an empty name).
    AssetPack* GetAssetPack(std::string_view name) const;
    // The manifest's dependency list of a pack, or none.
    const std::vector<std::string>* GetDependencies(std::string_view name) const;
    const std::vector<std::string>& GetAllBundleNames() const { return m_AllBundleNames; }

    // The manifest, then every pack with its dependencies; one step per frame while waiting.
    eng::Routine LoadAllAssetPacks();
    void InitDependencies(std::function<void()> onFinish);
    void LoadManifest(std::function<void(std::shared_ptr<AssetPackManifest>)> onFinish);
    void LoadAssetPacks(const std::vector<std::string>& names, bool includeDepends, std::function<void()> onFinish);
    using LoadedBundles = std::map<std::string, std::shared_ptr<AssetPack>>;
    eng::Routine LoadBundlesFromDisk(std::vector<std::string> paths, std::function<void(LoadedBundles*)> onFinishLoad);
    // Every pack reachable from `name`, each once, level by level (the name itself first when the list
    // starts empty). Cycles end.
    void GetAllDependenciesDeep(std::string_view name, std::vector<std::string>& list) const;
    static std::string GetPath(std::string_view bundleName);

    // For tests and tools: a pack list instead of the resource (replaces what was read).
    void SetAssetConfigList(std::vector<AssetConfig> list);
    const std::vector<AssetConfig>& AssetConfigList() const { return m_AssetConfigList; }

protected:
    void OnInit() override;

private:
    std::shared_ptr<AssetPackManifest> m_ManifestBundle;
    std::vector<std::string> m_AllBundleNames;
    std::map<std::string, std::vector<std::string>, std::less<>> m_DependenciesDic;
    std::map<std::string, std::shared_ptr<AssetPack>, std::less<>> m_AssetPacksDic;
    std::vector<AssetConfig> m_AssetConfigList;
    std::map<std::string, AssetConfig, std::less<>> m_AssetConfigDic;
};
