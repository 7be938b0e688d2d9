#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "app/AssetPack.h"
#include "app/AssetPackManager.h"
#include "app/SceneSingleton.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/scene/TemplateAsset.h"
#include "engine/task/Routine.h"

// Assets by resource path ("Material/Plumora_small", "Item/Item_Img_Gold"), with a cache by the path as
// the caller gave it. Lookup: the asset pack that the pack list names for the path, when that pack is
// loaded; otherwise the built-in resources (the engine's asset registry). A miss is not cached.
// A cached template whose prototype went away (the scene was replaced) is loaded again.
//
//   auto atlas = ResourceManager::Instance()->Load<eng::SpriteAtlas>("Atlas/Item");
//   auto panel = ResourceManager::Instance()->Load<eng::TemplateAsset>("UITemplates/Panel_Rank/Panel_Rank");
class ResourceManager : public SceneSingleton<ResourceManager> {
    ENG_COMPONENT(ResourceManager)
public:
    ResourceManager() = default;
    ResourceManager(const ResourceManager& other) : SceneSingleton<ResourceManager>(other) {}

    // The built-in resources behind every load (default: eng::AssetRegistry::Main()); tests point it
    // at a registry of their own. Null restores the default.
    static eng::AssetRegistry& BuiltInResources();
    static void SetBuiltInResources(eng::AssetRegistry* registry);

    // The asset of type T at the path, or null (also when the cached asset of that path is another type);
    // with `why`, a null answer says there what went wrong.
    template <class T>
    std::shared_ptr<T> Load(std::string_view path, std::string* why = nullptr) {
        if (path.empty()) {
            if (why) *why = "an empty path";
            return nullptr;
        }
        std::string key(path);
        if (auto it = m_AssetsDic.find(key); it != m_AssetsDic.end()) {
            if (it->second.alive(it->second.asset.get())) {
                if (it->second.type != std::type_index(typeid(T))) {
                    if (why) *why = "the asset loaded from \"" + key + "\" is of another kind";
                    return nullptr;
                }
                return std::static_pointer_cast<T>(it->second.asset);
            }
            m_AssetsDic.erase(it);
        }
        std::shared_ptr<T> asset = GetFromAssetPack<T>(path);
        if (!asset) asset = BuiltInResources().Load<T>(WithoutExtension(path), why);
        if (asset) m_AssetsDic[key] = Cached::Of(asset);
        return asset;
    }

    // The pack step of Load: the named pack's asset whose name is the path's file-name part.
    template <class T>
    std::shared_ptr<T> GetFromAssetPack(std::string_view pathInResources) {
        if constexpr (std::is_same_v<T, eng::TemplateAsset>) {
            return nullptr;  // templates are code-built, never in a pack
        } else {
            AssetPackManager* packs = AssetPackManager::Instance();
            std::string bundleName;
            if (!packs || !packs->TryGetAssetPackName(pathInResources, bundleName)) return nullptr;
            AssetPack* pack = packs->GetAssetPack(bundleName);
            if (!pack) return nullptr;
            std::size_t slash = pathInResources.rfind('/');
            return pack->LoadAsset<T>(slash == std::string_view::npos ? pathInResources
                                                                      : pathInResources.substr(slash + 1));
        }
    }

    // Asynchronous variants (built-in resources only); callbacks run in a later frame, or at once for a
    // cached asset. Nothing in the game needs them yet.
    template <class T>
    void LoadAsync(std::string path, std::function<void(std::shared_ptr<T>)> onFinish,
                   std::function<void(float)> onProgress = nullptr) {
        LoadAsyncErased(std::move(path), typeid(T), Loader<T>(), Typed<T>(std::move(onFinish)), std::move(onProgress));
    }
    template <class T>
    void LoadMultiAsync(const std::map<std::string, std::function<void(std::shared_ptr<T>)>>& paths,
                        std::function<void()> onAllFinish, std::function<void(float)> onTotalProgress = nullptr);

    // Forgets the cache and aborts the loads in flight (their callbacks never run).
    void Clear();

    std::size_t CachedCount() const { return m_AssetsDic.size(); }
    std::size_t LoadingCount() const { return m_LoadingAssetDic.size(); }

