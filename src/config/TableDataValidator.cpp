/*
 * Cross-checks the loaded tables after their references are resolved and collects the broken rules
 * it finds instead of stopping at the first. Validate builds one Checker over its result vector
 * and passes it to a check function per subject, which reads the tables and appends through
 * Report. These functions share no other state, so their order only sets the order of the issues.
 * The tables must be loaded first, because the checks follow getters and resolved _Ref fields
 * directly. Text keys come last, and only when the caller supplies a lookup.
 */
#include "config/TableDataValidator.h"

#include <algorithm>
#include <map>
#include <string_view>

#include "config/LevelModeTables.h"
#include "config/ShopTables.h"
#include "config/cfg/TabrelConfigGetters.h"

namespace {

using Issue = TableDataValidator::Issue;

// Parameter keys that each buff template's kind reads, and whether the value is a whole number.
struct BuffParam {
    const char* key;
    // Chooses the parser: ParamAsInt when true, ParamAsFloat when false.
    bool integer;
};
// Built on the first call and shared afterwards. A template name that is no key here is reported
// as unknown, so a new template needs an entry even when it reads no parameters, as Buff_Frozen
// has.
const std::map<std::string, std::vector<BuffParam>>& BuffTemplateParams() {
    static const std::map<std::string, std::vector<BuffParam>> params = {
        {"Buff_CircleBomb", {{"boomRadiusMul", false}}},
        {"Buff_CrossBomb", {{"boomRadiusMul", false}}},
        {"Buff_AllSame", {{"boomRadiusMul", false}}},
        {"Buff_Copter", {{"copterNum", true}, {"copterMergeNum", true}, {"LevelModeItemid", true}}},
        {"Buff_Frozen", {}},
    };
    return params;
}

// Level-mode items that merge buffs ask for by name.
constexpr const char* kRequiredLevelModeItems[] = {"LevelModeItem_Bomb",
                                                   "LevelModeItem_Bomb_Stronger1",
                                                   "LevelModeItem_Cross",
                                                   "LevelModeItem_Cross_Double",
                                                   "LevelModeItem_Cross_3Mul",
                                                   "LevelModeItem_AllPMBeSame",
                                                   "LevelModeItem_AllPMBeSame_LongTime",
                                                   "LevelModeItem_Copter"};
// Items of the bomb kind, which read "ParticleName".
constexpr const char* kBombLevelModeItems[] = {"LevelModeItem_Bomb", "LevelModeItem_Bomb_Stronger1"};

constexpr const char* kRequiredAudio[] = {"Merge", "BiggestPm"};
// Keys that must exist in the season reward table. They are looked up one by one, so -1 is a key
// like the others and does not end the list.
constexpr int kSeasonRows[] = {1, 2, 3, -1};
// Building ids are counted from here by row index: row 0 wants 1001, row 4 wants 1005.
constexpr int kFirstBuildingId = 1001;
constexpr int kPieceLevels = 11;

bool IsPieceLevel(int level) { return level >= 1 && level <= kPieceLevels; }

// A null from EnumName falls back to the number, because a std::string cannot be built from null
// and the message should show the row's value even when it has no name.
std::string KindName(cfg::MapPropType kind) {
    const char* name = cfg::EnumName(kind);
    return name ? name : std::to_string(static_cast<int>(kind));
}

std::string CurrencyName(cfg::CurrencyType type) {
    const char* name = cfg::EnumName(type);
    return name ? name : std::to_string(static_cast<int>(type));
}

// Collects issues for the check functions and holds the reward checks that several of them share.
// It keeps a reference to the caller's vector, so that vector has to outlive it.
class Checker {
public:
    explicit Checker(std::vector<Issue>& issues) : issues_(issues) {}

    // The extension is added here, so callers pass the bare kFileName of a table. An empty row
    // means that the issue concerns the table as a whole.
    void Report(const char* file, std::string row, const char* rule, std::string message) {
        issues_.push_back({std::string(file) + ".json", std::move(row), rule, std::move(message)});
    }

    // Gives labels such as "row 3 (id 1004)". The index counts from 0 in file order, so it finds
    // the row even when its key is wrong or repeated.
    static std::string Row(std::size_t index, std::string_view keyName, const std::string& key) {
        return "row " + std::to_string(index) + " (" + std::string(keyName) + " " + key + ")";
    }
    static std::string Row(std::size_t index, std::string_view keyName, int key) {
        return Row(index, keyName, std::to_string(key));
    }

    // Rewards must name skin packs and items that exist.
    void CheckReward(const char* file, const std::string& row, const std::string& field,
                     const cfg::RewardParent& reward, const cfg::LB_ItemConfig& items) {
        // IdSkinPacks_Ref runs parallel to IdSkinPacks, with null where an id found no pack, so
        // the shared index leads from the null to the id to print. Both lists must have the same
        // length, which needs the references resolved before this runs.
        for (std::size_t i = 0; i < reward.IdSkinPacks.size(); ++i)
            if (!reward.IdSkinPacks_Ref[i])
                Report(file, row, "reference", field + ": no skin pack " + std::to_string(reward.IdSkinPacks[i]));
        for (const auto& item : reward.IdItem)
            if (!items.GetOrDefault(item.Id))
                Report(file, row, "reference", field + ": no item " + std::to_string(item.Id));
        // The currencies sit in the derived reward types. The pointer form of dynamic_cast gives
        // null for another type, so a reward that is neither kind simply gets no currency check.
        if (const auto* single = dynamic_cast<const cfg::Reward*>(&reward))
            CheckGrant(file, row, field, single->Currency);
        if (const auto* fixed = dynamic_cast<const cfg::Reward_Fix*>(&reward))
            for (const auto& currency : fixed->Currencys) CheckGrant(file, row, field, currency);
    }

