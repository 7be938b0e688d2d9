/*
 * Builds one instance pool per usable buff row at start-up and serves buffs from these pools by
 * id. InitData has to complete before GetBuff can rely on the full set, because Load adds the
 * pools one by one as it awaits their templates. GetBuff looks up the requested id, RecycleBuff
 * the id the buff itself carries.
 */
#include "level/BuffLoadHelper.h"

#include <memory>
#include <vector>

#include "app/ResourceManager.h"
#include "app/ZelmorDebug.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "engine/scene/TemplateAsset.h"

eng::Task<void> BuffLoadHelper::InitData() {
    BuffLoadHelper* helper = Instance();
    if (!helper) co_return;
    co_await helper->Load();
}

eng::Task<void> BuffLoadHelper::Load() {
    lb_BuffConfig = TabrelConfigController::Instance()->GetLB_BuffConfig();
    dic_pool_BuffBase.clear();
    eng::Handle<eng::Node> root(eng::Node::Create("BuffBases", GetNode()));
    root->SetLocalPosition({0, 0, 0});
    // Without a table the map stays empty, and GetBuff warns and returns null for every id.
    if (!lb_BuffConfig) co_return;
    eng::Handle<BuffLoadHelper> self(this);
    // All templates are read at once and handed over on one frame rather than one frame per buff.
    const auto& rows = lb_BuffConfig->DataList();
    std::vector<eng::Task<std::shared_ptr<eng::TemplateAsset>>> loads;
    loads.reserve(rows.size());
    for (const cfg::BuffConfigData& row : rows)
        loads.push_back(
            ResourceManager::BuiltInResources().LoadAsync<eng::TemplateAsset>(kTemplateFolder + row.TemplateName));
    // Loads are awaited in table order, whichever finishes first, so rows[i] and loads[i] belong
    // together.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const cfg::BuffConfigData& row = rows[i];
        const std::string path = kTemplateFolder + row.TemplateName;
        eng::Task<std::shared_ptr<eng::TemplateAsset>>& load = loads[i];
        auto asset = co_await load;
        // The helper or the root may have been destroyed during the wait; the remaining pools are
        // then not built.
        if (!self || !root) co_return;
        eng::Node* prototype = asset ? asset->Prototype() : nullptr;
        BuffBase* buff = prototype ? prototype->GetComponent<BuffBase>() : nullptr;
        if (!buff) {
            // A pool around nothing would hand out null for ever: the row is left out instead.
            ZelmorDebug::LogError(eng::Format("Buff模板缺失：{0}（buff {1}）", path, row.Id));
            continue;
        }
        eng::Node* holder = eng::Node::Create(row.Name, root.Get());
        holder->SetLocalPosition({0, 0, 0});
        self->dic_pool_BuffBase[row.Id] = std::make_unique<GObjPool_WithPopList<BuffBase>>(holder, buff, 0);
    }
}

BuffBase* BuffLoadHelper::GetBuff(int id) {
    auto it = dic_pool_BuffBase.find(id);
    if (it == dic_pool_BuffBase.end()) {
        ZelmorDebug::LogWarning(eng::Format("Buff不存在{0}", id));
        return nullptr;
    }
    return it->second->GetObj();
}

void BuffLoadHelper::RecycleBuff(BuffBase* buff) {
    if (!buff) {
        ZelmorDebug::LogWarning("Buff不能为空！");
        return;
    }
    // id() is the value InitSet copied from the row; an instance that never went through InitSet
    // still has 0 and is looked up under that.
    auto it = dic_pool_BuffBase.find(buff->id());
    if (it == dic_pool_BuffBase.end()) {
        ZelmorDebug::LogWarning(eng::Format("Buff不存在{0}", buff->id()));
        return;
    }
    it->second->RecycleObj(buff);
}
