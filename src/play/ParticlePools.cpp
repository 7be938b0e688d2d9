/*
 * Loads effect templates and turns them into pools of SimpleParticle copies that return by
 * themselves. A holder gives the copies a parent, the pool is filled from the template, and a stop
 * callback on a taken copy sends it back. Failure travels as null: a missing resource manager or
 * asset gives a null template, which gives a null pool.
 */
#include "play/ParticlePools.h"

#include "app/ResourceManager.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateAsset.h"

namespace particle_pools {

eng::Node* LoadTemplate(const std::string& path) {
    ResourceManager* resources = ResourceManager::Instance();
    auto asset = resources ? resources->Load<eng::TemplateAsset>(path) : nullptr;
    return asset ? asset->Prototype() : nullptr;
}

// Done at once: a code-built template costs microseconds, and a frame per effect made the start-up wait.
eng::Task<eng::Handle<eng::Node>> LoadTemplateAsync(std::string path) {
    co_return eng::Handle<eng::Node>(LoadTemplate(path));
}

eng::Node* MakeHolder(const std::string& name, eng::Node* parent, bool uiTransform) {
    eng::Node* holder = eng::Node::Create(name, parent);
    if (uiTransform) {
        holder->AddComponent<eng::RectTransform>();
        holder->SetLocalScale(1);
    }
    holder->SetPosition({0, 0, 0});
    return holder;
}

std::shared_ptr<Pool> MakePool(eng::Node* holder, eng::Node* templateObj, int count, bool addSimpleParticle) {
    if (!holder || !templateObj) return nullptr;
    // The component is added to the template itself, before the pool gets it as the source of its
    // copies.
    SimpleParticle* sp = addSimpleParticle ? templateObj->GetOrAddComponent<SimpleParticle>()
                                           : templateObj->GetComponent<SimpleParticle>();
    if (!sp) return nullptr;
    return std::make_shared<Pool>(holder, sp, count);
}

void ReturnWhenStopped(SimpleParticle* copy, const std::shared_ptr<Pool>& pool, bool replace) {
    if (!copy || (copy->callBack && !replace)) return;
    // Held weakly so that a copy's callback does not keep its pool alive; once the pool is gone,
    // the stop does nothing.
    std::weak_ptr<Pool> weak = pool;
    eng::Handle<SimpleParticle> self(copy);
    copy->callBack = [weak, self] {
        auto p = weak.lock();
        if (p && self) p->RecycleObj(self.Get());
    };
}

}  // namespace particle_pools