    // A level requirement is never granted, so a reward of one pays nothing.
    void CheckGrant(const char* file, const std::string& row, const std::string& field, const cfg::Currency& currency) {
        // LevelNum with 5 is reported here, while LevelNum with 0 passes: it misses this test, and
        // the range test below lets LevelNum itself through. That second test relies on Gold being
        // the lowest and LevelNum the highest enumerator, so a currency added after LevelNum would
        // be reported as unknown.
        if (currency.CurrencyType == cfg::CurrencyType::LevelNum && currency.Need >= 1)
            Report(file, row, "reward-currency", field + ": LevelNum is a requirement and cannot be granted");
        else if (currency.CurrencyType > cfg::CurrencyType::LevelNum || currency.CurrencyType < cfg::CurrencyType::Gold)
            Report(file, row, "reward-currency",
                   field + ": unknown CurrencyType " + std::to_string(static_cast<int>(currency.CurrencyType)));
    }

private:
    std::vector<Issue>& issues_;
};

// Checks that each skin slot has one default skin, that piece levels and piece slots are related
// in both directions, and that the skin ids in two further tables exist.
void CheckSkins(const TabrelConfigGetters& t, Checker& c) {
    const auto& skins = *t.GetTabrel_PlumoraSkinConfig();
    const char* file = cfg::Tabrel_PlumoraSkinConfig::kFileName;
    const auto& bySlot = skins.DataMap_SkinType();
    for (int slot = 0; slot <= static_cast<int>(cfg::SkinType::Cloud); ++slot) {
        // The loop walks the numbers from 0 to Cloud, so the slots must stay contiguous with Cloud
        // last, and each needs a name, because a std::string cannot be built from null.
        std::string name = cfg::EnumName(static_cast<cfg::SkinType>(slot));
        const auto* rows = bySlot.Find(static_cast<cfg::SkinType>(slot));
        if (!rows) {
            c.Report(file, "", "skin-slot-default", "slot " + name + " has no skin");
            // There is no row list for this slot, so the count below would dereference null.
            continue;
        }
        // Counted in full instead of stopping at the first, so that none and several are both
        // caught and reported with their number.
        int defaults = 0;
        for (const auto* row : *rows) defaults += row->IsDefault ? 1 : 0;
        if (defaults != 1)
            c.Report(file, "", "skin-slot-default",
                     "slot " + name + " has " + std::to_string(defaults) + " default skins, wants 1");
    }

    const auto& relations = *t.GetTabrelPlumora_Skin_Level_RelationshipConfig();
    const char* relFile = cfg::TabrelPlumora_Skin_Level_RelationshipConfig::kFileName;
    // Walks the expected levels and slots to find those without a row. Level 1 is paired with slot
    // 0 and level 11 with slot 10. The two lookups are separate, so one lost row can cause a
    // report for its level and another for its slot.
    for (int level = 1; level <= kPieceLevels; ++level) {
        if (!relations.GetByLevel(level))
            c.Report(relFile, "", "skin-level-relation", "no row for piece level " + std::to_string(level));
        auto slot = static_cast<cfg::SkinType>(level - 1);
        if (!relations.GetBySkinType(slot))
            c.Report(relFile, "", "skin-level-relation", std::string("no row for slot ") + cfg::EnumName(slot));
    }
    // The loop above finds what is missing, this one what is extra: an added row for level 12 or
    // slot 11 disturbs no lookup above and shows up only here.
    const auto& relRows = relations.DataList();
    for (std::size_t i = 0; i < relRows.size(); ++i)
        if (relRows[i].Level < 1 || relRows[i].Level > kPieceLevels ||
            static_cast<int>(relRows[i].SkinType) >= kPieceLevels || static_cast<int>(relRows[i].SkinType) < 0)
            c.Report(relFile, Checker::Row(i, "level", relRows[i].Level), "skin-level-relation",
                     "relates a piece level to a slot that is no piece slot, or to a level outside 1..11");

    // SkinIDs holds bare ids, so one row can give several reports, one for each entry that is not
    // in the skin table.
    const auto& fixes = t.GetTabrelSkin_UIIDFix_Config()->DataList();
    for (std::size_t i = 0; i < fixes.size(); ++i)
        for (int id : fixes[i].SkinIDs)
            if (!skins.GetOrDefault(id))
                c.Report(cfg::TabrelSkin_UIIDFix_Config::kFileName, Checker::Row(i, "skin_UIID", fixes[i].SkinUIID),
                         "reference", "skinIDs: no skin " + std::to_string(id));

    const auto& models = t.GetLB_PMSkin_LevelModel_Rel()->DataList();
    for (std::size_t i = 0; i < models.size(); ++i)
        if (!skins.GetOrDefault(models[i].SkinID))
            c.Report(cfg::LB_PMSkin_LevelModel_Rel::kFileName, Checker::Row(i, "level", models[i].Level), "reference",
                     "skinID: no skin " + std::to_string(models[i].SkinID));
}

// Checks the references and slots of each pack, then the number of default packs of each type,
// then two settings in other tables that name a pack by id.
void CheckSkinPacks(const TabrelConfigGetters& t, Checker& c) {
    const char* file = cfg::LB_SkinPackConfig::kFileName;
    const auto& packs = t.GetLB_SkinPackConfig()->DataList();
    // Default packs counted by SkinPackType. The row loop fills it and the counts are judged
    // afterwards, since they are final only once all rows have been read.
    std::map<int, int> defaults;
    for (std::size_t i = 0; i < packs.size(); ++i) {
        const auto& p = packs[i];
        std::string row = Checker::Row(i, "id", p.Id);
        // Unresolved skins are reported here by id. The slot loop below skips their null entries,
        // so a missing skin is not also judged by slot.
        for (std::size_t k = 0; k < p.SkinGains.size(); ++k)
            if (!p.SkinGains_Ref[k])
                c.Report(file, row, "reference", "skinGains: no skin " + std::to_string(p.SkinGains[k]));
        // Choosing a pack chooses its skins, so a pack dresses each slot once and only slots of its kind.
        std::map<int, int> perSlot;
        for (const cfg::SkinData* skin : p.SkinGains_Ref) {
            if (!skin) continue;
            bool dropper = skin->SkinType == cfg::SkinType::Cloud;
            // Fits when both sides agree: a Cloud skin in a Cloud pack, or another skin in another
            // pack. A Cloud skin in a pack of a different type compares true with false and is
            // reported.
            if (dropper != (p.SkinPackType == cfg::SkinPackType::Cloud))
                c.Report(file, row, "skin-pack-slots",
                         "skin " + std::to_string(skin->SkinID) + " does not fit a pack of this SkinPackType");
            // Testing for exactly 2 reports a crowded slot once: with four skins for one slot the
            // count runs 1, 2, 3, 4 and only the second skin triggers the report.
            if (++perSlot[static_cast<int>(skin->SkinType)] == 2)
                c.Report(file, row, "skin-pack-slots",
                         "more than one skin for slot " + std::to_string(static_cast<int>(skin->SkinType)));
        }
        // An empty name is allowed and refers to nothing, so only a name that did not resolve is
        // an error.
        if (!p.CompanionBGM.empty() && !p.CompanionBGM_Ref)
            c.Report(file, row, "reference", "CompanionBGM: no common audio row \"" + p.CompanionBGM + "\"");
        if (p.IsDefault) {
            ++defaults[static_cast<int>(p.SkinPackType)];
            if (!p.IsFree) c.Report(file, row, "skin-pack-default", "a default pack must be free");
        }
    }
    // Indexing the map creates a 0 for a type without a default pack, so such a type is reported
    // with 0.
    for (int type = 0; type <= static_cast<int>(cfg::SkinPackType::Cloud); ++type)
        if (defaults[type] != 1)
            c.Report(file, "", "skin-pack-default",
                     std::string("pack type ") + cfg::EnumName(static_cast<cfg::SkinPackType>(type)) + " has " +
                         std::to_string(defaults[type]) + " default packs, wants 1");

    const auto& packTable = *t.GetLB_SkinPackConfig();
    // This id and the next come from single-row settings tables, hence the fixed label "row 0".
    // Their getters return a bare id, so the pack table is asked directly.
    int bizarre = t.GetLB_GameConfigurationConfig()->BizarreSkinPackUserSkin();
    if (!packTable.GetOrDefault(bizarre))
        c.Report(cfg::LB_GameConfigurationConfig::kFileName, "row 0", "reference",
                 "BizarreSkinPackUserSkin: no skin pack " + std::to_string(bizarre));
    int tip = t.GetLB_GameSettingConfig()->SkinTip();
    if (!packTable.GetOrDefault(tip))
        c.Report(cfg::LB_GameSettingConfig::kFileName, "row 0", "reference",
                 "SkinTip: no skin pack " + std::to_string(tip));
}

// Works like the default check for packs: defaults are counted by AvatarType in the row loop and
// judged afterwards. Other rows are skipped first, so IsFree matters only for default parts.
void CheckAvatars(const TabrelConfigGetters& t, Checker& c) {
    const char* file = cfg::LB_AvatarsConfig::kFileName;
    const auto& rows = t.GetLB_AvatarsConfig()->DataList();
    std::map<int, int> defaults;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].IsDefault) continue;
        ++defaults[static_cast<int>(rows[i].AvatarType)];
        if (!rows[i].IsFree)
            c.Report(file, Checker::Row(i, "id", rows[i].Id), "avatar-default", "a default part must be free");
    }
    for (int kind = 0; kind <= static_cast<int>(cfg::AvatarType::BG); ++kind)
        if (defaults[kind] != 1)
            c.Report(file, "", "avatar-default",
                     std::string("kind ") + cfg::EnumName(static_cast<cfg::AvatarType>(kind)) + " has " +
                         std::to_string(defaults[kind]) + " default parts, wants 1");
}

