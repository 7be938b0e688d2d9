/*
 * Joins the level-item table with the template pools. An id is looked up in the table first, then
 * an item is taken from that id's pool and initialised with the row; a lookup by name only finds
 * the id and goes the same way.
 */
#include "level/LevelModeItemMgr.h"

#include "config/LevelModeTables.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "level/LevelModeItemBase.h"
#include "level/LevelModeItemLoadHelper.h"

void LevelModeItemMgr::OnInit() {
    lb_LevelModeItemConfig = TabrelConfigController::Instance()->GetLB_LevelModeItemConfig();
}

LevelModeItemBase* LevelModeItemMgr::Get(int id) {
    // Asks again if OnInit got no table, so a manager made early can still find it later.
    if (!lb_LevelModeItemConfig)
        lb_LevelModeItemConfig = TabrelConfigController::Instance()->GetLB_LevelModeItemConfig();
    const cfg::LevelModeItemData* row =
        lb_LevelModeItemConfig ? cfg::LevelModeItemOf(*lb_LevelModeItemConfig, id) : nullptr;
    if (!row) return nullptr;
    LevelModeItemLoadHelper* pools = LevelModeItemLoadHelper::Instance();
    LevelModeItemBase* item = pools ? pools->Get(id) : nullptr;
    if (!item) return nullptr;
    // On a reused item this returns at once and the first row stays.
    item->InitSet(*row);
    return item;
}

LevelModeItemBase* LevelModeItemMgr::Get(const std::string& templateName) {
    if (!lb_LevelModeItemConfig)
        lb_LevelModeItemConfig = TabrelConfigController::Instance()->GetLB_LevelModeItemConfig();
    if (!lb_LevelModeItemConfig) return nullptr;
    // If several rows share a template name, the first in table order is used.
    for (const cfg::LevelModeItemData& row : lb_LevelModeItemConfig->DataList())
        if (row.TemplateName == templateName) return Get(row.Id);
    return nullptr;
}

void LevelModeItemMgr::Recycle(LevelModeItemBase* item) {
    if (LevelModeItemLoadHelper* pools = LevelModeItemLoadHelper::Instance()) pools->Recycle(item);
}
