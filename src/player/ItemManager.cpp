/*
 * Grants, charges and describes what the player can own: currencies, items and skin packs. Grants
 * write to the player record or the stamina manager and return a bundle for the reward windows;
 * AddReward joins the bundles of a whole table row, while GetRewardsData builds a similar bundle
 * without granting anything. Purchases charge through SubCurrency first and grant only when it
 * returns true. OnInit must run before the rest, since it fetches the item, pack and daily reward
 * tables that later calls look up.
 */
#include "player/ItemManager.h"

#include <optional>
#include <string>

#include "app/SpTools.h"
#include "app/ZelmorDebug.h"
#include "config/ShopTables.h"
#include "config/TableRules.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/Records.h"
#include "config/cfg/TableClasses.h"
#include "engine/core/Format.h"
#include "engine/prefs/PrefStore.h"
#include "player/DailyRewardPanel_Helper.h"
#include "player/GlobalDataManager.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "player/PlayerSave_ScoreManager.h"
#include "player/PlayerServiceHooks.h"
#include "player/StaminaMgr.h"
#include "ui/LocalizationMgr.h"
#include "ui/MessageBoxHealper.h"
#include "ui/NoticeHelper.h"

namespace {

PlayerSave_PlayerDataManager& Player() { return *PlayerSave_PlayerDataManager::Instance(); }

// Wraps a single entry as a bundle, so a lone currency or item has the same type as a pack's list
// and AddReward can add them together.
RewardsDataPtr One(std::shared_ptr<eng::Sprite> cover, int num, std::string name, NumberUnit unit = NumberUnit::normal,
                   SingleRewardType type = SingleRewardType::None) {
    auto entry = std::make_shared<SingleRewardsData>(std::move(cover), num, std::move(name), std::any{}, type, unit);
    return std::make_shared<RewardsData>(std::move(entry), false);
}

void Toast(const char* key) {
    NoticeHelper::ShowNotcie(LocalizationMgr::GetString(key), true, NoticeHelper::kDefaultTime);
}

// The currencies of a reward row that count (Need of at least 1), in row order.
std::vector<const cfg::Currency*> RowCurrencies(const cfg::RewardParent& row) {
    // A Reward row has one currency and a Reward_Fix row a list; another row type yields none. The
    // pointers lead into the row, so the result must not outlive it.
    std::vector<const cfg::Currency*> out;
    if (const auto* r = dynamic_cast<const cfg::Reward*>(&row)) {
        if (r->Currency.Need >= 1) out.push_back(&r->Currency);
    } else if (const auto* f = dynamic_cast<const cfg::Reward_Fix*>(&row)) {
        for (const cfg::Currency& c : f->Currencys)
            if (c.Need >= 1) out.push_back(&c);
    }
    return out;
}

}  // namespace

// Besides fetching tables, this hands the packs to AddSkins_SkinPack at every start. The false
// argument matters: with true, each pack already owned would pay its replacement currency again at
// every launch.
void ItemManager::OnInit() {
    TabrelConfigController& tables = *TabrelConfigController::Instance();
    lb_ItemConfig = tables.GetLB_ItemConfig();
    lb_SkinPackConfig = tables.GetLB_SkinPackConfig();
    lb_VIPDailyRewardConfig = tables.GetLB_VIPDailyRewardConfig();
    if (const auto* goldSprites = tables.GetLB_GoldSpriteConfig()) {
        // An amount that no row covers gives an empty sprite name.
        SpTools::SetGoldSpriteTable([goldSprites](int amount) {
            const cfg::GoldNum2Sprite* row = cfg::GoldSpriteRowFor(*goldSprites, amount);
            return row ? row->SpriteName : std::string();
        });
    }
    // The daily refresh clears the claim mark, which is what lets TryGetVIPDailyReward grant
    // again.
    if (PlayerSave_ScoreManager* score = PlayerSave_ScoreManager::Instance())
        dailySubscription_ =
            score->onRefresh_Daily.Subscribe([] { eng::PrefStore::Current().SetInt(kVIPDailyRewardKey, 0); });
    // Every pack comes with the game; a save from before a pack shipped gains it here.
    if (lb_SkinPackConfig)
        for (const cfg::SkinPack& pack : lb_SkinPackConfig->DataList()) AddSkins_SkinPack(pack, false);
}

int ItemManager::gold() { return Player().gold(); }