// Runs the shared reward checks over the check-in days, the season rows and the single-row reward
// tables, and adds the rules that the calendar, season and gold sprite tables have of their own.
void CheckRewards(const TabrelConfigGetters& t, Checker& c) {
    const auto& items = *t.GetLB_ItemConfig();
    const auto& days = t.GetTabrelDailyCheckInConfig()->DataList();
    const char* checkInFile = cfg::TabrelDailyCheckInConfig::kFileName;
    // The empty table needs its own test because 0 % 7 is 0. With 30 rows the remainder is 2 and
    // the table is reported; 28 rows pass.
    if (days.empty() || days.size() % 7 != 0)
        c.Report(checkInFile, "", "check-in-weeks",
                 std::to_string(days.size()) + " check-in rows; the calendar needs whole weeks of 7");
    for (std::size_t i = 0; i < days.size(); ++i)
        c.CheckReward(checkInFile, Checker::Row(i, "id", days[i].Id), "reward", days[i].Reward, items);

    const auto& season = *t.GetLB_SeasonRewardConfig();
    // Rows for other places are allowed; the loop below checks their rewards along with those of
    // the required ones.
    for (int place : kSeasonRows)
        if (!season.GetOrDefault(place))
            c.Report(cfg::LB_SeasonRewardConfig::kFileName, "", "season-rows",
                     "no row for place " + std::to_string(place));
    for (std::size_t i = 0; i < season.DataList().size(); ++i)
        c.CheckReward(cfg::LB_SeasonRewardConfig::kFileName, Checker::Row(i, "id", season.DataList()[i].Id), "reward",
                      season.DataList()[i].Reward, items);

    c.CheckReward(cfg::LB_OtherRewardConfig::kFileName, "row 0", "push_ComebackPackage_48",
                  t.GetLB_OtherRewardConfig()->PushComebackPackage48(), items);
    c.CheckReward(cfg::LB_IAP_OtherConfig::kFileName, "row 0", "monthCard_reward",
                  t.GetLB_IAP_OtherConfig()->MonthCardReward(), items);
    // The daily reward is a plain Currency without packs or items, so CheckGrant is called
    // directly.
    c.CheckGrant(cfg::LB_VIPDailyRewardConfig::kFileName, "row 0", "DailyReward",
                 t.GetLB_VIPDailyRewardConfig()->DailyReward());

    const auto& gold = t.GetLB_GoldSpriteConfig()->DataList();
    if (gold.empty()) c.Report(cfg::LB_GoldSpriteConfig::kFileName, "", "gold-sprite-order", "the table needs a row");
    // Starts at 1 because each row is compared with the one before it, which also keeps an empty
    // table out of the loop. Equal numbers are an error too: 10, 50, 50 is reported at row 2.
    for (std::size_t i = 1; i < gold.size(); ++i)
        if (gold[i].Num <= gold[i - 1].Num)
            c.Report(cfg::LB_GoldSpriteConfig::kFileName, Checker::Row(i, "num", gold[i].Num), "gold-sprite-order",
                     "num must grow in file order");
}

