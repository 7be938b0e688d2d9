/*
 * Keeps the daily check-in progress and derives the skin badges from the configuration and the
 * player's record. OnInit hooks the daily reset, repairs the stored count and builds the badges;
 * both refresh functions clear before they mark, so they can be called repeatedly. Seen skins are
 * held twice, as the saved list and as a set for lookup, and SetRedpoint extends both.
 */
#include "player/PlayerSave_ActivityManager.h"

#include "config/ShopTables.h"
#include "config/cfg/TableClasses.h"
#include "player/GlobalDataManager.h"
#include "player/PlayerDataTables.h"
#include "player/PlayerSaveHelper.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "ui/RedPointNotify.h"

using Vorn::ERedPointItem;
using Vorn::RedPointNotify;

namespace {

// Categories without a badge give nullopt; their skins are neither marked nor recorded as seen.
std::optional<ERedPointItem> ShopBadge(cfg::SkinType_Shop category) {
    switch (category) {
        case cfg::SkinType_Shop::BG:
            return ERedPointItem::Shop_Skin_BG;
        case cfg::SkinType_Shop::Other:
            return ERedPointItem::Shop_Skin_Other;
        default:
            return std::nullopt;
    }
}

}  // namespace

void PlayerSave_ActivityManager::OnInit() {
    // Must be subscribed before RefreshAndSentAction runs: that call moves the boundary, so a
    // missed reset is not raised again that day.
    if (PlayerSaveHelper* helper = PlayerSaveHelper::Instance())
        dailySubscription_ = helper->onRefresh_Daily.Subscribe([this] {
            dailyCheckIn_IsGetToday(false);
            dailyCheckIn_IsPentaGetToday(false);
        });
    // A count the table no longer has (it shrank, or the record was edited) starts the cycle again.
    int stored = Data().dailyCheckInNum;
    if (stored < 0 || stored >= CheckInDays()) dailyCheckInNum(0);
    RefreshSkinRedpoint();
    RefreshLevelModSkinRedpoint();
}

// Without a table this is 0, which puts every count out of range. The table must therefore be
// loaded before OnInit for stored progress to survive.
int PlayerSave_ActivityManager::CheckInDays() {
    const cfg::TabrelDailyCheckInConfig* table = PlayerDataTables::DailyCheckIn();
    return table ? static_cast<int>(table->DataList().size()) : 0;
}

// Wraps at the end of the cycle: with seven rows, 6 is kept and 7 is stored as 0.
void PlayerSave_ActivityManager::dailyCheckInNum(int value) {
    // A negative count would index before the first day.
    Data().dailyCheckInNum = value >= 0 && value < CheckInDays() ? value : 0;
    Save();
}

const std::set<int>& PlayerSave_ActivityManager::GetSkinRedpoints() {
    if (!seen_) {
        const auto& list = Data().redPoint_PlumoraSkins;
        seen_.emplace(list.begin(), list.end());
    }
    return *seen_;
}

void PlayerSave_ActivityManager::SetRedpoint(cfg::SkinType_Shop category, int skinId) {
    if (GetSkinRedpoints().contains(skinId)) return;
    if (std::optional<ERedPointItem> badge = ShopBadge(category)) {
        Data().redPoint_PlumoraSkins.push_back(skinId);
        // The lookup above has already filled seen_. List and set must grow together, or the
        // recount below would still mark this skin.
        seen_->insert(skinId);
        RedPointNotify::AddMark(*badge, -1);
    }
    Save();
    RefreshSkinRedpoint();
}

void PlayerSave_ActivityManager::RefreshSkinRedpoint() {
    // Cleared first because the loop adds one per unseen flagged row: three such rows with one
    // seen give 2, on each call.
    RedPointNotify::ClearMark(ERedPointItem::Shop_Skin_BG);
    RedPointNotify::ClearMark(ERedPointItem::Shop_Skin_Other);
    const cfg::Tabrel_PlumoraSkinConfig* skins = PlayerDataTables::Skins();
    if (!skins) return;
    const std::set<int>& seen = GetSkinRedpoints();
    for (const cfg::SkinData& row : skins->DataList()) {
        if (!row.IsReadPoint || seen.contains(row.SkinID)) continue;
        if (std::optional<ERedPointItem> badge = ShopBadge(row.SkinTypeShop)) RedPointNotify::AddMark(*badge, 1);
    }
}

void PlayerSave_ActivityManager::RefreshLevelModSkinRedpoint() {
    RedPointNotify::ClearMark(ERedPointItem::LevelUnlockSkin);
    const cfg::LB_Shop_SkinPackConfig* shop = PlayerDataTables::ShopSkinPacks();
    if (!shop) return;
    for (const cfg::Shop_SkinPack& row : shop->DataList()) {
        if (IsLevelModSkinRedpoint(row)) {
            // A flag, not a count: the first row that qualifies sets 1 and ends the search.
            RedPointNotify::SetMark(ERedPointItem::LevelUnlockSkin, 1);
            return;
        }
    }
}

bool PlayerSave_ActivityManager::IsLevelModSkinRedpoint(const cfg::Shop_SkinPack& row) {
    return UnlocksByLevel(row.SkinGain_Ref, row.Price);
}

bool PlayerSave_ActivityManager::IsLevelModSkinRedpoint(const cfg::Shop_SkinCloud& row) {
    return UnlocksByLevel(row.SkinGain_Ref, row.Price);
}

// True while the pack is not owned and the current checkpoint meets the price's level requirement;
// a missing manager gives false.
bool PlayerSave_ActivityManager::UnlocksByLevel(const cfg::SkinPack* pack, const cfg::Currency& price) {
    // A shop row whose pack is missing from the pack table has nothing to unlock.
    if (!pack) return false;
    PlayerSave_PlayerDataManager* player = PlayerSave_PlayerDataManager::Instance();
    if (!player || player->HaveSkinPack(*pack)) return false;
    GlobalDataManager* global = GlobalDataManager::Instance();
    return global && cfg::IsLevelRequirementMet(price, global->curCheckPoint);
}
