#pragma once
#include <map>
#include <memory>
#include <vector>

#include "app/GObjPool_WithPopList.h"
#include "app/SceneSingleton.h"
#include "level/BuffMItemBase.h"

namespace cfg {
class LB_BuffMergeConfig;
class LB_BuffMergeItemConfig;
}  // namespace cfg

// The table-driven buff combinations: a buff-merge row names a set of buff ids and the combination item
// they make; one pool per combination item (templates at the rows' TemplatePath, loaded on first access).
// A row whose template is missing or carries no item gets no pool (logged). Main thread only.
class BuffM_LogicLoadMgr : public SceneSingleton<BuffM_LogicLoadMgr> {
    ENG_COMPONENT(BuffM_LogicLoadMgr)
public:
    BuffM_LogicLoadMgr() = default;
    BuffM_LogicLoadMgr(const BuffM_LogicLoadMgr& other) : SceneSingleton(other) {}

    std::map<int, std::unique_ptr<GObjPool_WithPopList<BuffMItemBase>>> dic_Pool_BuffMLogicItemBases;
    const cfg::LB_BuffMergeConfig* lb_BuffMergeConfig = nullptr;
    const cfg::LB_BuffMergeItemConfig* lb_BuffMergeItemConfig = nullptr;

    // The first row (in file order) whose ids are as many as `buffList` and include each of them, in any
    // order; its item, or null when no row matches.
    BuffMItemBase* GetByMergeID(const std::vector<int>& buffList);
    BuffMItemBase* Get_By_BuffMergeItemID(int id);
    void Recycle(BuffMItemBase* buff);

protected:
    void OnInit() override;
};