// Checks the links between gadgets, items and offers, starting from the gadgets and then from the
// offers, and goes on to the loadout size, the stamina packs and the two skin pages.
void CheckShop(const TabrelConfigGetters& t, Checker& c) {
    const auto& gadgets = t.GetLB_GadgetConfig()->DataList();
    const auto& offers = *t.GetLB_Shop_ItemConfig();
    for (std::size_t i = 0; i < gadgets.size(); ++i) {
        const auto& g = gadgets[i];
        std::string row = Checker::Row(i, "id", g.Id);
        // CheckGadgetIds applies the same range but throws at the first bad row, while this lists
        // them all. The message spells the bounds out, so it must follow a change of the
        // constants.
        if (g.Id < cfg::kGadgetIdMin || g.Id > cfg::kGadgetIdMax)
            c.Report(cfg::LB_GadgetConfig::kFileName, row, "gadget-id",
                     "gadget ids must lie in 60000..65535, above every piece id of a duel");
        // The item is dereferenced only after the null test, so a missing item gives the reference
        // report and no sprite report.
        if (!g.ItemID_Ref)
            c.Report(cfg::LB_GadgetConfig::kFileName, row, "reference", "itemID: no item " + std::to_string(g.ItemID));
        else if (g.ItemID_Ref->SpriteName.empty())
            c.Report(cfg::LB_GadgetConfig::kFileName, row, "gadget-item", "the gadget's item has no spriteName");
        // Asks with the item id and not the resolved item, so it also runs for a missing item and
        // can add a second report to the same row.
        if (!offers.GetByItemGain(g.ItemID))
            c.Report(cfg::LB_GadgetConfig::kFileName, row, "gadget-item",
                     "no shop offer sells item " + std::to_string(g.ItemID));
    }
    for (std::size_t i = 0; i < offers.DataList().size(); ++i) {
        const auto& o = offers.DataList()[i];
        std::string row = Checker::Row(i, "id", o.Id);
        if (!o.ItemGain_Ref)
            c.Report(cfg::LB_Shop_ItemConfig::kFileName, row, "reference",
                     "itemGain: no item " + std::to_string(o.ItemGain));
        // GadgetGoldPrice gives no price for another currency, so such an offer could not be paid.
        if (o.Price.CurrencyType != cfg::CurrencyType::Gold)
            c.Report(cfg::LB_Shop_ItemConfig::kFileName, row, "shop-price",
                     "price is in " + CurrencyName(o.Price.CurrencyType) + "; only gold pays for a gadget");
    }
    int slots = t.GetLB_GadgetSettingConfig()->GadgetPVPEquipNum();
    // The upper bound is the number of gadget rows: with 6 rows, 1 to 6 pass and 7 is reported.
    // With an empty gadget table no value passes.
    if (slots < 1 || slots > static_cast<int>(gadgets.size()))
        c.Report(cfg::LB_GadgetSettingConfig::kFileName, "row 0", "gadget-loadout",
                 "Gadget_PVPEquipNum " + std::to_string(slots) + " must be 1.." + std::to_string(gadgets.size()) +
                     ": the computer opponent equips that many gadget rows");

    const auto& stamina = t.GetLB_IAP_StaminaConfig()->DataList();
    for (std::size_t i = 0; i < stamina.size(); ++i) {
        const auto& p = stamina[i];
        std::string row = Checker::Row(i, "id", p.Id);
        // Both stamina currencies are accepted. The price test below is independent, so one pack
        // can give two reports; it reads InGamePrice only for packs bought with gold, and other
        // packs may hold any currency there.
        if (p.Reward.CurrencyType != cfg::CurrencyType::Stamina &&
            p.Reward.CurrencyType != cfg::CurrencyType::InfiniteStamina)
            c.Report(cfg::LB_IAP_StaminaConfig::kFileName, row, "currency-shelf",
                     "reward is in " + CurrencyName(p.Reward.CurrencyType) + "; a stamina pack grants stamina");
        if (p.InAppPurchase.BuyType == cfg::BuyType::Gold && p.InGamePrice.CurrencyType != cfg::CurrencyType::Gold)
            c.Report(cfg::LB_IAP_StaminaConfig::kFileName, row, "currency-shelf",
                     "InGamePrice is in " + CurrencyName(p.InGamePrice.CurrencyType) + "; a gold pack is paid in gold");
    }
    // On both shop pages SkinGain names a skin pack and not a single skin, so a null reference
    // means an id that no pack has.
    const auto& packPage = t.LB_Shop_SkinPackConfig()->DataList();
    for (std::size_t i = 0; i < packPage.size(); ++i)
        if (!packPage[i].SkinGain_Ref)
            c.Report(cfg::LB_Shop_SkinPackConfig::kFileName, Checker::Row(i, "id", packPage[i].Id), "reference",
                     "skinGain: no skin pack " + std::to_string(packPage[i].SkinGain));
    const auto& cloudPage = t.LB_Shop_SkinCloudConfig()->DataList();
    for (std::size_t i = 0; i < cloudPage.size(); ++i)
        if (!cloudPage[i].SkinGain_Ref)
            c.Report(cfg::LB_Shop_SkinCloudConfig::kFileName, Checker::Row(i, "id", cloudPage[i].Id), "reference",
                     "skinGain: no skin pack " + std::to_string(cloudPage[i].SkinGain));
}

