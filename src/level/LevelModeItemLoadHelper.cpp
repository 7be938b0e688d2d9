/*
 * Builds one pool per level-item row at start-up, then lends items out by id and takes them back.
 * InitData finds the scene singleton and awaits Load, which fills the id map that Get, Recycle and
 * IsAllBeRecycle work on. Until Load has run, that map is empty.
 */
#include "level/LevelModeItemLoadHelper.h"

#include "app/ResourceManager.h"
#include "app/ZelmorDebug.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "engine/scene/TemplateAsset.h"
#include "level/IdPools.h"

eng::Task<void> LevelModeItemLoadHelper::InitData() {
    LevelModeItemLoadHelper* helper = Instance();
    if (!helper) co_return;
    co_await helper->Load();
}

eng::Task<void> LevelModeItemLoadHelper::Load() {
    lb_LevelModeItemConfig = TabrelConfigController::Instance()->GetLB_LevelModeItemConfig();
    // A repeated load starts from an empty map, so no pool of an earlier load stays reachable.
    dic_Pool_LevelModeItems.clear();
    eng::Handle<eng::Node> root(eng::Node::Create("LevelModeItems", GetNode()));
    root->SetLocalPosition({0, 0, 0});
    if (!lb_LevelModeItemConfig) co_return;
    eng::Handle<LevelModeItemLoadHelper> self(this);
    for (const cfg::LevelModeItemData& row : lb_LevelModeItemConfig->DataList()) {
        const std::string path = kTemplateFolder + row.TemplateName + "/" + row.TemplateName;
        // The templates are built in: loading them at once keeps the start-up to its one frame here.
        auto asset = ResourceManager::BuiltInResources().Load<eng::TemplateAsset>(path);
        // Checked for each row: with the helper or the root gone there is nothing to hang a pool
        // on.
        if (!self || !root) co_return;
        eng::Node* prototype = asset ? asset->Prototype() : nullptr;
        LevelModeItemBase* item = prototype ? prototype->GetComponent<LevelModeItemBase>() : nullptr;
        if (!item) {
            // A pool around nothing would hand out null for ever: the row is left out instead.
            ZelmorDebug::LogError(eng::Format("LevelModeItem模板缺失：{0}（{1}）", path, row.Id));
            continue;
        }
        eng::Node* holder = eng::Node::Create(row.TemplateName, root.Get());
        holder->SetLocalPosition({0, 0, 0});
        // Keyed by row id: if two rows shared an id, the later pool would replace the earlier one.
        self->dic_Pool_LevelModeItems[row.Id] =
            std::make_unique<GObjPool_WithPopList<LevelModeItemBase>>(holder, item, kCopiesAhead);
    }
    co_await eng::NextFrame();
}

LevelModeItemBase* LevelModeItemLoadHelper::Get(int id) { return id_pools::Take(dic_Pool_LevelModeItems, id); }

void LevelModeItemLoadHelper::Recycle(LevelModeItemBase* item) {
    // A null item has no id to ask for, so it is passed on with 0.
    id_pools::Return(dic_Pool_LevelModeItems, item, item ? item->id() : 0);
}

bool LevelModeItemLoadHelper::IsAllBeRecycle() const {
    // One live handle is enough to answer false; a handle whose item is gone does not count.
    for (const auto& [id, pool] : dic_Pool_LevelModeItems)
        for (const auto& h : pool->poplist)
            if (h) return false;
    return true;
}