    // One asynchronous load in flight.
    struct AssetLoadInfo {
        std::string m_Path;
        std::type_index type = typeid(void);
        std::shared_ptr<void> m_Asset;
        float m_LoadProgress = 0;
        bool m_IsAbort = false;
        std::vector<std::function<void(std::shared_ptr<void>, std::type_index)>> m_OnFinish;
        std::vector<std::function<void(float)>> m_OnProgress;
    };
    // Several asynchronous loads as one.
    struct MultiAssetLoader {
        struct AssetLoadingInfo {
            std::string path;
            bool isFinished = false;
            float progress = 0;
        };
        eng::Handle<eng::Component> m_Component;
        std::vector<std::string> m_Paths;
        std::map<std::string, AssetLoadingInfo> m_FinishedDic;
        bool m_IsAllFinish = false;
        float m_TotalProgress = 0;
        std::function<void(float)> onTotalProgress;

        void SetProgress(const std::string& path, float progress);
        bool AllFinished() const;
    };

protected:
    void OnInit() override {}

private:
    struct Cached {
        std::type_index type = typeid(void);
        std::shared_ptr<void> asset;
        bool (*alive)(const void*) = nullptr;

        template <class T>
        static Cached Of(const std::shared_ptr<T>& a) {
            return Cached{typeid(T), a, [](const void* p) {
                              if constexpr (requires(const T& t) { t.IsAlive(); })
                                  return p && static_cast<const T*>(p)->IsAlive();
                              else
                                  return p != nullptr;
                          }};
        }
    };
    using ErasedLoad = std::function<std::shared_ptr<void>(std::string_view)>;
    using ErasedFinish = std::function<void(std::shared_ptr<void>, std::type_index)>;

    template <class T>
    static ErasedLoad Loader() {
        return [](std::string_view p) -> std::shared_ptr<void> { return BuiltInResources().Load<T>(p); };
    }
    template <class T>
    static ErasedFinish Typed(std::function<void(std::shared_ptr<T>)> fn) {
        return [fn = std::move(fn)](std::shared_ptr<void> a, std::type_index t) {
            if (fn) fn(a && t == std::type_index(typeid(T)) ? std::static_pointer_cast<T>(a) : nullptr);
        };
    }

    // The path without its file extension (only the trailing one: "a.png/b.png" keeps its folder).
    static std::string WithoutExtension(std::string_view path);

    void LoadAsyncErased(std::string path, std::type_index type, ErasedLoad load, ErasedFinish onFinish,
                         std::function<void(float)> onProgress);
    bool AliveInCache(const std::string& path, std::shared_ptr<void>* asset, std::type_index* type);
    static eng::Routine LoadRoutine(eng::Handle<ResourceManager> self, std::shared_ptr<AssetLoadInfo> info,
                                    ErasedLoad load);
    static eng::Routine WaitAll(std::shared_ptr<MultiAssetLoader> loader, std::function<void()> onAllFinish);

    std::map<std::string, Cached, std::less<>> m_AssetsDic;
    std::map<std::string, std::shared_ptr<AssetLoadInfo>, std::less<>> m_LoadingAssetDic;
};

template <class T>
void ResourceManager::LoadMultiAsync(const std::map<std::string, std::function<void(std::shared_ptr<T>)>>& paths,
                                     std::function<void()> onAllFinish, std::function<void(float)> onTotalProgress) {
    if (paths.empty()) return;
    auto loader = std::make_shared<MultiAssetLoader>();
    loader->m_Component = eng::Handle<eng::Component>(this);
    loader->onTotalProgress = std::move(onTotalProgress);
    for (const auto& [path, callback] : paths) {
        loader->m_Paths.push_back(path);
        loader->m_FinishedDic[path] = MultiAssetLoader::AssetLoadingInfo{path};
    }
    for (const auto& [path, callback] : paths) {
        std::string p = path;
        auto fn = callback;
        std::weak_ptr<MultiAssetLoader> weak = loader;
        LoadAsync<T>(
            p,
            [weak, p, fn](std::shared_ptr<T> asset) {
                if (fn) fn(asset);
                if (auto l = weak.lock()) l->m_FinishedDic[p].isFinished = true;
            },
            [weak, p](float progress) {
                if (auto l = weak.lock()) l->SetProgress(p, progress);
            });
    }
    StartRoutine(WaitAll(loader, std::move(onAllFinish)));
}
