/*
 * Forwards the player record's configuration reads to two controllers, holding no state and
 * caching nothing, so a table loaded later is picked up on the next call. The table getters pass
 * on the controller's pointer as it is, null included. The last two functions copy designer
 * settings out and supply a fallback of their own.
 */
#include "player/PlayerDataTables.h"

#include "config/ConfigController.h"
#include "config/TabrelConfigController.h"

namespace {
// Precondition: the controller instance exists. Only the table pointers obtained from it may be
// null.
const TabrelConfigController& Tables() { return *TabrelConfigController::Instance(); }
}  // namespace

const cfg::Tabrel_PlumoraSkinConfig* PlayerDataTables::Skins() { return Tables().GetTabrel_PlumoraSkinConfig(); }
const cfg::LB_SkinPackConfig* PlayerDataTables::SkinPacks() { return Tables().GetLB_SkinPackConfig(); }
const cfg::LB_AvatarsConfig* PlayerDataTables::Avatars() { return Tables().GetLB_AvatarsConfig(); }
const cfg::LB_GadgetConfig* PlayerDataTables::Gadgets() { return Tables().GetLB_GadgetConfig(); }
const cfg::LB_GadgetSettingConfig* PlayerDataTables::GadgetSettings() { return Tables().GetLB_GadgetSettingConfig(); }
const cfg::LB_GameConfigurationConfig* PlayerDataTables::GameConfiguration() {
    return Tables().GetLB_GameConfigurationConfig();
}
const cfg::TabrelPlumora_Skin_Level_RelationshipConfig* PlayerDataTables::SkinLevelRelation() {
    return Tables().GetTabrelPlumora_Skin_Level_RelationshipConfig();
}
const cfg::TabrelSkin_UIIDFix_Config* PlayerDataTables::SkinUIIDFix() {
    return Tables().GetTabrelSkin_UIIDFix_Config();
}
const cfg::TabrelDailyCheckInConfig* PlayerDataTables::DailyCheckIn() { return Tables().GetTabrelDailyCheckInConfig(); }
const cfg::LB_Shop_SkinPackConfig* PlayerDataTables::ShopSkinPacks() { return Tables().LB_Shop_SkinPackConfig(); }

std::vector<int> PlayerDataTables::UiSkinAtlasIds() {
    std::vector<int> ids;
    const ConfigController* config = ConfigController::Instance();
    // A missing controller and a missing atlas asset both skip the loop and give an empty list.
    // Asset order is kept because the first id is the default.
    if (const PlumoraAltasConfig* atlases = config ? config->GetPlumoraAltasConfig() : nullptr)
        for (const PlumoraAltasData& entry : atlases->uiSkinAltas) ids.push_back(entry.id);
    return ids;
}

int PlayerDataTables::GoldTodayADGoldRemainingTime() {
    const ConfigController* config = ConfigController::Instance();
    const GameBaseConfig* base = config ? config->GetGameBaseConfig() : nullptr;
    // A freshly built GameBaseConfig supplies the fallback, so the default is not repeated here.
    return base ? base->gold_TodayADGold_RemainingTime : GameBaseConfig{}.gold_TodayADGold_RemainingTime;
}
