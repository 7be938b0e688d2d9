/*
 * Keeps builder functions by path and turns each into a prototype node tree on demand. Registering
 * just stores the builder with a new generation number; Load runs it under a temporary staging
 * node and caches the result in a system of the current scene, and Instantiate clones what Load
 * returns. Entries outlive scenes while prototypes do not, and the generation kept with both tells
 * Load when a cached prototype comes from a replaced builder.
 */
#include "engine/scene/TemplateRegistry.h"

#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneSystem.h"
#include "engine/scene/TemplateAsset.h"

namespace eng {
namespace {

// The prototypes of one scene; they go with it.
class TemplatePrototypes final : public SceneSystem {
public:
    static constexpr int kOrder = 5;
    explicit TemplatePrototypes(Scene&) {}
    void OnSceneTeardown() override { built.clear(); }

    struct Built {
        std::shared_ptr<TemplateAsset> asset;
        std::uint64_t generation;
    };
    std::map<std::string, Built, std::less<>> built;
};

}  // namespace

TemplateRegistry& TemplateRegistry::Instance() {
    // Constructed on the first call, so a static registrar in another source file can use it
    // whatever the order of static initialisation.
    static TemplateRegistry registry;
    return registry;
}

void TemplateRegistry::Register(std::string path, TemplateBuilder build) {
    ENG_ASSERT(!path.empty() && build && "a template needs a path and a builder");
    // Numbers are not reused: a path registered as generation 1 and again as 2 no longer matches a
    // prototype cached under 1.
    entries_.insert_or_assign(std::move(path), Entry{std::move(build), nextGeneration_++});
}

bool TemplateRegistry::Unregister(std::string_view path) {
    auto it = entries_.find(path);
    if (it == entries_.end()) return false;
    // A prototype already built stays in its scene's cache, but Load looks here first and so
    // returns null for the path.
    entries_.erase(it);
    return true;
}

bool TemplateRegistry::Has(std::string_view path) const { return entries_.find(path) != entries_.end(); }

std::vector<std::string> TemplateRegistry::Paths() const {
    std::vector<std::string> out;
    for (auto& [path, entry] : entries_) out.push_back(path);
    return out;
}

std::shared_ptr<TemplateAsset> TemplateRegistry::Load(std::string_view path) {
    Scene* scene = Scene::CurrentOrNull();
    auto it = entries_.find(path);
    if (!scene || scene->TearingDown() || it == entries_.end()) {
        Log::Debug("TemplateRegistry: no template \"" + std::string(path) + "\"");
        return nullptr;
    }
    // Copies: the builder may register or load other templates while it runs.
    TemplateBuilder build = it->second.build;
    const std::uint64_t generation = it->second.generation;
    std::string key(path);

    auto& cache = scene->GetSystem<TemplatePrototypes>().built;
    if (auto c = cache.find(key); c != cache.end()) {
        // Reuse needs both the same builder and a prototype that still exists.
        if (c->second.generation == generation && c->second.asset->IsAlive()) return c->second.asset;
        if (Node* stale = c->second.asset->Prototype()) Node::Destroy(stale);
        cache.erase(c);
    }
    // A template enters the cache after its build, so a self-load gets this far, also indirectly:
    // A loads B, which loads A.
    if (building_.count(key)) {
        Log::Error("TemplateRegistry: template \"" + key + "\" loads itself while it is built");
        return nullptr;
    }

    // Built under a staging node, so that whatever a failed builder leaves behind goes with it.
    Node* staging = scene->CreateNode("<building " + key + ">", &scene->PrototypeRoot());
    Node* root = nullptr;
    building_.insert(key);
    try {
        root = build(staging);
    } catch (const std::exception& e) {
        Log::Error("TemplateRegistry: building \"" + key + "\" threw: " + e.what());
        root = nullptr;
    } catch (...) {
        Log::Error("TemplateRegistry: building \"" + key + "\" threw");
        root = nullptr;
    }
    // Reached after a throw as well; otherwise the path would stay blocked for later loads.
    building_.erase(key);

    // The root must be a direct child of staging; a deeper node is refused.
    bool ok = root && !root->IsDestroying() && root->GetParent() == staging;
    if (!root)
        Log::Error("TemplateRegistry: building \"" + key + "\" gave no node");
    else if (!ok)
        Log::Error("TemplateRegistry: building \"" + key + "\" returned a node outside the parent it was given");
    // Must precede the destruction of staging, which would take the root along.
    if (ok) root->SetParent(&scene->PrototypeRoot(), false);
    Node::Destroy(staging);
    if (!ok) return nullptr;

    auto asset = std::make_shared<TemplateAsset>(key, root);
    // Stores the generation read before the build, so if the builder re-registered its own path,
    // the next load rebuilds.
    scene->GetSystem<TemplatePrototypes>().built.insert_or_assign(key, TemplatePrototypes::Built{asset, generation});
    return asset;
}

Node* TemplateRegistry::Instantiate(std::string_view path, Node* parent) {
    auto asset = Load(path);
    return asset ? asset->Instantiate(parent) : nullptr;
}

}  // namespace eng