// Changes the balance only; AddCurrency adds the display part. Zero is accepted and returns true,
// while a negative amount or a type that cannot be credited, such as LevelNum, returns false and
// changes nothing.
bool ItemManager::CreditCurrency(cfg::CurrencyType type, int num) {
    if (num < 0) return false;
    PlayerSave_PlayerDataManager& p = Player();
    switch (type) {
        case cfg::CurrencyType::Gold:
            // The daily counter first: the balance's setter is the one that saves.
            p.goldGet_Daily(p.goldGet_Daily() + num);
            p.gold(p.gold() + num);
            return true;
        case cfg::CurrencyType::Star:
            p.starGet_Daily(p.starGet_Daily() + num);
            p.star(p.star() + num);
            return true;
        case cfg::CurrencyType::Stamina:
            StaminaMgr::Instance()->AddStamina(num);
            return true;
        case cfg::CurrencyType::InfiniteStamina:
            StaminaMgr::Instance()->AddInfiniteStaminaTime(num);
            return true;
        default:
            return false;
    }
}

// Credits first and describes afterwards, so null means that nothing was credited. Infinite
// stamina is labelled with the unit min, the others are plain counts.
RewardsDataPtr ItemManager::AddCurrency(cfg::CurrencyType type, int num) {
    if (!CreditCurrency(type, num)) return nullptr;
    switch (type) {
        case cfg::CurrencyType::Gold:
            return One(SpTools::GetGoldSprite(num), num, "Gold", NumberUnit::normal, SingleRewardType::Gold);
        case cfg::CurrencyType::Star:
            return One(SpTools::GetStarSprite(), num, "Star");
        case cfg::CurrencyType::Stamina:
            return One(SpTools::GetStaminaSprite(), num, "Stamina");
        case cfg::CurrencyType::InfiniteStamina:
            return One(SpTools::GetStaminaSprite(), num, "InfiniteStamina", NumberUnit::min);
        default:
            return nullptr;
    }
}

RewardsDataPtr ItemManager::AddCurrency(const cfg::Currency& c) { return AddCurrency(c.CurrencyType, c.Need); }

// An unknown id is stopped before the analytics event, so an acquisition that did not happen is
// not reported.
RewardsDataPtr ItemManager::AddItem(int id, int num, AcquisitionMethod method) {
    const cfg::ItemData* row = lb_ItemConfig ? lb_ItemConfig->GetOrDefault(id) : nullptr;
    if (!row) {
        ZelmorDebug::LogError(eng::Format("ItemManager: item {0} is not in the item table; not granted", id));
        return nullptr;
    }
    PlayerServiceHooks::SendEvent("ItemAcquisitionMethod",
                                  {{"method", EnumName(method)}, {"itemid", std::to_string(id)}});
    Player().AddItem(id, num);
    return One(SpTools::GetItemSprite(row->Name), num, row->Name);
}

// Null for a skin already owned, so a pack's bundle lists only the skins that are new. The payload
// is a pointer to the table row, not a copy, and has to be read back as const cfg::SkinData*.
SingleRewardsDataPtr ItemManager::AddSkin(const cfg::SkinData& skin) {
    if (Player().HaveSkin(skin)) return nullptr;
    Player().AddPlumoraSkinSaveData(skin);
    return std::make_shared<SingleRewardsData>(SpTools::GetSkinSprite(skin.Name), 1, skin.Name, std::any(&skin),
                                               SingleRewardType::None, NumberUnit::normal);
}

// Grants a pack, or replaces it with its RewardTransformed currency when it is already owned. The
// replacement is credited only when the argument is true: for 100 gold, true raises the balance by
// 100 and false leaves it alone. The returned bundle lists the 100 and is marked as transformed in
// both cases; OnInit and BuyPack, which pass false, ignore it.
RewardsDataPtr ItemManager::AddSkins_SkinPack(const cfg::SkinPack& pack, bool isRewardTransformed) {
    auto bundle = std::make_shared<RewardsData>();
    if (Player().HaveSkinPack(pack)) {
        ZelmorDebug::LogWarning("已经拥有pack，将进行自动转换" + std::to_string(pack.Id));
        if (isRewardTransformed) AddCurrency(pack.RewardTransformed);
        const char* kind = EnumName(pack.RewardTransformed.CurrencyType);
        bundle->Insert(pack.LanguageName,
                       std::make_shared<SingleRewardsData>(SpTools::GetUnlockSprite(pack.RewardTransformed, true),
                                                           pack.RewardTransformed.Need, kind ? kind : "", std::any{},
                                                           SingleRewardType::None, NumberUnit::normal));
        bundle->isRewardTransformed = true;
        return bundle;
    }
    for (const cfg::SkinData* skin : pack.SkinGains_Ref) {
        if (!skin) continue;
        if (SingleRewardsDataPtr entry = AddSkin(*skin)) bundle->Insert(entry->name, entry);
    }
    // The pack is recorded even when all its skins were owned one by one before; the bundle is
    // then empty, but the next grant takes the replacement path.
    Player().AddPMSkinPackData(pack);
    return bundle;
}

