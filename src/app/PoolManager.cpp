#include "app/PoolManager.h"

#include "app/ResourceManager.h"
#include "app/Utils.h"
#include "app/ZelmorDebug.h"
#include "engine/core/Fnv1a.h"

int PoolManager::GeneratePoolId(std::string_view templatePath) {
    // One id per path text, the same in every run.
    return static_cast<int>(eng::Fnv1a::Hash32(templatePath));
}

ObjectPoolT<IPoolObject>* PoolManager::CreateNewPool(std::string_view templatePath, bool preInit) {
    ResourceManager* rm = ResourceManager::Instance();
    auto asset = rm ? rm->Load<eng::TemplateAsset>(templatePath) : nullptr;
    eng::Node* templateObj = asset ? asset->Prototype() : nullptr;
    if (!templateObj) {
        ZelmorDebug::LogErrorFormat("PoolManager : CreateNewPool() : template is null! templatePath = {0}",
                                    templatePath);
        return nullptr;
    }
    IPoolObject* info = templateObj->GetComponent<IPoolObject>();
    if (!info) {
        ZelmorDebug::LogErrorFormat("PoolManager : CreateNewPool() : IPoolObject script is null! templatePath = {0}",
                                    templatePath);
        return nullptr;
    }
    eng::Node* holder = Utils::CreateNewSceneObject(GetNode(), "pool_" + templateObj->GetName());
    auto pool = std::make_unique<ObjectPoolT<IPoolObject>>(templateObj, info->IncreaseCountInPool(), holder,
                                                           info->MaxCountInPool());
    if (preInit) pool->Alloc(info->PreInitCountInPool());
    auto* raw = pool.get();
    m_PoolsDic[GeneratePoolId(templatePath)] = std::move(pool);
    return raw;
}

void PoolManager::PreInitPool(std::string_view templatePath) {
    if (m_PoolsDic.contains(GeneratePoolId(templatePath))) return;
    CreateNewPool(templatePath, true);
}

IPoolObject* PoolManager::TakeOut(std::string_view templatePath) {
    int id = GeneratePoolId(templatePath);
    ObjectPoolT<IPoolObject>* pool = nullptr;
    if (auto it = m_PoolsDic.find(id); it != m_PoolsDic.end()) pool = it->second.get();
    if (!pool) pool = CreateNewPool(templatePath, false);
    if (!pool) return nullptr;
    IPoolObject* obj = pool->Pop();
    if (obj) {
        eng::Handle<PoolManager> self(this);
        obj->poolContext() = PoolContext{id, [self](IPoolObject* o) { return self && self->PutBack(o); }};
    }
    return obj;
}

bool PoolManager::PutBack(IPoolObject* obj) {
    if (!obj) return false;
    auto it = m_PoolsDic.find(obj->poolContext().poolId);
    return it != m_PoolsDic.end() && it->second->Push(obj);
}

void PoolManager::Clear() {
    for (auto& [id, pool] : m_PoolsDic) pool->Clear(false);
    m_PoolsDic.clear();
}
