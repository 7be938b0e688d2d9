/*
 * Keeps one pool per id, built on first request from a template that carries an IPoolObject.
 * TakeOut stamps each object with its pool's id and a put-back callback, and PutBack later uses
 * that id to find the pool again.
 */
#include "app/TemplatePools.h"

#include "app/Utils.h"
#include "app/ZelmorDebug.h"
#include "engine/scene/Node.h"

ObjectPoolT<IPoolObject>* TemplatePools::PoolFor(int id, eng::Node* templateObj, std::string_view templateName,
                                                 eng::Node* holder, bool preInit) {
    // An existing pool is returned before the template is looked at, so the template may be null
    // by then.
    if (auto it = pools_.find(id); it != pools_.end()) return it->second.get();
    if (!templateObj) {
        ZelmorDebug::LogErrorFormat("{0} : CreateNewPool() : template is null! templatePath = {1}", owner_,
                                    templateName);
        return nullptr;
    }
    // The template's own component supplies the pool's growth step, maximum and pre-fill count.
    IPoolObject* info = templateObj->GetComponent<IPoolObject>();
    if (!info) {
        ZelmorDebug::LogErrorFormat("{0} : CreateNewPool() : IPoolObject script is null! templatePath = {1}", owner_,
                                    templateName);
        return nullptr;
    }
    eng::Node* parked = Utils::CreateNewSceneObject(holder, "pool_" + templateObj->GetName());
    auto pool = std::make_unique<ObjectPoolT<IPoolObject>>(templateObj, info->IncreaseCountInPool(), parked,
                                                           info->MaxCountInPool());
    if (preInit) pool->Alloc(info->PreInitCountInPool());
    // Taken before the move below, which leaves pool null.
    auto* raw = pool.get();
    pools_[id] = std::move(pool);
    return raw;
}

IPoolObject* TemplatePools::TakeOut(int id, eng::Node* templateObj, std::string_view templateName, eng::Node* holder,
                                    PutBackFn putBack) {
    ObjectPoolT<IPoolObject>* pool = PoolFor(id, templateObj, templateName, holder, false);
    if (!pool) return nullptr;
    IPoolObject* obj = pool->Pop();
    // Written on every take, so a reused object carries the callback of its latest taker.
    if (obj) obj->poolContext() = PoolContext{id, std::move(putBack)};
    return obj;
}

bool TemplatePools::PutBack(IPoolObject* obj) {
    if (!obj) return false;
    auto it = pools_.find(obj->poolContext().poolId);
    // An object still out when Clear runs keeps its id; returning it gives false unless a new pool
    // has that id, and then Push decides.
    return it != pools_.end() && it->second->Push(obj);
}

void TemplatePools::PutBackAll() {
    for (auto& [id, pool] : pools_) pool->PushAll();
}

void TemplatePools::Clear() {
    for (auto& [id, pool] : pools_) pool->Clear(false);
    pools_.clear();
}
