#include "app/AssetPackManager.h"

#include <algorithm>

#include "app/AssetConfigTools.h"
#include "app/ResourceDefine.h"
#include "app/ZelmorDebug.h"

namespace {
// The extension of a path's file name, dot included, or empty.
std::string_view Extension(std::string_view path) {
    std::size_t slash = path.rfind('/');
    std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
    std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || dot < start) return {};
    return path.substr(dot);
}

std::string_view WithoutExtension(std::string_view path) {
    return path.substr(0, path.size() - Extension(path).size());
}

bool Contains(const std::vector<std::string>& v, std::string_view s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}
}  // namespace

void AssetPackManager::OnInit() {
    // Marked to survive scene changes and hidden from the listing: the game has one scene.
    if (auto list = AssetConfigTools::LoadAssetPackConfig()) SetAssetConfigList(std::move(*list));
}

void AssetPackManager::SetAssetConfigList(std::vector<AssetConfig> list) {
    m_AssetConfigList.clear();
    m_AssetConfigDic.clear();
    for (auto& entry : list) {
        // A path listed twice: the first line stays.
        m_AssetConfigDic.emplace(entry.pathInResources, entry);
        m_AssetConfigList.push_back(std::move(entry));
    }
}

bool AssetPackManager::TryGetAssetPackName(std::string_view pathInResources, std::string& bundleName) const {
    bundleName.clear();
    if (pathInResources.empty()) return false;
    if (!Extension(pathInResources).empty()) {
        auto it = m_AssetConfigDic.find(pathInResources);
        if (it == m_AssetConfigDic.end()) return false;
        bundleName = it->second.bundleName;
        return true;
    }
    // The usual case: the caller's path has no extension, the list's entries do.
    for (const AssetConfig& entry : m_AssetConfigList) {
        if (WithoutExtension(entry.pathInResources) == pathInResources) {
            bundleName = entry.bundleName;
            return true;
        }
    }
    return false;
}

AssetPack* AssetPackManager::GetAssetPack(std::string_view name) const {
    if (name.empty()) return nullptr;
    auto it = m_AssetPacksDic.find(name);
    return it == m_AssetPacksDic.end() ? nullptr : it->second.get();
}

const std::vector<std::string>* AssetPackManager::GetDependencies(std::string_view name) const {
    auto it = m_DependenciesDic.find(name);
    return it == m_DependenciesDic.end() ? nullptr : &it->second;
}

std::string AssetPackManager::GetPath(std::string_view bundleName) {
    std::string folder = ResourceDefine::AssetPackDataPath();
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder + std::string(bundleName);
}

void AssetPackManager::GetAllDependenciesDeep(std::string_view name, std::vector<std::string>& list) const {
    if (list.empty()) list.emplace_back(name);
    if (!m_ManifestBundle) return;
    std::vector<std::string> added;
    for (auto& dep : m_ManifestBundle->GetAllDependencies(name))
        if (!Contains(list, dep) && !Contains(added, dep)) added.push_back(dep);
    if (added.empty()) return;
    list.insert(list.end(), added.begin(), added.end());
    for (auto& dep : added) GetAllDependenciesDeep(dep, list);
}

eng::Routine AssetPackManager::LoadBundlesFromDisk(std::vector<std::string> paths,
                                                   std::function<void(LoadedBundles*)> onFinishLoad) {
    if (paths.empty() || !onFinishLoad) {
        if (onFinishLoad) onFinishLoad(nullptr);
        co_return;
    }
    LoadedBundles loaded;
    for (const std::string& path : paths) {
        if (path.empty() || loaded.contains(path)) continue;
        std::string url = ResourceDefine::MakePackageDataUrl(path);
        std::string file = url.substr(std::string_view("file://").size());
        std::unique_ptr<AssetPack> pack = AssetPack::Open(file);
        // The read completes in a later frame; a failed read is skipped silently.
        co_yield nullptr;
        if (pack) loaded.emplace(path, std::shared_ptr<AssetPack>(std::move(pack)));
    }
    onFinishLoad(&loaded);
}

