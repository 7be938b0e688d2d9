/*
 * Decides whether the new-skin tip applies: the configured pack must exist in the pack table, and
 * the player must own some skin but not that pack.
 */
#include "player/NewSkinTipMark.h"

#include <algorithm>

#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "player/PlayerSave_PlayerDataManager.h"

bool NewSkinTipMark::Evaluate(PlayerSave_PlayerDataManager& record) {
    const TabrelConfigController& tables = *TabrelConfigController::Instance();
    const auto* settings = tables.GetLB_GameSettingConfig();
    const auto* packs = tables.GetLB_SkinPackConfig();
    const cfg::SkinPack* tip = settings && packs ? packs->GetOrDefault(settings->SkinTip()) : nullptr;
    if (!tip) return false;
    const auto& groups = record.Data().plumoraSkinPackDatas;
    // Groups with an empty skin list do not count, so a player without skins gets false.
    const bool ownsAny = std::any_of(groups.begin(), groups.end(),
                                     [](const PlumoraSkinPackSave_Group& g) { return !g.plumoraSkinDatas.empty(); });
    return ownsAny && !record.HaveSkinPack(*tip);
}
