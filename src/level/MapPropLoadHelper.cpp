/*
 * Turns prop rows into live props and takes them back. GetObj finds the inactive master for the
 * row's TemplateName, or has LoadMapTemplate make one and primes a pool for it, then takes a copy,
 * initialises it, activates it and appends it to outMapPropList. RecycleObj undoes that for one
 * prop, while RecycleAllObj sweeps the pool of each name in mapPropTypeDict. OnInit has to run
 * first, since it fetches the tables and the base material that the other methods read.
 */
#include "level/MapPropLoadHelper.h"

#include <algorithm>

#include "app/GObjPool.h"
#include "app/PMPoolManager.h"
#include "app/ResourceManager.h"
#include "app/ZelmorDebug.h"
#include "config/ConfigController.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "engine/assets/SettingsAsset.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateAsset.h"
#include "level/ChainNode.h"
#include "level/MapPropItemBase.h"
#include "play/PhysicsMaterialSettings.h"

void MapPropLoadHelper::OnInit() {
    DontDes = true;
    // The table pointers are borrowed, not owned, and TabrelConfigController has to exist before
    // this runs.
    const TabrelConfigController& tables = *TabrelConfigController::Instance();
    _LB_MapPropItem = tables.GetLB_MapPropItem();
    LB_MapPropItemStateSkin = tables.GetLB_MapPropItemStateSkin();
    Tabrel_PlumoraSkinConfig = tables.GetTabrel_PlumoraSkinConfig();
    TabrelPlumora_Skin_Level_RelationshipConfig = tables.GetTabrelPlumora_Skin_Level_RelationshipConfig();
    if (ConfigController* config = ConfigController::Instance())
        plumoraLevelSizeConfig = config->GetPlumoraLevelSizeConfig();
    ResourceManager* resources = ResourceManager::Instance();
    auto asset = resources ? resources->Load<eng::SettingsAsset<PhysicsMaterialSettings>>(kMaterialPath) : nullptr;
    // Either branch leaves mapPhySicsMat set; GetPhysicsMat relies on that when it copies the base
    // values.
    if (asset) {
        mapPhySicsMat = eng::PhysicsMaterial2D::Create("MapPropItem", asset->Get().friction, asset->Get().bounciness);
    } else {
        ZelmorDebug::LogWarning(eng::Format("physics material {0} is missing; using its default", kMaterialPath));
        mapPhySicsMat = eng::PhysicsMaterial2D::Create("MapPropItem", eng::PhysicsMaterial2D::kDefaultFriction,
                                                       eng::PhysicsMaterial2D::kDefaultBounciness);
    }
}

// Defined here because the header only forward-declares GObjPool, and unique_ptr needs the
// complete type to destroy the pool.
MapPropLoadHelper::MapPropLoadHelper() = default;

// Only the base is copied: the table pointers, pools and out list of the copy start empty.
MapPropLoadHelper::MapPropLoadHelper(const MapPropLoadHelper& other) : SceneSingleton(other) {}

MapPropLoadHelper::~MapPropLoadHelper() = default;

// A failed load is not remembered, so the next call tries and logs again; after a success the same
// pool is returned.
GObjPool<ChainNode>* MapPropLoadHelper::ChainNodePool() {
    if (chainNodePool) return chainNodePool.get();
    ResourceManager* resources = ResourceManager::Instance();
    auto asset = resources ? resources->Load<eng::TemplateAsset>(kChainNodePath) : nullptr;
    eng::Node* source = asset ? asset->Prototype() : nullptr;
    ChainNode* link = source ? source->GetComponent<ChainNode>() : nullptr;
    if (!link) {
        ZelmorDebug::LogError(eng::Format("chain link template is missing: {0}", kChainNodePath));
        return nullptr;
    }
    chainNodePool = std::make_unique<GObjPool<ChainNode>>(GetNode(), link, 0);
    return chainNodePool.get();
}

eng::Node* MapPropLoadHelper::LoadMapTemplate(const cfg::MapPropItem& mapPropItem) {
    ResourceManager* resources = ResourceManager::Instance();
    const std::string path = kTemplateFolder + mapPropItem.TemplateName;
    auto asset = resources ? resources->Load<eng::TemplateAsset>(path) : nullptr;
    eng::Node* source = asset ? asset->Prototype() : nullptr;
    if (!source || !source->GetComponent<MapPropItemBase>()) {
        // A row naming a missing template must not break the level set-up around it.
        ZelmorDebug::LogError(eng::Format("地图道具{0}的模板不存在或没有道具脚本: {1}", mapPropItem.Id, path));
        return nullptr;
    }
    eng::Node* master = eng::Node::Instantiate(source, GetNode());
    // The same string keys mapPropTypeDict and is what RecycleTargetObjAll passes to GetPool.
    master->SetName(mapPropItem.TemplateName);
    master->SetActive(false);
    auto it = mapPropTypeDict.find(mapPropItem.TemplateName);
    // Loading a name again replaces its master: the earlier copy is destroyed before its entry is
    // overwritten, so one master is kept per name.
    if (it != mapPropTypeDict.end() && it->second) eng::Node::Destroy(it->second.Get());
    mapPropTypeDict[mapPropItem.TemplateName] = master;
    return master;
}

