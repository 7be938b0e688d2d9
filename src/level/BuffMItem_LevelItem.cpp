/*
 * Turns a buff combination into one level item started at the piece's position. Bombs, crosses and
 * copters are launched through Buff_Merge_PMLevelBase, while the all-same item is fetched from
 * LevelModeItemMgr, set up and run here. The call ends by handing this object back to
 * BuffM_LogicLoadMgr, whether or not there was a piece to act on.
 */
#include "level/BuffMItem_LevelItem.h"

#include <cmath>

#include "engine/physics/CircleCollider2D.h"
#include "engine/scene/Node.h"
#include "level/BuffMItemData.h"
#include "level/BuffM_LogicLoadMgr.h"
#include "level/Buff_Merge_PMLevelBase.h"
#include "level/Cloud_Level.h"
#include "level/LevelModeItemMgr.h"
#include "level/LevelModeItem_AllPMBeSame.h"
#include "level/Plumora_Level.h"

void BuffMItem_LevelItem::OnSetAndPlay(BuffMItemData* data) {
    // Null data, a piece that is gone or a Plumora that is no Plumora_Level skips the launch.
    auto* pm = data ? dynamic_cast<Plumora_Level*>(data->pm.Get()) : nullptr;
    if (pm) {
        Cloud_Level* cloud = pm->LevelCloud();
        const eng::Vec3 at = pm->node().GetPosition();
        switch (kind) {
            case Kind::Bomb: {
                const eng::CircleCollider2D* c = pm->_collider.Get();
                // Without a collider the radius is 0; a collider radius of 40 with the default
                // radiusMul gives 40 × 1.5 = 60.
                const float radius = (c ? c->GetRadius() : 0) * radiusMul;
                const float worldPerLocal = std::fabs(pm->node().TransformPoint({1, 0, 0}).x - at.x);
                Buff_Merge_PMLevelBase::LaunchBomb(cloud, levelItem.c_str(), {at.x, at.y}, radius, worldPerLocal,
                                                   count);
                break;
            }
            case Kind::Cross:
                Buff_Merge_PMLevelBase::LaunchCross(cloud, levelItem.c_str(), {at.x, at.y}, std::nullopt);
                break;
            case Kind::AllSame: {
                LevelModeItemMgr* items = LevelModeItemMgr::Instance();
                auto* item = items ? items->Get<LevelModeItem_AllPMBeSame>(levelItem) : nullptr;
                if (!item) break;
                if (cloud) item->node().SetParent(cloud->tranAnimParent.Get(), false);
                item->node().SetLocalScale(1);
                // The level is copied now, so the callback applies this value even if pm changes
                // level while the item runs.
                const int level = pm->cur_level;
                item->SetData(
                    cloud, pm, [level](Plumora_Level* p) { p->SetPlumora(level, false); }, nullptr);
                item->Run();
                break;
            }
            case Kind::Copters:
                Buff_Merge_PMLevelBase::LaunchCopters(pm, count);
                break;
        }
    }
    if (BuffM_LogicLoadMgr* pools = BuffM_LogicLoadMgr::InstanceNotAutoCreate()) pools->Recycle(this);
}
