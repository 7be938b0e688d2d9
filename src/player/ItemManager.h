#pragma once
#include <map>
#include <utility>

#include "app/SceneSingleton.h"
#include "config/cfg/Enums.h"
#include "engine/core/Event.h"
#include "player/AcquisitionMethod.h"
#include "player/RewardsData.h"
#include "ui/UIWindowContextData.h"

namespace cfg {
class Currency;
class RewardParent;
class SkinData;
class SkinPack;
class AvatarsData;
class Shop_Item;
class Shop_SkinPack;
class Shop_SkinCloud;
class LB_ItemConfig;
class LB_SkinPackConfig;
class LB_VIPDailyRewardConfig;
}  // namespace cfg
class IUIManagerExtension;

// The one place where currencies, items and skins are granted and paid. Balances live in the player record
// and in StaminaMgr; every grant returns the bundle of what it granted (null: nothing), every payment
// whether it was paid. Gold and star grants and payments count into the record's daily counters. A payment
// above the balance is refused with a toast. Main thread only.
class ItemManager : public SceneSingleton<ItemManager> {
    ENG_COMPONENT(ItemManager)
public:
    // Preference key of the day's VIP currency mark (1 once granted, back to 0 at the daily reset).
    static constexpr const char* kVIPDailyRewardKey = "VIPDailyRewardClaimed";

    ItemManager() = default;
    ItemManager(const ItemManager& other) : SceneSingleton(other) {}

    const cfg::LB_ItemConfig* lb_ItemConfig = nullptr;
    const cfg::LB_SkinPackConfig* lb_SkinPackConfig = nullptr;
    const cfg::LB_VIPDailyRewardConfig* lb_VIPDailyRewardConfig = nullptr;

    RewardsDataPtr AddCurrency(cfg::CurrencyType type, int num);
    // The balance change of AddCurrency alone, for a grant that shows no reward (a merge's stars); false, and
    // nothing added, for a negative amount or a type that is not a currency.
    bool CreditCurrency(cfg::CurrencyType type, int num);
    RewardsDataPtr AddCurrency(const cfg::Currency& c);
    // An id the item table lacks is logged and skipped (null).
    RewardsDataPtr AddItem(int id, int num, AcquisitionMethod method);
    SingleRewardsDataPtr AddSkin(const cfg::SkinData& skin);
    RewardsDataPtr AddSkins_SkinPack(const cfg::SkinPack& pack, bool isRewardTransformed);
    RewardsDataPtr AddReward(const cfg::RewardParent& row, int rounds, AcquisitionMethod method);

    bool SubCurrency(cfg::CurrencyType type, int num);
    bool SubCurrency(const cfg::Currency& c);
    bool SubItem(int id, int num);

    std::pair<bool, RewardsDataPtr> BuyItem(const cfg::Shop_Item& row, bool isShowPanel_GetRewards);
    bool BuySkinPack(const cfg::Shop_SkinPack& row);
    bool BuySkinCloud(const cfg::Shop_SkinCloud& row);

    std::pair<IUIManagerExtension*, UIWindowContextDataPtr> TryGetVIPDailyReward(bool isReturnPanelQueueData);
    bool IsVIPDailyRewardClaimed() const;
    RewardsDataPtr GetRewardsData(const cfg::RewardParent& row);
    const std::map<cfg::AvatarType, const cfg::AvatarsData*>& GetDefaultAvatar();
    int gold();

protected:
    void OnInit() override;

private:
    bool BuyPack(const cfg::Currency& price, const cfg::SkinPack* pack);

    std::map<cfg::AvatarType, const cfg::AvatarsData*> defaultAvatarDic_;
    bool defaultAvatarBuilt_ = false;
    eng::Subscription dailySubscription_;
};
