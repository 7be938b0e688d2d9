/*
 * Assets are loaded by path through coroutines and kept in a cache. A request is answered at once
 * from the cache, joins a load already running for its path, or registers and starts a new one.
 * MultiAssetLoader and WaitAll combine several such loads into one progress value and one final
 * callback.
 */
#include "app/ResourceManager.h"

namespace {
eng::AssetRegistry* gBuiltIn = nullptr;
}  // namespace

eng::AssetRegistry& ResourceManager::BuiltInResources() { return gBuiltIn ? *gBuiltIn : eng::AssetRegistry::Main(); }
void ResourceManager::SetBuiltInResources(eng::AssetRegistry* registry) { gBuiltIn = registry; }

std::string ResourceManager::WithoutExtension(std::string_view path) {
    std::size_t slash = path.rfind('/');
    // A dot counts only within the last segment: "a.b/c" stays whole, while "a.b/c.txt" becomes
    // "a.b/c".
    std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
    std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || dot < start) return std::string(path);
    return std::string(path.substr(0, dot));
}

bool ResourceManager::AliveInCache(const std::string& path, std::shared_ptr<void>* asset, std::type_index* type) {
    auto it = m_AssetsDic.find(path);
    if (it == m_AssetsDic.end()) return false;
    if (!it->second.alive(it->second.asset.get())) {
        // A dead entry is removed here, so the caller goes on to load the path again.
        m_AssetsDic.erase(it);
        return false;
    }
    *asset = it->second.asset;
    *type = it->second.type;
    return true;
}

void ResourceManager::LoadAsyncErased(std::string path, std::type_index type, ErasedLoad load, ErasedFinish onFinish,
                                      std::function<void(float)> onProgress) {
    if (path.empty()) {
        if (onFinish) onFinish(nullptr, type);
        return;
    }
    std::shared_ptr<void> cached;
    std::type_index cachedType = typeid(void);
    if (AliveInCache(path, &cached, &cachedType)) {
        if (onProgress) onProgress(1.0f);
        if (onFinish) onFinish(cached, cachedType);
        return;
    }
    if (auto it = m_LoadingAssetDic.find(path); it != m_LoadingAssetDic.end()) {
        // A joining request gets the result of the first one: its own load function and type are
        // not used.
        if (onFinish) it->second->m_OnFinish.push_back(std::move(onFinish));
        if (onProgress) it->second->m_OnProgress.push_back(std::move(onProgress));
        return;
    }
    auto info = std::make_shared<AssetLoadInfo>();
    info->m_Path = path;
    info->type = type;
    // The first requester's callback caches the asset and ends the registration, failed or not.
    eng::Handle<ResourceManager> self(this);
    // Being first in the list, this runs before the requesters' callbacks, so one that asks for
    // the same path again is served from the cache. After a failure nothing is cached and such a
    // request starts a new load.
    info->m_OnFinish.push_back([self, path](std::shared_ptr<void> asset, std::type_index t) {
        ResourceManager* rm = self.Get();
        if (!rm) return;
        rm->m_LoadingAssetDic.erase(path);
        if (asset) {
            Cached c;
            c.type = t;
            c.asset = asset;
            c.alive = [](const void* p) { return p != nullptr; };
            // A template asset can die while the cache still holds its pointer, so it is asked
            // itself instead of being tested for null.
            if (t == std::type_index(typeid(eng::TemplateAsset)))
                c.alive = [](const void* p) { return p && static_cast<const eng::TemplateAsset*>(p)->IsAlive(); };
            rm->m_AssetsDic[path] = c;
        }
    });
    if (onFinish) info->m_OnFinish.push_back(std::move(onFinish));
    if (onProgress) info->m_OnProgress.push_back(std::move(onProgress));
    m_LoadingAssetDic[path] = info;
    StartRoutine(LoadRoutine(self, info, std::move(load)));
}

eng::Routine ResourceManager::LoadRoutine(eng::Handle<ResourceManager> self, std::shared_ptr<AssetLoadInfo> info,
                                          ErasedLoad load) {
    auto report = [&](float p) {
        info->m_LoadProgress = p;
        // Listeners are copied because a callback may request the same path and so append to the
        // list during the loop.
        auto listeners = info->m_OnProgress;
        for (auto& fn : listeners) fn(p);
    };
    // The registry reads at once; the hand-over waits for the next frame like any asynchronous load.
    co_yield nullptr;
    // Clear may have run or the manager may have gone during the wait; the load then ends without
    // calling the finish callbacks.
    if (info->m_IsAbort || !self) co_return;
    report(0.5f);
    info->m_Asset = load(info->m_Path);
    co_yield nullptr;
    if (info->m_IsAbort || !self) co_return;
    if (info->m_LoadProgress < 1) report(1.0f);
    auto finishers = info->m_OnFinish;
    for (auto& fn : finishers) fn(info->m_Asset, info->type);
}

void ResourceManager::Clear() {
    // Waiting routines share ownership of their info and outlive the map entry. The flag stops
    // them, so an old load cannot erase the registration of a newer one for the same path.
    for (auto& [path, info] : m_LoadingAssetDic) info->m_IsAbort = true;
    m_LoadingAssetDic.clear();
    m_AssetsDic.clear();
}

void ResourceManager::MultiAssetLoader::SetProgress(const std::string& path, float progress) {
    m_FinishedDic[path].progress = progress;
    float sum = 0;
    for (auto& [p, entry] : m_FinishedDic) sum += entry.progress;
    // The sum is divided by the number of paths, so those not started count as 0: with 4 paths at
    // 1.0, 0.5, 0 and 0 the total is 0.375.
    m_TotalProgress = m_Paths.empty() ? 1.0f : sum / static_cast<float>(m_Paths.size());
    if (onTotalProgress) onTotalProgress(m_TotalProgress);
}

bool ResourceManager::MultiAssetLoader::AllFinished() const {
    // An empty table counts as finished, so entries must be in place before WaitAll first checks.
    for (auto& [p, entry] : m_FinishedDic)
        if (!entry.isFinished) return false;
    return true;
}

eng::Routine ResourceManager::WaitAll(std::shared_ptr<MultiAssetLoader> loader, std::function<void()> onAllFinish) {
    while (!loader->AllFinished()) co_yield nullptr;
    loader->m_IsAllFinish = true;
    // Listeners get a closing 1.0 before onAllFinish if the average stayed below it.
    if (loader->m_TotalProgress < 1) {
        loader->m_TotalProgress = 1;
        if (loader->onTotalProgress) loader->onTotalProgress(1.0f);
    }
    if (onAllFinish) onAllFinish();
}