// Grants the row once per round: currencies, then packs, then items. Ownership is checked anew
// each time, so with 2 rounds a new pack gives its skins in the first and its replacement currency
// in the second. Zero or fewer rounds give an empty bundle, not null.
RewardsDataPtr ItemManager::AddReward(const cfg::RewardParent& row, int rounds, AcquisitionMethod method) {
    RewardsDataPtr running = std::make_shared<RewardsData>();
    for (int round = 0; round < rounds; ++round) {
        for (const cfg::Currency* c : RowCurrencies(row)) running = running + AddCurrency(*c);
        for (std::size_t i = 0; i < row.IdSkinPacks.size(); ++i) {
            // The two lists run in parallel: the reference is the resolved row, the id is kept to
            // name a pack that did not resolve. The size test covers a shorter reference list.
            const cfg::SkinPack* pack = i < row.IdSkinPacks_Ref.size() ? row.IdSkinPacks_Ref[i] : nullptr;
            if (!pack) {
                ZelmorDebug::LogError(
                    eng::Format("ItemManager: skin pack {0} is not in the pack table; skipped", row.IdSkinPacks[i]));
                continue;
            }
            running = running + AddSkins_SkinPack(*pack, true);
        }
        for (const cfg::item::ItemExchange& item : row.IdItem) running = running + AddItem(item.Id, item.Num, method);
    }
    return running;
}

// Returns true when the price is met, and callers grant only then. A negative amount is refused
// because subtracting it would add to the balance.
bool ItemManager::SubCurrency(cfg::CurrencyType type, int num) {
    if (num < 0) {
        ZelmorDebug::LogError("减少负数？");
        return false;
    }
    PlayerSave_PlayerDataManager& p = Player();
    switch (type) {
        case cfg::CurrencyType::Gold:
            // Paying the exact balance is allowed: 50 minus 50 is 0, which is not below zero.
            if (p.gold() - num < 0) {
                Toast("Insufficient gold coins");
                return false;
            }
            // The daily cost goes first for the same reason as in CreditCurrency: the balance's
            // setter saves both.
            p.goldCost_Daily(p.goldCost_Daily() + num);
            p.gold(p.gold() - num);
            return true;
        case cfg::CurrencyType::Star:
            if (p.star() - num < 0) {
                Toast("Insufficient star");
                return false;
            }
            p.starCost_Daily(p.starCost_Daily() + num);
            p.star(p.star() - num);
            return true;
        case cfg::CurrencyType::Stamina:
            // The stamina manager checks and deducts in one call, so there is no separate balance
            // test here.
            if (!StaminaMgr::Instance()->SubStamina(num)) {
                Toast("Insufficient stamina");
                return false;
            }
            return true;
        case cfg::CurrencyType::InfiniteStamina:
            ZelmorDebug::LogWarning("无限体力不可减少");
            return true;
        case cfg::CurrencyType::LevelNum:
            // A level is a condition, not a payment, and nothing is deducted. The checkpoint must
            // be past the level: a price of 5 passes from checkpoint 6 on, and at 5 the message
            // box appears.
            if (num < GlobalDataManager::Instance()->curCheckPoint) return true;
            MessageBoxHealper::Show_OneButtonMSGBos(
                LocalizationMgr::GetString("you need finish : level") + std::to_string(num), nullptr, true);
            return false;
        default:
            return false;
    }
}

bool ItemManager::SubCurrency(const cfg::Currency& c) { return SubCurrency(c.CurrencyType, c.Need); }

bool ItemManager::SubItem(int id, int num) { return Player().SubItem(id, num); }

std::pair<bool, RewardsDataPtr> ItemManager::BuyItem(const cfg::Shop_Item& row, bool /*isShowPanel_GetRewards*/) {
    // Empty when the rule finds no gold price in the row; such a row cannot be bought here.
    const std::optional<std::int32_t> gold = cfg::GadgetGoldPrice(row);
    // Too little gold ends the purchase here without a message, before SubCurrency could show its
    // toast. The caller has to react to the false.
    if (!gold || Player().gold() < *gold) return {false, nullptr};
    if (!SubCurrency(row.Price)) return {false, nullptr};
    return {true, AddItem(row.ItemGain, 1, AcquisitionMethod::GoldBuy)};
}

// Shared by both kinds of skin shop row. The pack is checked before the charge, so an unresolved
// reference costs the player nothing.
bool ItemManager::BuyPack(const cfg::Currency& price, const cfg::SkinPack* pack) {
    if (!pack) {
        ZelmorDebug::LogError("ItemManager: the shop row's skin pack is not in the pack table; nothing bought");
        return false;
    }
    if (!SubCurrency(price)) return false;
    AddSkins_SkinPack(*pack, false);
    Toast("Purchase successful");
    PlayerServiceHooks::SendEvent("ClickSkinPage_Buy_Success", {});
    return true;
}

