/*
 * Routes templates, given as nodes or as paths, into one set of keyed pools. Paths are resolved to
 * a node first, so both forms reach the same pool when the asset yields the same node.
 */
#include "ui/UIPoolSet.h"

#include <functional>

#include "app/ResourceManager.h"
#include "app/Utils.h"
#include "engine/scene/Node.h"

UIPoolSet::UIPoolSet(eng::Node* window) : m_PoolsHolder(Utils::CreateNewSceneObject(window, "[UIPoolSet]")) {}

int UIPoolSet::KeyOf(const eng::Node* templateObj) {
    return static_cast<int>(std::hash<const void*>{}(templateObj));
}

eng::Node* UIPoolSet::Load(std::string_view templatePath) {
    ResourceManager* rm = ResourceManager::Instance();
    auto asset = rm ? rm->Load<eng::TemplateAsset>(templatePath) : nullptr;
    return asset ? asset->Prototype() : nullptr;
}

void UIPoolSet::PreInitPool(eng::Node* templateObj) {
    m_PoolsDic.PoolFor(KeyOf(templateObj), templateObj, templateObj ? templateObj->GetName() : "", Holder(), true);
}

void UIPoolSet::PreInitPool(std::string_view templatePath) {
    eng::Node* templateObj = Load(templatePath);
    m_PoolsDic.PoolFor(KeyOf(templateObj), templateObj, templatePath, Holder(), true);
}

IPoolObject* UIPoolSet::TakeOut(eng::Node* templateObj) {
    // The flag is tested before this set is touched: the callback may be called after the set is
    // gone, and then returns false.
    std::weak_ptr<bool> alive = alive_;
    return m_PoolsDic.TakeOut(KeyOf(templateObj), templateObj, templateObj ? templateObj->GetName() : "", Holder(),
                              [this, alive](IPoolObject* o) { return !alive.expired() && PutBack(o); });
}

IPoolObject* UIPoolSet::TakeOut(std::string_view templatePath) {
    eng::Node* templateObj = Load(templatePath);
    // A path that doesn't load is passed on with key 0, no template and no put-back callback.
    if (!templateObj) return m_PoolsDic.TakeOut(0, nullptr, templatePath, Holder(), nullptr);
    return TakeOut(templateObj);
}

bool UIPoolSet::PutBack(IPoolObject* obj) { return m_PoolsDic.PutBack(obj); }
void UIPoolSet::PutBackAll() { m_PoolsDic.PutBackAll(); }
void UIPoolSet::Clear() { m_PoolsDic.Clear(); }