// Checks that building ids follow file order and that each building has its stages, then goes the
// other way and checks that stage rows point at existing buildings and tasks.
void CheckBuildings(const TabrelConfigGetters& t, Checker& c) {
    const auto& items = *t.GetLB_ItemConfig();
    const char* file = cfg::LB_BuildingItemConfig::kFileName;
    const auto& buildings = t.GetLB_BuildingItemConfig()->DataList();
    const auto& stages = *t.GetLB_BuildingItemStateConfig();
    // Keyed by building id and stage together, so one lookup tells whether a building has a given
    // stage.
    const auto& byStage = stages.DataMapBuildingItemState_Process();
    for (std::size_t i = 0; i < buildings.size(); ++i) {
        const auto& b = buildings[i];
        std::string row = Checker::Row(i, "id", b.Id);
        // The wanted id comes from the row index, so row 2 wants 1003. Removing a row from the
        // middle shifts the wanted id of the rows after it, and each of them is then reported.
        int wanted = kFirstBuildingId + static_cast<int>(i);
        if (b.Id != wanted)
            c.Report(file, row, "building-ids",
                     "building ids run 1001, 1002, ... in file order; wants " + std::to_string(wanted));
        if (b.MaxProcess < 1) c.Report(file, row, "building-stages", "MaxProcess must be at least 1");
        // Stages count from 1 and MaxProcess is included: with 3, the stages 1, 2 and 3 need a
        // row. Below 1 the loop does nothing, which is why that case has its own report above.
        for (int stage = 1; stage <= b.MaxProcess; ++stage)
            if (!byStage.Contains({b.Id, stage}))
                c.Report(file, row, "building-stages", "no stage row for stage " + std::to_string(stage));
        c.CheckReward(file, row, "reward", b.Reward, items);
    }
    // The reverse direction: the loop over buildings would not notice a stage row whose building
    // does not exist.
    const auto& stageRows = stages.DataList();
    for (std::size_t i = 0; i < stageRows.size(); ++i) {
        const auto& s = stageRows[i];
        std::string row = Checker::Row(i, "id", s.Id);
        if (!s.BuildingItemID_Ref)
            c.Report(cfg::LB_BuildingItemStateConfig::kFileName, row, "reference",
                     "BuildingItemID: no building " + std::to_string(s.BuildingItemID));
        for (std::size_t k = 0; k < s.CompleteTaskList.size(); ++k)
            if (!s.CompleteTaskList_Ref[k])
                c.Report(cfg::LB_BuildingItemStateConfig::kFileName, row, "reference",
                         "CompleteTaskList: no task " + std::to_string(s.CompleteTaskList[k]));
    }
}