bool ItemManager::BuySkinPack(const cfg::Shop_SkinPack& row) { return BuyPack(row.Price, row.SkinGain_Ref); }

bool ItemManager::BuySkinCloud(const cfg::Shop_SkinCloud& row) { return BuyPack(row.Price, row.SkinGain_Ref); }

// A key that was never written reads as 0, so a new player can claim.
bool ItemManager::IsVIPDailyRewardClaimed() const {
    return eng::PrefStore::Current().GetInt(kVIPDailyRewardKey, 0) != 0;
}

// With true the window is returned for the caller to queue; with false it is shown at once. A pair
// of nulls therefore means either that nothing was granted or that the window is already up. A
// missing table is caught before the mark is set, so it does not use up the day's claim.
std::pair<IUIManagerExtension*, UIWindowContextDataPtr> ItemManager::TryGetVIPDailyReward(bool isReturnPanelQueueData) {
    if (IsVIPDailyRewardClaimed() || !lb_VIPDailyRewardConfig) return {nullptr, nullptr};
    // Marked before the grant: a crash in between loses one day's currency rather than granting it twice.
    eng::PrefStore::Current().SetInt(kVIPDailyRewardKey, 1);
    RewardsDataPtr rewards = AddCurrency(lb_VIPDailyRewardConfig->DailyReward());
    if (isReturnPanelQueueData) return DailyRewardPanel_Helper::GetPanelQueueData(rewards);
    DailyRewardPanel_Helper::Show(rewards);
    return {nullptr, nullptr};
}

// A preview of one round of the row: it reads the tables and leaves the record alone. Packs appear
// as one entry each, not as their separate skins, and ownership is not considered, so a pack that
// AddReward would convert to currency still shows as a pack. The entries' payloads point at table
// rows.
RewardsDataPtr ItemManager::GetRewardsData(const cfg::RewardParent& row) {
    auto bundle = std::make_shared<RewardsData>();
    for (const cfg::SkinPack* pack : row.IdSkinPacks_Ref) {
        if (!pack) continue;
        bundle->Insert(pack->Name,
                       std::make_shared<SingleRewardsData>(SpTools::GetSkinSprite(pack->Name), 1, pack->Name,
                                                           std::any(pack), SingleRewardType::Skin, NumberUnit::normal));
    }
    for (const cfg::item::ItemExchange& item : row.IdItem) {
        const cfg::ItemData* data = lb_ItemConfig ? lb_ItemConfig->GetOrDefault(item.Id) : nullptr;
        if (!data) {
            ZelmorDebug::LogError(eng::Format("ItemManager: item {0} is not in the item table; not shown", item.Id));
            continue;
        }
        bundle->Insert(data->Name,
                       std::make_shared<SingleRewardsData>(SpTools::GetItemSprite(data->Name), item.Num, data->Name,
                                                           std::any(data), SingleRewardType::Item, NumberUnit::normal));
    }
    // Uses the same filter as AddReward, so a currency with a Need below 1 is neither shown nor
    // granted.
    for (const cfg::Currency* c : RowCurrencies(row)) {
        const char* kind = EnumName(c->CurrencyType);
        bool gold = c->CurrencyType == cfg::CurrencyType::Gold;
        bool infinite = c->CurrencyType == cfg::CurrencyType::InfiniteStamina;
        bundle->Insert(kind ? kind : "", std::make_shared<SingleRewardsData>(
                                             SpTools::GetUnlockSprite(*c, true), c->Need, kind ? kind : "", std::any{},
                                             gold ? SingleRewardType::Gold : SingleRewardType::None,
                                             infinite ? NumberUnit::min : NumberUnit::normal));
    }
    return bundle;
}

// Built on the first call and then reused. If the table has several default rows for one avatar
// type, the first in table order wins. The values point into the table.
const std::map<cfg::AvatarType, const cfg::AvatarsData*>& ItemManager::GetDefaultAvatar() {
    if (!defaultAvatarBuilt_) {
        // Set before the table is asked for, so a missing table leaves an empty map that later
        // calls return as it is.
        defaultAvatarBuilt_ = true;
        if (const auto* avatars = TabrelConfigController::Instance()->GetLB_AvatarsConfig())
            for (const cfg::AvatarsData& row : avatars->DataList())
                if (row.IsDefault && !defaultAvatarDic_.contains(row.AvatarType))
                    defaultAvatarDic_[row.AvatarType] = &row;
    }
    return defaultAvatarDic_;
}
