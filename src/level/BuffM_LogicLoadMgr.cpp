/*
 * Finds the item that a set of buffs merges into and lends it out from a pool. OnInit loads the
 * templates of the item table and builds the pools. GetByMergeID then goes from buff ids through
 * the merge table to an item id, and from there to a pool. Recycle puts an item back by the id it
 * carries.
 */
#include "level/BuffM_LogicLoadMgr.h"

#include <algorithm>

#include "app/ResourceManager.h"
#include "app/ZelmorDebug.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "engine/scene/TemplateAsset.h"
#include "level/IdPools.h"

void BuffM_LogicLoadMgr::OnInit() {
    lb_BuffMergeConfig = TabrelConfigController::Instance()->GetLB_BuffMergeConfig();
    lb_BuffMergeItemConfig = TabrelConfigController::Instance()->GetLB_BuffMergeItemConfig();
    dic_Pool_BuffMLogicItemBases.clear();
    eng::Node* root = eng::Node::Create("BuffBases", GetNode());
    root->SetLocalPosition({0, 0, 0});
    if (!lb_BuffMergeItemConfig) return;
    for (const cfg::BuffMergeItem& row : lb_BuffMergeItemConfig->DataList()) {
        auto asset = ResourceManager::BuiltInResources().Load<eng::TemplateAsset>(row.TemplatePath);
        eng::Node* prototype = asset ? asset->Prototype() : nullptr;
        BuffMItemBase* item = prototype ? prototype->GetComponent<BuffMItemBase>() : nullptr;
        if (!item) {
            // A pool around nothing would hand out null for ever: the row is left out instead.
            ZelmorDebug::LogError(eng::Format("BuffM_Logic模板缺失：{0}（{1}）", row.TemplatePath, row.Id));
            continue;
        }
        // Set on the prototype before its pool exists: the copy constructor of BuffMItemBase
        // passes id on to each clone, and Recycle needs it to find the pool.
        item->id = row.Id;
        eng::Node* holder = eng::Node::Create(row.Name, root);
        holder->SetLocalPosition({0, 0, 0});
        dic_Pool_BuffMLogicItemBases[row.Id] = std::make_unique<GObjPool_WithPopList<BuffMItemBase>>(holder, item, 0);
    }
}

BuffMItemBase* BuffM_LogicLoadMgr::GetByMergeID(const std::vector<int>& buffList) {
    if (!lb_BuffMergeConfig) return nullptr;
    for (const cfg::BuffMergeData& row : lb_BuffMergeConfig->DataList()) {
        // Order does not matter: {7, 3} matches a row of {3, 7}, while {3} fails on the size. The
        // first matching row in table order wins.
        if (row.ParamsDic.size() != buffList.size()) continue;
        const bool all = std::all_of(buffList.begin(), buffList.end(), [&row](int id) {
            return std::find(row.ParamsDic.begin(), row.ParamsDic.end(), id) != row.ParamsDic.end();
        });
        if (all) return Get_By_BuffMergeItemID(row.BuffMergeItem);
    }
    return nullptr;
}

BuffMItemBase* BuffM_LogicLoadMgr::Get_By_BuffMergeItemID(int id) {
    return id_pools::Take(dic_Pool_BuffMLogicItemBases, id);
}

void BuffM_LogicLoadMgr::Recycle(BuffMItemBase* buff) {
    // A null buff has no id to read, so it is passed on with 0.
    id_pools::Return(dic_Pool_BuffMLogicItemBases, buff, buff ? buff->id : 0);
}
