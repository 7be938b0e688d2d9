#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "app/ObjectPool.h"
#include "app/ResourceManager.h"
#include "app/SceneSingleton.h"
#include "app/ZelmorDebug.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateAsset.h"

// Pools of scene objects found by template name, shared by PMPoolManager and ObjPoolManager.
// Derived gives kHolderName (the node under which every "pool_" + name holder lives) and kKeepActive
// (whether idle copies stay active, parked at (0, -1000, 0)).
template <class Derived>
class TemplatePoolManager : public SceneSingleton<Derived> {
public:
    static constexpr std::string_view kCloneSuffix = "(Clone)";

    TemplatePoolManager() = default;
    TemplatePoolManager(const TemplatePoolManager& other) : SceneSingleton<Derived>(other) {}

    // A pre-filled pool, unless the template is missing or a pool of its name exists.
    virtual void PreInitPool(eng::Node* templateObj, int initCount) {
        if (!templateObj || m_PoolDic.contains(templateObj->GetName())) return;
        CreateNewPool(templateObj, true, Derived::kKeepActive, initCount);
    }
    void PreInitPool(std::string_view templatePath, int initCount) {
        PreInitPool(LoadTemplate(templatePath), initCount);
    }

    // A copy from the template's pool, made on first use; null for a missing template.
    virtual eng::Node* TakeOut(eng::Node* templateObj) {
        if (!templateObj) return nullptr;
        if (ObjectPool* pool = GetPool(templateObj->GetName())) return pool->Pop();
        ObjectPool* pool = CreateNewPool(templateObj, false, Derived::kKeepActive, 1);
        return pool ? pool->Pop() : nullptr;
    }
    eng::Node* TakeOut(std::string_view templatePath) { return TakeOut(LoadTemplate(templatePath)); }

    // Back into the pool named `objName`, or after the object's own name without a trailing "(Clone)".
    // False for null, for a name without a pool, or for an object that pool did not hand out.
    bool PutBack(eng::Node* obj, std::string_view objName = {}) {
        if (!obj) return false;
        std::string_view name = objName.empty() ? std::string_view(obj->GetName()) : objName;
        if (name.ends_with(kCloneSuffix)) name.remove_suffix(kCloneSuffix.size());
        ObjectPool* pool = GetPool(name);
        return pool && pool->Push(obj);
    }

    // Null for an empty name or one without a pool; an entry whose holder went away is dropped.
    ObjectPool* GetPool(std::string_view objectName) {
        if (objectName.empty()) return nullptr;
        auto it = m_PoolDic.find(objectName);
        if (it == m_PoolDic.end()) return nullptr;
        if (!it->second || !it->second->IdleParent()) {
            m_PoolDic.erase(it);
            return nullptr;
        }
        return it->second.get();
    }

    virtual ObjectPool* CreateNewPool(eng::Node* templateObj, bool preInit, bool keepActive, int preInitCount) {
        if (!templateObj) {
            ZelmorDebug::Log("ObjPoolManager : CreateNewPool() : template is null!");
            return nullptr;
        }
        eng::Node* holder = eng::Node::Create("pool_" + templateObj->GetName(), PoolsHolder());
        auto pool = std::make_unique<ObjectPool>(templateObj, 1, keepActive, holder, 0);
        if (preInit) pool->Alloc(preInitCount);
        ObjectPool* raw = pool.get();
        m_PoolDic[templateObj->GetName()] = std::move(pool);
        return raw;
    }

    // The template's prototype through ResourceManager, or null.
    eng::Node* LoadTemplate(std::string_view templatePath) {
        ResourceManager* rm = ResourceManager::Instance();
        auto asset = rm ? rm->template Load<eng::TemplateAsset>(templatePath) : nullptr;
        return asset ? asset->Prototype() : nullptr;
    }

    void Clear() {
        for (auto& [name, pool] : m_PoolDic)
            if (pool) pool->Clear(false);
        m_PoolDic.clear();
    }

    eng::Node* PoolsHolder() {
        eng::Node* holder = m_PoolsHolder.Get();
        if (!holder || holder->IsDestroying()) {
            holder = eng::Node::Find(Derived::kHolderName);
            if (!holder) holder = eng::Node::Create(Derived::kHolderName);
            m_PoolsHolder = eng::Handle<eng::Node>(holder);
        }
        return holder;
    }

protected:
    void OnInit() override { PoolsHolder(); }

    eng::Handle<eng::Node> m_PoolsHolder;
    std::map<std::string, std::unique_ptr<ObjectPool>, std::less<>> m_PoolDic;
};