// Checks the tables behind level mode, from audio and buffs to map props and guides. Several rows
// are looked up by fixed names, so renaming such a row in the table makes it count as missing
// here.
void CheckLevelMode(const TabrelConfigGetters& t, Checker& c) {
    const auto& audio = *t.GetLB_CommonAudioConfig();
    for (const char* name : kRequiredAudio)
        if (!audio.GetOrDefault(name))
            c.Report(cfg::LB_CommonAudioConfig::kFileName, "", "required-audio",
                     std::string("no row named \"") + name + "\"");

    const char* buffFile = cfg::LB_BuffConfig::kFileName;
    const auto& buffs = t.GetLB_BuffConfig()->DataList();
    const auto& ladder = *t.GetLB_BuffLevelConfig();
    for (std::size_t i = 0; i < buffs.size(); ++i) {
        const auto& b = buffs[i];
        std::string row = Checker::Row(i, "id", b.Id);
        // An unknown template has no parameter list to test against, so it gets one report and
        // skips the parameter checks. The audio and ladder checks further down still run for it.
        auto kind = BuffTemplateParams().find(b.TemplateName);
        if (kind == BuffTemplateParams().end()) {
            c.Report(buffFile, row, "buff-params", "templateName \"" + b.TemplateName + "\" is no known buff template");
        } else {
            for (const auto& param : kind->second) {
                // Parsed before the presence test, but the result counts only when the key exists:
                // an absent key is reported as lacking, a present one that does not parse as not
                // being a number.
                bool parses = param.integer ? cfg::ParamAsInt(b.ParamsDic, param.key).has_value()
                                            : cfg::ParamAsFloat(b.ParamsDic, param.key).has_value();
                if (!b.ParamsDic.Contains(param.key))
                    c.Report(buffFile, row, "buff-params", std::string("paramsDic lacks \"") + param.key + "\"");
                else if (!parses)
                    c.Report(buffFile, row, "buff-params",
                             std::string("paramsDic \"") + param.key + "\" is not " +
                                 (param.integer ? "a whole number" : "a number"));
            }
            // Empty when there is no usable whole number. For Buff_Copter the loop above has
            // already reported that, so the item is looked up only when there is an id.
            auto item = cfg::ParamAsInt(b.ParamsDic, "LevelModeItemid");
            if (b.TemplateName == "Buff_Copter" && item && !t.GetLB_LevelModeItemConfig()->GetById(*item))
                c.Report(buffFile, row, "reference",
                         "paramsDic LevelModeItemid: no level-mode item " + std::to_string(*item));
        }
        if (!b.AudioCreated.empty() && !b.AudioCreated_Ref)
            c.Report(buffFile, row, "reference", "Audio_Created: no common audio row \"" + b.AudioCreated + "\"");
        if (!b.AudioMerge.empty() && !b.AudioMerge_Ref)
            c.Report(buffFile, row, "reference", "Audio_Merge: no common audio row \"" + b.AudioMerge + "\"");
        // This goes from buff to ladder and applies to merge buffs only; the loop below goes from
        // ladder to buff.
        if (b.BuffType == cfg::BuffType::MergeBuff && !ladder.GetByBuffID(b.Id))
            c.Report(buffFile, row, "buff-ladder", "a merge buff needs a row in the combo ladder");
    }

    const char* ladderFile = cfg::LB_BuffLevelConfig::kFileName;
    const auto& steps = ladder.DataList();
    // steps.back() below is valid because it is used only inside the loop, which an empty ladder
    // does not enter.
    if (steps.empty()) c.Report(ladderFile, "", "buff-ladder", "the ladder needs a row");
    for (std::size_t i = 0; i < steps.size(); ++i) {
        std::string row = Checker::Row(i, "triggerComboNum", steps[i].TriggerComboNum);
        if (!steps[i].BuffID_Ref)
            c.Report(ladderFile, row, "reference", "buffID: no buff " + std::to_string(steps[i].BuffID));
        // Each row is compared with the last one and not with its neighbour. Combos 3, 5, 4 are
        // reported at row 1, since 5 is above 4, while 5, 3, 8 pass.
        if (steps[i].TriggerComboNum > steps.back().TriggerComboNum)
            c.Report(ladderFile, row, "buff-ladder", "the last row must carry the largest triggerComboNum");
        int minCombo = t.GetLb_BuffSettingConfig()->ComboLevelMinComboNum();
        // A row equal to the minimum is accepted: with a minimum of 3, a row for 3 passes and a
        // row for 2 is reported.
        if (steps[i].TriggerComboNum < minCombo)
            c.Report(ladderFile, row, "buff-ladder",
                     "below ComboLevel_MinComboNum " + std::to_string(minCombo) + ", so the row never grants");
    }

    const auto& merges = t.GetLB_BuffMergeConfig()->DataList();
    for (std::size_t i = 0; i < merges.size(); ++i) {
        std::string row = Checker::Row(i, "id", merges[i].Id);
        // In this table ParamsDic is a list of buff ids, read by index beside its resolved
        // references, whereas the ParamsDic of a buff is looked up by key.
        for (std::size_t k = 0; k < merges[i].ParamsDic.size(); ++k)
            if (!merges[i].ParamsDic_Ref[k])
                c.Report(cfg::LB_BuffMergeConfig::kFileName, row, "reference",
                         "paramsDic: no buff " + std::to_string(merges[i].ParamsDic[k]));
        if (!merges[i].BuffMergeItem_Ref)
            c.Report(cfg::LB_BuffMergeConfig::kFileName, row, "reference",
                     "buffMergeItem: no item " + std::to_string(merges[i].BuffMergeItem));
    }

    const char* itemFile = cfg::LB_LevelModeItemConfig::kFileName;
    const auto& items = *t.GetLB_LevelModeItemConfig();
    // Looked up by template name, so this check does not depend on the ids these rows have.
    for (const char* name : kRequiredLevelModeItems)
        if (!items.GetByTemplateName(name))
            c.Report(itemFile, "", "level-mode-items", std::string("no row with templateName \"") + name + "\"");
    for (std::size_t i = 0; i < items.DataList().size(); ++i) {
        const auto& item = items.DataList()[i];
        bool bomb = std::any_of(std::begin(kBombLevelModeItems), std::end(kBombLevelModeItems),
                                [&](const char* n) { return item.TemplateName == n; });
        // Find gives a null pointer when the key is absent. A name that is present but empty
        // counts as missing too.
        const std::string* particle = item.ParamsDic.Find("ParticleName");
        if (bomb && (!particle || particle->empty()))
            c.Report(itemFile, Checker::Row(i, "id", item.Id), "item-params", "a bomb item needs \"ParticleName\"");
    }

    const auto& props = t.GetLB_MapPropItem()->DataList();
    const auto& skinsByKind = t.GetLB_MapPropItemStateSkin()->DataMap_PropType();
    for (std::size_t i = 0; i < props.size(); ++i) {
        const auto* skins = skinsByKind.Find(props[i].MapPropType);
        // The kind needs a set of state skins with an entry for 1 hit point in it. Entries for
        // higher hit points are not required here.
        if (!skins || !skins->Contains(1))
            c.Report(cfg::LB_MapPropItem::kFileName, Checker::Row(i, "id", props[i].Id), "prop-state-skin",
                     "kind " + KindName(props[i].MapPropType) + " has no state skin for 1 hit point");
    }

    const auto& propTable = *t.GetLB_MapPropItem();
    const auto& guides = t.GetLB_LevelGuideConfig()->DataList();
    for (std::size_t i = 0; i < guides.size(); ++i) {
        cfg::MapPropType kind = guides[i].GuideType.MapPropType;
        // A guide of kind None is tied to no prop and needs no row.
        if (kind != cfg::MapPropType::None && !propTable.GetByMapPropType(kind))
            c.Report(cfg::LB_LevelGuideConfig::kFileName, Checker::Row(i, "id", guides[i].Id), "reference",
                     "guideType.MapPropType: no map prop of kind " + KindName(kind));
    }

    const auto& buffTable = *t.GetLB_BuffConfig();
    const auto& models = *t.GetLB_PMSkin_LevelModel_SpinAni_Rel();
    // Each map is paired with its field name in the file, so one loop can check all three and
    // still name the right field. The keys are buff ids; the animation names are not tested.
    const std::pair<const char*, const cfg::Dict<std::int32_t, std::string>*> modelMaps[] = {
        {"buff_emotion_Dic", &models.BuffEmotionDic()},
        {"buff_effects_Dic_FG", &models.BuffEffectsDicFG()},
        {"buff_effects_Dic_BG", &models.BuffEffectsDicBG()}};
    for (const auto& [field, map] : modelMaps)
        for (const auto& [buffId, animation] : *map)
            if (!buffTable.GetOrDefault(buffId))
                c.Report(cfg::LB_PMSkin_LevelModel_SpinAni_Rel::kFileName, "row 0", "reference",
                         std::string(field) + ": no buff " + std::to_string(buffId));
}

