/*
 * Joins pooled buff objects to their table rows: a buff is drawn from the pools, given its row
 * only while it is not yet initialised, and later returned through the same helper.
 */
#include "level/BuffManager.h"

#include "app/ZelmorDebug.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "level/BuffBase.h"
#include "level/BuffLoadHelper.h"

void BuffManager::OnInit() { lb_BuffConfig = TabrelConfigController::Instance()->GetLB_BuffConfig(); }

BuffBase* BuffManager::GetBuff(int id) {
    BuffLoadHelper* pools = BuffLoadHelper::Instance();
    BuffBase* buff = pools ? pools->GetBuff(id) : nullptr;
    if (!buff) return nullptr;
    if (!buff->isInit()) {
        const cfg::BuffConfigData* row = lb_BuffConfig ? lb_BuffConfig->GetOrDefault(id) : nullptr;
        if (!row) {
            ZelmorDebug::LogError(eng::Format("buff表中没有{0}", id));
            // The buff has already left its pool, so it goes back before null is returned.
            pools->RecycleBuff(buff);
            return nullptr;
        }
        buff->InitSet(*row);
    }
    return buff;
}

void BuffManager::RecycleBuff(BuffBase* buff) {
    if (BuffLoadHelper* pools = BuffLoadHelper::Instance()) pools->RecycleBuff(buff);
}