eng::Node* MapPropLoadHelper::GetObj(const cfg::MapPropItem& mapPropItem) {
    PMPoolManager* pools = PMPoolManager::Instance();
    eng::Node* master = nullptr;
    // The key is the template, not the row: two rows naming the same template share one master and
    // differ by the row given to InitObjOnGet.
    auto it = mapPropTypeDict.find(mapPropItem.TemplateName);
    if (it != mapPropTypeDict.end()) master = it->second.Get();
    // Also reached when an entry exists but its handle has gone null.
    if (!master) {
        master = LoadMapTemplate(mapPropItem);
        if (!master) return nullptr;
        pools->PreInitPool(master, 1);
    }
    eng::Node* obj = pools->TakeOut(master);
    MapPropItemBase* prop = obj ? obj->GetComponent<MapPropItemBase>() : nullptr;
    if (!prop) {
        // A copy without the component goes back to the pool instead of staying out unlisted.
        if (obj) pools->PutBack(obj);
        return nullptr;
    }
    // The row is applied before activation, and the prop joins the out list last, so IsOut is
    // still false for it during InitObjOnGet.
    prop->InitObjOnGet(mapPropItem);
    obj->SetActive(true);
    outMapPropList.emplace_back(prop);
    return obj;
}

eng::Node* MapPropLoadHelper::GetObj(int mapPropId) {
    const cfg::MapPropItem* row = _LB_MapPropItem ? _LB_MapPropItem->GetById(mapPropId) : nullptr;
    if (!row) {
        ZelmorDebug::LogError(eng::Format("地图道具表中没有{0}", mapPropId));
        return nullptr;
    }
    return GetObj(*row);
}

void MapPropLoadHelper::RecycleObj(MapPropItemBase* mapPropItemBase) {
    if (!mapPropItemBase) return;
    // Dead handles are swept out along with the prop itself; an unlisted prop simply matches
    // nothing.
    std::erase_if(outMapPropList, [mapPropItemBase](const eng::Handle<MapPropItemBase>& h) {
        return !h || h.Get() == mapPropItemBase;
    });
    PMPoolManager::Instance()->PutBack(mapPropItemBase->GetNode());
}

void MapPropLoadHelper::RecycleTargetObjAll(const std::string& templateName) {
    ObjectPool* pool = PMPoolManager::Instance()->GetPool(templateName);
    if (!pool) return;
    // Idle props must not be simulated at the park position.
    pool->PushAll([](eng::Node* obj) { obj->SetActive(false); });
}

void MapPropLoadHelper::RecycleAllObj() {
    // OutProps returns a separate vector, so a hook may call RecycleObj, which edits
    // outMapPropList, without upsetting this loop. Hooks run before the pools take the props back;
    // the pool sweep bypasses RecycleObj, hence the explicit clear at the end.
    for (MapPropItemBase* prop : OutProps()) prop->OnForceRecycle();
    for (const auto& [name, master] : mapPropTypeDict) RecycleTargetObjAll(name);
    outMapPropList.clear();
}

// Each kind gets its own copy, so changing one kind's friction leaves the base and the other kinds
// alone. Later requests for a kind share its instance.
std::shared_ptr<eng::PhysicsMaterial2D> MapPropLoadHelper::GetPhysicsMat(cfg::MapPropType mapPropType) {
    auto it = phySicsMatPool.find(mapPropType);
    if (it != phySicsMatPool.end()) return it->second;
    const eng::PhysicsMaterial2D& base = *mapPhySicsMat;
    auto copy = eng::PhysicsMaterial2D::Create(base.GetName(), base.GetFriction(), base.GetBounciness());
    phySicsMatPool[mapPropType] = copy;
    return copy;
}

void MapPropLoadHelper::InitPool() {
    if (!_LB_MapPropItem) return;
    // A row whose template cannot be loaded is skipped, and the rest still get their pools.
    for (const cfg::MapPropItem& row : _LB_MapPropItem->DataList())
        if (eng::Node* master = LoadMapTemplate(row)) PMPoolManager::Instance()->PreInitPool(master, 1);
}

// Null is rejected first, since an emptied handle in the list would otherwise compare equal to it.
bool MapPropLoadHelper::IsOut(const MapPropItemBase* prop) const {
    return prop && std::any_of(outMapPropList.begin(), outMapPropList.end(),
                               [prop](const eng::Handle<MapPropItemBase>& h) { return h.Get() == prop; });
}

std::vector<MapPropItemBase*> MapPropLoadHelper::OutProps() const {
    std::vector<MapPropItemBase*> out;
    for (const auto& h : outMapPropList)
        if (MapPropItemBase* p = h.Get()) out.push_back(p);
    return out;
}

// Two lookups are chained: skinId gives the skin row, and its SkinType gives the relation that
// holds the level. A missing table or a miss at either step ends in the same log and an empty
// result.
std::optional<int> MapPropLoadHelper::PlumoraLevelOfSkin(int skinId) const {
    const cfg::SkinData* skin = Tabrel_PlumoraSkinConfig ? Tabrel_PlumoraSkinConfig->GetOrDefault(skinId) : nullptr;
    const auto* relation = skin && TabrelPlumora_Skin_Level_RelationshipConfig
                               ? TabrelPlumora_Skin_Level_RelationshipConfig->GetBySkinType(skin->SkinType)
                               : nullptr;
    if (!relation) {
        ZelmorDebug::LogError(eng::Format("皮肤表中没有{0}或它没有等级", skinId));
        return std::nullopt;
    }
    return relation->Level;
}