// Checks plain numbers in the two game settings tables, which refer to no row and so have only
// their ranges to be tested against.
void CheckTuning(const TabrelConfigGetters& t, Checker& c) {
    const char* configFile = cfg::LB_GameConfigurationConfig::kFileName;
    const auto& config = *t.GetLB_GameConfigurationConfig();
    // The piece levels are the keys of this map; the star values are not tested.
    for (const auto& [level, stars] : config.PVEStarGet())
        if (!IsPieceLevel(level))
            c.Report(configFile, "row 0", "piece-level",
                     "PVE_StarGet: " + std::to_string(level) + " is no piece level");
    for (int level : config.PMGetADHighLevelPMs())
        if (!IsPieceLevel(level))
            c.Report(configFile, "row 0", "piece-level",
                     "PMGet_AD_HighLevelPMs: " + std::to_string(level) + " is no piece level");

    const char* settingFile = cfg::LB_GameSettingConfig::kFileName;
    const auto& setting = *t.GetLB_GameSettingConfig();
    int levelMin = setting.DarkCloudDropPMLevelMin();
    int levelMax = setting.DarkCloudDropPMLevelMax();
    // Both ends must be piece levels and in order: 3..5 and 4..4 pass, 5..3 and 0..4 are reported.
    // The cases share one message, so a wrong pair gives a single issue.
    if (!IsPieceLevel(levelMin) || !IsPieceLevel(levelMax) || levelMin > levelMax)
        c.Report(settingFile, "row 0", "dark-cloud",
                 "DarkCloud_DropPMLevel_Min..Max must be piece levels with Min <= Max");
    int countMin = setting.DarkCloudMapPropDieDropPMNumMin();
    int countMax = setting.DarkCloudMapPropDieDropPMNumMax();
    // countMax needs no test of its own against 0, because a minimum of at least 0 that is not
    // above it already implies that. 0..0 is accepted.
    if (countMin < 0 || countMin > countMax)
        c.Report(settingFile, "row 0", "dark-cloud", "DarkCloud_MapPropDie_DropPMNum_Min..Max needs 0 <= Min <= Max");
    // The limit is used as a divisor, so 0 must not get through.
    if (setting.DarkCloudPowerLimit() < 1)
        c.Report(settingFile, "row 0", "dark-cloud",
                 "DarkCloud_PowerLimit must be at least 1: the bar shows power / limit");
}

