/*
 * Builds the gadget pools from the config tables at start, then lends objects out and takes them
 * back. Both kinds of pool are keyed by the gadget row's Id, and requests by item are first
 * translated to that row. On return, the object itself tells which pool it belongs to: a gadget
 * through its data record, a replay through the row written when it was taken. OnInit therefore
 * has to run before the first request.
 */
#include "play/GadgetLoadHelper.h"

#include <string>

#include "app/ResourceManager.h"
#include "app/ZelmorDebug.h"
#include "config/TableRules.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateAsset.h"
#include "play/GadgetBase.h"
#include "play/ShowGadgetBase.h"

namespace {

// The pool of one row's template, or null when the template or its component is missing.
template <class T>
std::unique_ptr<GObjPool_WithPopList<T>> MakePool(eng::Node* owner, const std::string& childName,
                                                  const std::string& path) {
    // Each pool gets its own child node, named after the row, as the parent handed to the pool.
    eng::Node* child = eng::Node::Create(childName, owner);
    child->SetLocalPosition({0, 0, 0});
    auto tpl = ResourceManager::Instance()->Load<eng::TemplateAsset>(path);
    eng::Node* prototype = tpl ? tpl->Prototype() : nullptr;
    T* component = prototype ? prototype->GetComponent<T>() : nullptr;
    if (!component) return nullptr;
    return std::make_unique<GObjPool_WithPopList<T>>(child, component, 0);
}

// Serves both kinds of pool. The lookup uses the row's Id, while the error line names its ItemID;
// a caller has to expect null.
template <class T>
T* Take(std::map<int, std::unique_ptr<GObjPool_WithPopList<T>>>& pools, const cfg::GadgetData& row) {
    auto it = pools.find(row.Id);
    if (it == pools.end() || !it->second) {
        ZelmorDebug::LogError("没有该gadget" + std::to_string(row.ItemID));
        return nullptr;
    }
    return it->second->GetObj();
}

}  // namespace

void GadgetLoadHelper::OnInit() {
    const auto& tables = *TabrelConfigController::Instance();
    lb_ItemConfig = tables.GetLB_ItemConfig();
    lb_GadgetConfig = tables.GetLB_GadgetConfig();
    lb_GadgetSettingConfig = tables.GetLB_GadgetSettingConfig();
    // Without the gadget table the maps stay empty, so later requests end in an error line and
    // null.
    if (!lb_GadgetConfig) return;
    // A row whose template gives no pool is left out of the map, and the other rows still load.
    for (const cfg::GadgetData& row : lb_GadgetConfig->DataList())
        if (auto pool = MakePool<GadgetBase>(GetNode(), row.Name, kGadgetFolder + row.TemplateName))
            dic_pool_GadgetBase[row.Id] = std::move(pool);
    for (const cfg::GadgetData& row : lb_GadgetConfig->DataList())
        if (auto pool = MakePool<ShowGadgetBase>(GetNode(), row.Name, kShowGadgetFolder + row.TemplateNameShowGadget))
            dic_pool_ShowGadgetBase[row.Id] = std::move(pool);
}

// Finds the gadget row that belongs to an item. A missing table and an unknown item both log the
// same line and give null.
const cfg::GadgetData* GadgetLoadHelper::RowOfItem(const cfg::ItemData& item) const {
    const cfg::GadgetData* row = lb_GadgetConfig ? lb_GadgetConfig->GetByItemID(item.Id) : nullptr;
    if (!row) ZelmorDebug::LogError("所加载的item在gadget中无对应项");
    return row;
}

GadgetBase* GadgetLoadHelper::GetGadget(const cfg::GadgetData& row) { return Take(dic_pool_GadgetBase, row); }

GadgetBase* GadgetLoadHelper::GetGadget(const cfg::ItemData& item) {
    const cfg::GadgetData* row = RowOfItem(item);
    return row ? GetGadget(*row) : nullptr;
}

void GadgetLoadHelper::Recycle(GadgetBase* gadget) {
    // The pool is found through the row in the gadget's data, so a gadget that has no record set
    // yet is ignored here.
    const cfg::GadgetData* row = gadget ? gadget->GadgetData() : nullptr;
    if (!row) return;
    auto it = dic_pool_GadgetBase.find(row->Id);
    if (it != dic_pool_GadgetBase.end() && it->second) {
        // Stopped before it goes back, so a gadget does not enter the pool while still marked as
        // running.
        gadget->Stop();
        it->second->RecycleObj(gadget);
    }
}

ShowGadgetBase* GadgetLoadHelper::GetShowGadget(const cfg::GadgetData& row) {
    ShowGadgetBase* show = Take(dic_pool_ShowGadgetBase, row);
    // Recycle finds the pool through this pointer; without it the object could not be given back.
    if (show) show->gadgetData = &row;
    return show;
}

ShowGadgetBase* GadgetLoadHelper::GetShowGadget(const cfg::ItemData& item) {
    const cfg::GadgetData* row = RowOfItem(item);
    return row ? GetShowGadget(*row) : nullptr;
}

void GadgetLoadHelper::Recycle(ShowGadgetBase* showGadget) {
    const cfg::GadgetData* row = showGadget ? showGadget->gadgetData : nullptr;
    if (!row) return;
    auto it = dic_pool_ShowGadgetBase.find(row->Id);
    if (it != dic_pool_ShowGadgetBase.end() && it->second) it->second->RecycleObj(showGadget);
}

// Gives an empty list when either table is missing, so the caller needs no null check.
std::vector<int> GadgetLoadHelper::GetAIGadget() const {
    if (!lb_GadgetConfig || !lb_GadgetSettingConfig) return {};
    return cfg::BotGadgetLoadout(*lb_GadgetConfig, *lb_GadgetSettingConfig);
}