void AssetPackManager::LoadManifest(std::function<void(std::shared_ptr<AssetPackManifest>)> onFinish) {
    if (m_ManifestBundle) {
        if (onFinish) onFinish(m_ManifestBundle);
        return;
    }
    std::string path = GetPath(ResourceDefine::ManifestBundleName());
    eng::Handle<AssetPackManager> self(this);
    StartRoutine(LoadBundlesFromDisk({path}, [self, path, onFinish](LoadedBundles* bundles) {
        std::shared_ptr<AssetPackManifest> manifest;
        if (bundles)
            if (auto it = bundles->find(path); it != bundles->end())
                manifest = AssetPackManifest::FromPack(*it->second);
        if (AssetPackManager* m = self.Get()) m->m_ManifestBundle = manifest;
        if (onFinish) onFinish(manifest);
    }));
}

void AssetPackManager::InitDependencies(std::function<void()> onFinish) {
    eng::Handle<AssetPackManager> self(this);
    LoadManifest([self, onFinish](std::shared_ptr<AssetPackManifest> manifest) {
        AssetPackManager* m = self.Get();
        if (m && manifest) {
            m->m_AllBundleNames = manifest->GetAllAssetBundles();
            for (const std::string& name : m->m_AllBundleNames)
                m->m_DependenciesDic.emplace(name, manifest->GetAllDependencies(name));  // first one wins
        }
        if (onFinish) onFinish();
    });
}

void AssetPackManager::LoadAssetPacks(const std::vector<std::string>& names, bool includeDepends,
                                      std::function<void()> onFinish) {
    if (names.empty()) {
        if (onFinish) onFinish();
        return;
    }
    std::vector<std::string> ordered;
    for (const std::string& name : names) {
        if (!Contains(ordered, name)) ordered.push_back(name);
        if (!includeDepends) continue;
        std::vector<std::string> deps;
        GetAllDependenciesDeep(name, deps);
        for (auto& d : deps)
            if (!Contains(ordered, d)) ordered.push_back(d);
    }
    std::erase_if(ordered, [this](const std::string& n) { return m_AssetPacksDic.contains(n); });
    std::vector<std::pair<std::string, std::string>> namePaths;
    std::vector<std::string> paths;
    for (auto& n : ordered) {
        namePaths.emplace_back(n, GetPath(n));
        paths.push_back(GetPath(n));
    }
    eng::Handle<AssetPackManager> self(this);
    StartRoutine(LoadBundlesFromDisk(paths, [self, namePaths, onFinish](LoadedBundles* bundles) {
        AssetPackManager* m = self.Get();
        if (m && bundles)
            for (auto& [name, path] : namePaths)
                if (auto it = bundles->find(path); it != bundles->end()) m->m_AssetPacksDic.emplace(name, it->second);
        if (onFinish) onFinish();
    }));
}

eng::Routine AssetPackManager::LoadAllAssetPacks() {
    ZelmorDebug::Log("初始化 AssetPack 的依赖");
    auto initDone = std::make_shared<bool>(false);
    InitDependencies([initDone] { *initDone = true; });
    while (!*initDone) co_yield nullptr;
    if (!m_ManifestBundle) {
        ZelmorDebug::Log("AssetPackManifest 获取失败");
        co_return;
    }
    ZelmorDebug::Log(eng::Format("开始加载 AssetPack, count = {0}", m_AllBundleNames.size()));
    auto loadDone = std::make_shared<bool>(false);
    LoadAssetPacks(m_AllBundleNames, true, [loadDone] { *loadDone = true; });
    while (!*loadDone) co_yield nullptr;
    ZelmorDebug::Log(eng::Format("AssetPack 加载完毕, count = {0}", m_AssetPacksDic.size()));
}