// Checks the language keys of the tables through the caller's lookup. hasText must be callable,
// which Validate tests before it calls this.
void CheckTexts(const TabrelConfigGetters& t, const TableDataValidator::TextKeys& hasText, Checker& c) {
    // An empty key passes, as a field may go without text; only a key that hasText does not know
    // is reported.
    auto need = [&](const char* file, const std::string& row, const char* field, const std::string& key) {
        if (!key.empty() && !hasText(key))
            c.Report(file, row, "text-key", std::string(field) + ": no language text \"" + key + "\"");
    };
    const auto& guides = t.GetLB_LevelGuideConfig()->DataList();
    for (std::size_t i = 0; i < guides.size(); ++i)
        need(cfg::LB_LevelGuideConfig::kFileName, Checker::Row(i, "id", guides[i].Id), "guidTxt", guides[i].GuidTxt);
    const auto& buildings = t.GetLB_BuildingItemConfig()->DataList();
    for (std::size_t i = 0; i < buildings.size(); ++i)
        need(cfg::LB_BuildingItemConfig::kFileName, Checker::Row(i, "id", buildings[i].Id), "BuildingName",
             buildings[i].BuildingName);
    const auto& tasks = t.GetLB_BuildingTaskConfig()->DataList();
    for (std::size_t i = 0; i < tasks.size(); ++i)
        need(cfg::LB_BuildingTaskConfig::kFileName, Checker::Row(i, "id", tasks[i].Id), "TaskIntroLanguageKey",
             tasks[i].TaskIntroLanguageKey);
    const auto& gadgets = t.GetLB_GadgetConfig()->DataList();
    for (std::size_t i = 0; i < gadgets.size(); ++i)
        need(cfg::LB_GadgetConfig::kFileName, Checker::Row(i, "id", gadgets[i].Id), "language", gadgets[i].Language);
    const auto& items = t.GetLB_ItemConfig()->DataList();
    for (std::size_t i = 0; i < items.size(); ++i) {
        std::string row = Checker::Row(i, "id", items[i].Id);
        need(cfg::LB_ItemConfig::kFileName, row, "language_Name", items[i].LanguageName);
        need(cfg::LB_ItemConfig::kFileName, row, "language_Detial", items[i].LanguageDetial);
    }
    const auto& packs = t.GetLB_SkinPackConfig()->DataList();
    for (std::size_t i = 0; i < packs.size(); ++i)
        need(cfg::LB_SkinPackConfig::kFileName, Checker::Row(i, "id", packs[i].Id), "language_Name",
             packs[i].LanguageName);
    const auto& skins = t.GetTabrel_PlumoraSkinConfig()->DataList();
    for (std::size_t i = 0; i < skins.size(); ++i)
        need(cfg::Tabrel_PlumoraSkinConfig::kFileName, Checker::Row(i, "skinID", skins[i].SkinID), "language",
             skins[i].Language);
    const auto& packPage = t.LB_Shop_SkinPackConfig()->DataList();
    for (std::size_t i = 0; i < packPage.size(); ++i)
        need(cfg::LB_Shop_SkinPackConfig::kFileName, Checker::Row(i, "id", packPage[i].Id), "language_Name",
             packPage[i].LanguageName);
    const auto& cloudPage = t.LB_Shop_SkinCloudConfig()->DataList();
    for (std::size_t i = 0; i < cloudPage.size(); ++i)
        need(cfg::LB_Shop_SkinCloudConfig::kFileName, Checker::Row(i, "id", cloudPage[i].Id), "language_Name",
             cloudPage[i].LanguageName);
    const auto& monthCard = *t.GetLB_IAP_OtherConfig();
    need(cfg::LB_IAP_OtherConfig::kFileName, "row 0", "monthCard_language", monthCard.MonthCardLanguage());
    need(cfg::LB_IAP_OtherConfig::kFileName, "row 0", "monthCard_Detial_Language1",
         monthCard.MonthCardDetialLanguage1());
}

}  // namespace

// Gives one line such as "X.json, row 2 (id 1003): reference: no item 7". An empty row is printed
// as "table".
std::string TableDataValidator::Issue::ToString() const {
    return file + ", " + (row.empty() ? std::string("table") : row) + ": " + rule + ": " + message;
}

// Returns the issues in the order of the checks below, or an empty list when none of them finds
// anything.
std::vector<TableDataValidator::Issue> TableDataValidator::Validate(const TabrelConfigGetters& tables,
                                                                    const TextKeys& textKeys) {
    std::vector<Issue> issues;
    // The checks dereference their tables without testing them, so this return has to stay ahead
    // of them. The issue has no file or row, since it concerns the load and not one table.
    if (!tables.GetLB_ItemConfig() || !tables.GetLB_SeasonRewardConfig()) {
        issues.push_back({"", "", "loaded", "the tables are not loaded"});
        return issues;
    }
    Checker checker(issues);
    CheckSkins(tables, checker);
    CheckSkinPacks(tables, checker);
    CheckAvatars(tables, checker);
    CheckRewards(tables, checker);
    CheckShop(tables, checker);
    CheckBuildings(tables, checker);
    CheckLevelMode(tables, checker);
    CheckTuning(tables, checker);
    // An empty textKeys cannot be called, so it is tested first. Passing none runs the other
    // checks without needing any language data.
    if (textKeys) CheckTexts(tables, textKeys, checker);
    return issues;
}
