#pragma once
#include <vector>

namespace cfg {
class Tabrel_PlumoraSkinConfig;
class LB_SkinPackConfig;
class LB_AvatarsConfig;
class LB_GadgetConfig;
class LB_GadgetSettingConfig;
class LB_GameConfigurationConfig;
class TabrelPlumora_Skin_Level_RelationshipConfig;
class TabrelSkin_UIIDFix_Config;
class TabrelDailyCheckInConfig;
class LB_Shop_SkinPackConfig;
}  // namespace cfg

// What the player record reads of the configuration. Tables come from TabrelConfigController (null before
// they are loaded: callers treat that as an empty table); the designer settings from ConfigController.
class PlayerDataTables {
public:
    static const cfg::Tabrel_PlumoraSkinConfig* Skins();
    static const cfg::LB_SkinPackConfig* SkinPacks();
    static const cfg::LB_AvatarsConfig* Avatars();
    static const cfg::LB_GadgetConfig* Gadgets();
    static const cfg::LB_GadgetSettingConfig* GadgetSettings();
    static const cfg::LB_GameConfigurationConfig* GameConfiguration();
    static const cfg::TabrelPlumora_Skin_Level_RelationshipConfig* SkinLevelRelation();
    static const cfg::TabrelSkin_UIIDFix_Config* SkinUIIDFix();
    static const cfg::TabrelDailyCheckInConfig* DailyCheckIn();
    static const cfg::LB_Shop_SkinPackConfig* ShopSkinPacks();

    // Ids of the UI skin atlas list of "Config/PlumoraAltasConfig", first = default (empty before it is
    // loaded: every id is then taken as valid).
    static std::vector<int> UiSkinAtlasIds();
    // "Config/GameBaseConfig" gold_TodayADGold_RemainingTime; the asset's default before it is loaded.
    static int GoldTodayADGoldRemainingTime();
};
