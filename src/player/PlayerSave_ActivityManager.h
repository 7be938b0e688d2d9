#pragma once
#include <optional>
#include <set>

#include "app/SceneSingleton.h"
#include "config/cfg/Enums.h"
#include "engine/core/Event.h"
#include "player/PlayerSave_ActivityData.h"
#include "player/SaveSlot.h"

namespace cfg {
class Currency;
class SkinPack;
class Shop_SkinPack;
class Shop_SkinCloud;
}  // namespace cfg

// The daily check-in progress and the shop's new-skin badges. At initialisation it follows the start-up
// daily clock (PlayerSaveHelper::onRefresh_Daily clears today's check-in flags), repairs a check-in count
// that the table no longer has, and works out the skin badges and the level-unlock badge. Main thread only.
class PlayerSave_ActivityManager : public SceneSingleton<PlayerSave_ActivityManager> {
    ENG_COMPONENT(PlayerSave_ActivityManager)
public:
    static constexpr const char* kKey = "playerSave_ActivityData";

    PlayerSave_ActivityManager() = default;
    PlayerSave_ActivityManager(const PlayerSave_ActivityManager& other) : SceneSingleton(other) {}

    PlayerSave_ActivityData& Data() { return slot_.Data(); }
    void Save() { slot_.Save(); }

    int dailyCheckInNum() { return Data().dailyCheckInNum; }
    // Stores the value when the check-in table has a row for it (0 up to rows - 1), else 0; saves.
    void dailyCheckInNum(int value);
    bool dailyCheckIn_IsGetToday() { return Data().dailyCheckIn_IsGetToday; }
    void dailyCheckIn_IsGetToday(bool value) { Data().dailyCheckIn_IsGetToday = value, Save(); }
    bool dailyCheckIn_IsPentaGetToday() { return Data().dailyCheckIn_IsPentaGetToday; }
    void dailyCheckIn_IsPentaGetToday(bool value) { Data().dailyCheckIn_IsPentaGetToday = value, Save(); }

    // Rows of the check-in table (0 before the tables are loaded).
    static int CheckInDays();

    // The skin ids whose new-skin badge was seen.
    const std::set<int>& GetSkinRedpoints();
    // Marks a skin's badge as seen: a background or other skin is recorded and its shop badge lowered by one;
    // then saves and works the skin badges out again. An id seen before changes nothing.
    void SetRedpoint(cfg::SkinType_Shop category, int skinId);
    // Shop_Skin_BG and Shop_Skin_Other: one per badge-flagged background or other skin not seen yet.
    void RefreshSkinRedpoint();

    // LevelUnlockSkin: 1 when some shop skin pack passes IsLevelModSkinRedpoint, else 0.
    void RefreshLevelModSkinRedpoint();
    // The row's pack is not owned, its price is in levels and that level is below the current checkpoint.
    bool IsLevelModSkinRedpoint(const cfg::Shop_SkinPack& row);
    bool IsLevelModSkinRedpoint(const cfg::Shop_SkinCloud& row);

protected:
    void OnInit() override;

private:
    bool UnlocksByLevel(const cfg::SkinPack* pack, const cfg::Currency& price);

    SaveSlot<PlayerSave_ActivityData> slot_{kKey};
    std::optional<std::set<int>> seen_;
    eng::Subscription dailySubscription_;
};
