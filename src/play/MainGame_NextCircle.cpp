/*
 * Gives each slot under the group the skin type its level has in the relationship table, and
 * rebuilds point_PlumoraSkins in the same order. Inactive slots count too.
 */
#include "play/MainGame_NextCircle.h"

#include "app/ZelmorDebug.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "play/SkinLoader.h"

void MainGame_NextCircle::OnEnable() {
    tabrelPlumora_Skin_Level_RelationshipConfig =
        TabrelConfigController::Instance()->GetTabrelPlumora_Skin_Level_RelationshipConfig();
    point_PlumoraSkins.clear();
    eng::Node* root = group.Get();
    std::vector<SkinLoader*> slots =
        root ? root->GetComponentsInChildren<SkinLoader>(true) : std::vector<SkinLoader*>{};
    // With any other count no slot is filled, the list stays empty and isInit_ keeps its earlier
    // value.
    if (static_cast<int>(slots.size()) != kSlotCount) {
        ZelmorDebug::LogError("MainGame_NextCircle数量不等于11！");
        return;
    }
    const auto* relation = tabrelPlumora_Skin_Level_RelationshipConfig;
    for (int level = 1; level <= kSlotCount; ++level) {
        // Levels start at 1, slots at 0: level 11 takes slots[10].
        SkinLoader* slot = slots[level - 1];
        const auto* row = relation ? relation->GetByLevel(level) : nullptr;
        if (row) {
            slot->SetData(row->SkinType);
        } else {
            ZelmorDebug::LogWarningFormat("no skin type for level {0}", level);
        }
        // Added even without a row, so index level - 1 still finds its slot.
        point_PlumoraSkins.emplace_back(slot);
    }
    isInit_ = true;
}

void MainGame_NextCircle::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }
