/*
 * A template path is hashed to an id, and that id selects the pool in m_PoolsDic, which does the
 * actual pooling. The template is loaded only when no pool has the id yet.
 */
#include "app/PoolManager.h"

#include "app/ResourceManager.h"
#include "engine/core/Fnv1a.h"

int PoolManager::GeneratePoolId(std::string_view templatePath) {
    // One id per path text, the same in every run.
    return static_cast<int>(eng::Fnv1a::Hash32(templatePath));
}

eng::Node* PoolManager::LoadTemplate(std::string_view templatePath) const {
    ResourceManager* rm = ResourceManager::Instance();
    auto asset = rm ? rm->Load<eng::TemplateAsset>(templatePath) : nullptr;
    return asset ? asset->Prototype() : nullptr;
}

void PoolManager::PreInitPool(std::string_view templatePath) {
    // The hash is unsigned, so ids can be negative: 0xFFFFFFFF becomes -1.
    const int id = GeneratePoolId(templatePath);
    if (m_PoolsDic.Contains(id)) return;
    m_PoolsDic.PoolFor(id, LoadTemplate(templatePath), templatePath, GetNode(), true);
}

IPoolObject* PoolManager::TakeOut(std::string_view templatePath) {
    const int id = GeneratePoolId(templatePath);
    // The put-back callback holds a handle, not this, so an object that outlives the manager gets
    // false from it.
    eng::Handle<PoolManager> self(this);
    return m_PoolsDic.TakeOut(id, m_PoolsDic.Contains(id) ? nullptr : LoadTemplate(templatePath), templatePath,
                              GetNode(), [self](IPoolObject* o) { return self && self->PutBack(o); });
}

bool PoolManager::PutBack(IPoolObject* obj) { return m_PoolsDic.PutBack(obj); }

void PoolManager::Clear() { m_PoolsDic.Clear(); }
