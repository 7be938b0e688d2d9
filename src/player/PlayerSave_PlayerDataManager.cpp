/*
 * Owns the changes to the player record: what is owned, what is chosen, the item counts and the
 * equipped gadgets. Lookups go through maps of pointers into the record's deques, so a method that
 * appends a group or an item must rebuild the matching map before anyone looks it up. Start-up
 * loads the record, builds the maps, then migrates old data and grants the free packs and avatars.
 * Config tables are fetched where they are needed and may be null, in which case the step is
 * skipped or falls back. Changes go into the record first, then to listeners, then to the store.
 */
#include "player/PlayerSave_PlayerDataManager.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "app/ZelmorDebug.h"
#include "config/ShopTables.h"
#include "config/TableRules.h"
#include "config/cfg/TableClasses.h"
#include "engine/core/Format.h"
#include "player/GoldShower.h"
#include "player/NewSkinTipMark.h"
#include "player/PlayerDataInfo.h"
#include "player/PlayerDataTables.h"
#include "player/PlayerSave_ScoreManager.h"
#include "player/PlayerServiceHooks.h"
#include "player/SaveStore.h"

namespace {

// The maps hold pointers, so a missing key can be reported as nullptr. Unlike operator[], this
// does not insert an empty entry, which matters because Fix tests the chosen maps with contains.
template <class Map, class Key>
auto Lookup(const Map& map, const Key& key) -> typename Map::mapped_type {
    auto it = map.find(key);
    return it == map.end() ? nullptr : it->second;
}

// A stored list with two groups of one type keeps the first for the index (the game never writes such a list).
template <class Key, class Group, class List, class TypeOf>
void IndexGroups(std::map<Key, Group*>& index, List& list, TypeOf typeOf, const char* what) {
    // The map stores addresses of the list's own elements, not copies, so it is valid only while
    // those elements stay in place.
    index.clear();
    for (auto& group : list) {
        if (!index.try_emplace(typeOf(group), &group).second)
            ZelmorDebug::LogWarning(eng::Format("player record: a second {0} group of type {1} is ignored", what,
                                                static_cast<int>(typeOf(group))));
    }
}

}  // namespace

void PlayerSave_PlayerDataManager::OnInit() {
    GoldShower::ForgetHeld();
    if (PlayerSave_ScoreManager* score = PlayerSave_ScoreManager::Instance())
        dailySubscription_ = score->onRefresh_Daily.Subscribe([this] { OnRefreshDaily(); });
    Data();
    // Has to come before Fix. With empty maps the old-format migration would take a filled record
    // for a new one, and granting a free pack would append a second group of a type that is
    // already stored.
    BuildIndexes();
    // Before Fix grants the free packs, so a first start is never told of a "new" skin.
    NewSkinTipMark::wanted = NewSkinTipMark::Evaluate(*this);
    Fix();
}

// The chosen maps begin as copies of the owned ones, so they also contain stored groups in which
// no choice was made. GetSkinPack_Choose and GetChooseAvatar therefore test the choice itself as
// well as the group. Later additions rebuild just the owned maps; a chosen map gains a type when
// something of that type is chosen.
void PlayerSave_PlayerDataManager::BuildIndexes() {
    RebuildSkinIndex();
    chosenSkinIndex_ = skinIndex_;
    RebuildPackIndex();
    chosenPackIndex_ = packIndex_;
    RebuildItemIndex();
    RebuildAvatarIndex();
    chosenAvatarIndex_ = avatarIndex_;
}

void PlayerSave_PlayerDataManager::RebuildSkinIndex() {
    IndexGroups(
        skinIndex_, Data().plumoraSkinDatas, [](const PlumoraSkinSave_Group& g) { return g.SkinType; }, "skin");
}

void PlayerSave_PlayerDataManager::RebuildPackIndex() {
    IndexGroups(
        packIndex_, Data().plumoraSkinPackDatas, [](const PlumoraSkinPackSave_Group& g) { return g.SkinPackType; },
        "skin pack");
}

void PlayerSave_PlayerDataManager::RebuildAvatarIndex() {
    IndexGroups(
        avatarIndex_, Data().norAvatarSaveData_Groups, [](const NorAvatarSaveData_Group& g) { return g.avatarType; },
        "avatar");
}

// If an id is stored twice, the first entry is the one that is indexed, and later adds and
// subtractions work on that one.
void PlayerSave_PlayerDataManager::RebuildItemIndex() {
    itemIndex_.clear();
    for (ItemSave& item : Data().gadgetSaves) itemIndex_.try_emplace(item.id, &item);
}

// Runs while the record has no skin group and the old key exists. The old key is left in the
// store, so it is the first skin group made here or later that stops the migration from running
// again.
void PlayerSave_PlayerDataManager::MigrateOldFormat() {
    if (!skinIndex_.empty() || !SaveStore::HasKey(kOldFormatKey)) return;
    PlayerDataInfo old;
    auto report = JsonHelper::ReadRecord(SaveStore::ReadText(kOldFormatKey), old);
    if (report.outcome == JsonHelper::RecordOutcome::Empty || report.outcome == JsonHelper::RecordOutcome::Failed)
        return;
    const auto* fixes = PlayerDataTables::SkinUIIDFix();
    const auto* skins = PlayerDataTables::Skins();
    // One old look id stands for a list of skins, which are then chosen one after another.
    // SetChoose grants the free ones on the way.
    const cfg::Skin_UIIDFix* row = fixes ? fixes->GetOrDefault(old.skin_UIID) : nullptr;
    if (!row) return;
    for (int id : row->SkinIDs) {
        const cfg::SkinData* skin = skins ? skins->GetOrDefault(id) : nullptr;
        if (!skin) {
            ZelmorDebug::LogWarning(eng::Format("player record migration: skin {0} is not in the skin table", id));
            continue;
        }
        SetChoose(*skin);
    }
}

void PlayerSave_PlayerDataManager::MigrateGadgetIds() {
    // Owned gadgets are item counts, keyed by item id, and stay as they are; only the equipment names gadgets.
    std::vector<int>& equipped = Data().gadgetEquiped_PVP;
    std::vector<int> moved;
    for (int id : equipped) {
        int now = cfg::MigratedGadgetId(id);
        if (now != id) ZelmorDebug::Log(eng::Format("player record: equipped gadget {0} is now {1}", id, now));
        // Two old ids may map to the same new one, so repeats are dropped and the first position
        // is kept. If 3 and 7 both map to 7 and 5 stays 5, the list 3, 5, 7 becomes 7, 5.
        if (std::find(moved.begin(), moved.end(), now) == moved.end()) moved.push_back(now);
    }
    // Not saved here; Fix saves once it has finished.
    equipped = std::move(moved);
}

// Runs at every start, not just the first, so each step has to leave a record that is already in
// order as it was. The steps depend on their order: migration looks for an empty skin map, and the
// campaign pack must be in place before defaults are handed out.
void PlayerSave_PlayerDataManager::Fix() {
    MigrateOldFormat();
    MigrateGadgetIds();

    // A pack chosen here enters chosenPackIndex_, and the default loop below then leaves that type
    // alone. After that loop the type would normally be taken by the default pack.
    if (!chosenPackIndex_.contains(cfg::SkinPackType::BG_PM) && PlayerServiceHooks::IsAdsFromZAZE()) {
        ZelmorDebug::LogWarning("装备猎奇皮肤");
        const auto* config = PlayerDataTables::GameConfiguration();
        const auto* packs = PlayerDataTables::SkinPacks();
        const cfg::SkinPack* pack = config && packs ? packs->GetOrDefault(config->BizarreSkinPackUserSkin()) : nullptr;
        if (pack)
            SetChooseSkinPack(*pack);
        else
            ZelmorDebug::LogWarning("player record: the campaign's skin pack is not in the pack table");
    }

    if (const auto* packs = PlayerDataTables::SkinPacks()) {
        // Because this walks the table at each start, a pack that becomes free in a later table
        // also reaches players who already have a record.
        for (const cfg::SkinPack& row : packs->DataList()) {
            if (!row.IsFree) continue;
            AddPMSkinPackData(row);
            // AddPMSkinPackData has just put the type into packIndex_ but not into
            // chosenPackIndex_, so a type new to this record still gets its default, while a type
            // loaded from the record keeps its stored state. Testing packIndex_ here would mean
            // that no default is ever applied.
            if (row.IsDefault && !chosenPackIndex_.contains(row.SkinPackType)) SetChooseSkinPack(row);
        }
    }

    if (const auto* avatars = PlayerDataTables::Avatars()) {
        for (const cfg::AvatarsData& row : avatars->DataList()) {
            if (!row.IsFree) continue;
            // Added without a save for each row, since the Save at the end of Fix writes them.
            AddAvatar(row, false);
            if (row.IsDefault && !chosenAvatarIndex_.contains(row.AvatarType)) ChooseAvatar(row, false);
        }
    }

    PlayerSave_PlayerData& d = Data();
    // Fills counters that are still 0 from the rounds already played. With gameRounds at 7 and
    // both at 0, they become 7 and 10; with gameRounds at 4, they become 4 and 0.
    if (d.gameRounds > 0 && d.gamesetCount_MainGame == 0) d.gamesetCount_MainGame = d.gameRounds;
    if (d.gameRounds > 4 && d.gameFirstTenEvent == 0) d.gameFirstTenEvent = 10;
    Save();
}

// Reading can change the record: an id that no longer has an atlas is replaced by the first one
// available. When no atlas ids are known, the stored id is returned unchecked, so a missing list
// does not reset the player's look.
int PlayerSave_PlayerDataManager::skin_UIIDIndex() {
    PlayerSave_PlayerData& d = Data();
    std::vector<int> ids = PlayerDataTables::UiSkinAtlasIds();
    if (!ids.empty() && std::find(ids.begin(), ids.end(), d.skin_UIID) == ids.end()) d.skin_UIID = ids.front();
    return d.skin_UIID;
}

// A negative value is refused and the old one stays. An unlisted value falls back to the first
// atlas id, and with no list to check against the value is taken as it is.
void PlayerSave_PlayerDataManager::skin_UIIDIndex(int value) {
    if (value < 0) {
        ZelmorDebug::LogError("设置plumoraAtlasIndex错误");
        return;
    }
    std::vector<int> ids = PlayerDataTables::UiSkinAtlasIds();
    if (ids.empty() || std::find(ids.begin(), ids.end(), value) != ids.end()) {
        Data().skin_UIID = value;
        Save();
    } else {
        Data().skin_UIID = ids.front();
    }
}

void PlayerSave_PlayerDataManager::gameRounds(int value) {
    Data().gameRounds = std::max(0, value);
    Save();
}

// The record holds the new value before the event is raised, so a listener that reads the gold
// back gets the new amount.
void PlayerSave_PlayerDataManager::gold(int value) {
    Data().gold = value;
    onGoldValueChange.Invoke();
    Save();
}

void PlayerSave_PlayerDataManager::star(int value) {
    Data().star = value;
    onStarValueChange.Invoke();
    Save();
}

// The casts avoid integer division: 3 wins in 4 matches give 0.75 rather than 0. With no matches
// the rate is 0 instead of a division by zero.
float PlayerSave_PlayerDataManager::matchRate() {
    const PlayerSave_PlayerData& d = Data();
    return d.matchCount == 0 ? 0.0f : static_cast<float>(d.matchWin) / static_cast<float>(d.matchCount);
}

::BuildingAreaSaveData& PlayerSave_PlayerDataManager::BuildingAreaSaveData() {
    PlayerSave_PlayerData& d = Data();
    if (!d.buildingAreaSaveData) {
        d.buildingAreaSaveData.emplace();
        Save();
    }
    return *d.buildingAreaSaveData;
}

// Extends the group of the skin's type, or appends a new group holding just this skin.
void PlayerSave_PlayerDataManager::AddPlumoraSkinSaveData(const cfg::SkinData& row) {
    PlumoraSkinSave ref;
    ref.SetData(row.SkinType, row.SkinID);
    if (PlumoraSkinSave_Group* group = Lookup(skinIndex_, row.SkinType)) {
        group->AddSkin(ref);
    } else {
        PlumoraSkinSave_Group fresh;
        fresh.SkinType = row.SkinType;
        fresh.plumoraSkinDatas.push_back(ref);
        Data().plumoraSkinDatas.push_back(std::move(fresh));
        // The group was moved into the list, so its address there has to be indexed afresh.
        // Pointers in chosenSkinIndex_ remain valid, as appending to a deque does not move its
        // elements.
        RebuildSkinIndex();
    }
    Save();
}

// Works like AddPlumoraSkinSaveData, for packs. It grants ownership only: chosenPackIndex_ is left
// untouched, which the default check in Fix relies on.
void PlayerSave_PlayerDataManager::AddPMSkinPackData(const cfg::SkinPack& row) {
    PlumoraSkinPackSave ref;
    ref.SetData(row.SkinPackType, row.Id);
    if (PlumoraSkinPackSave_Group* group = Lookup(packIndex_, row.SkinPackType)) {
        group->AddSkin(ref);
    } else {
        PlumoraSkinPackSave_Group fresh;
        fresh.SkinPackType = row.SkinPackType;
        fresh.plumoraSkinDatas.push_back(ref);
        Data().plumoraSkinPackDatas.push_back(std::move(fresh));
        RebuildPackIndex();
    }
    Save();
}

// A free skin is granted first, so its group exists by the time it is looked up. For a skin that
// is not free and whose type has no group yet, nothing is chosen and no event is raised.
void PlayerSave_PlayerDataManager::SetChoose(const cfg::SkinData& row) {
    if (row.IsFree) AddPlumoraSkinSaveData(row);
    if (PlumoraSkinSave_Group* group = Lookup(skinIndex_, row.SkinType)) {
        PlumoraSkinSave ref;
        ref.SetData(row.SkinType, row.SkinID);
        group->SetSkinChoice(ref);
        chosenSkinIndex_[row.SkinType] = group;
        onChooseSkin.Invoke();
    }
    Save();
}

// Choosing a pack also chooses the skins it brings, so one call can raise onChooseSkin several
// times and save several times. The skins are handled even when the pack's own group was not
// found.
void PlayerSave_PlayerDataManager::SetChooseSkinPack(const cfg::SkinPack& row) {
    if (row.IsFree) AddPMSkinPackData(row);
    if (PlumoraSkinPackSave_Group* group = Lookup(packIndex_, row.SkinPackType)) {
        PlumoraSkinPackSave ref;
        ref.SetData(row.SkinPackType, row.Id);
        group->SetSkinChoice(ref);
        chosenPackIndex_[row.SkinPackType] = group;
        // Raised before the skins below are switched. A listener that needs the new skins has to
        // follow onChooseSkin instead.
        onChooseSkinPack.Invoke();
        if (row.SkinPackType == cfg::SkinPackType::BG_PM)
            PlayerServiceHooks::SendEvent("Shop_SkinSet_NoCloud", {{"name", row.Name}});
        else if (row.SkinPackType == cfg::SkinPackType::Cloud)
            PlayerServiceHooks::SendEvent("Shop_CloudSet", {{"name", row.Name}});
    }
    // SkinGains_Ref holds the resolved rows and SkinGains the raw ids at the same positions. A
    // null row means the id was not found, and the raw id is then used to name it in the warning,
    // or 0 if that list is shorter.
    for (std::size_t i = 0; i < row.SkinGains_Ref.size(); ++i) {
        if (const cfg::SkinData* skin = row.SkinGains_Ref[i]) {
            SetChoose(*skin);
        } else {
            ZelmorDebug::LogWarning(eng::Format("skin pack {0}: skin {1} is not in the skin table", row.Id,
                                                i < row.SkinGains.size() ? row.SkinGains[i] : 0));
        }
    }
    Save();
}

bool PlayerSave_PlayerDataManager::HaveSkin(const cfg::SkinData& row) {
    const PlumoraSkinSave_Group* group = Lookup(skinIndex_, row.SkinType);
    return group && group->HaveSkin(row);
}

bool PlayerSave_PlayerDataManager::HaveSkinPack(const cfg::SkinPack& row) {
    const PlumoraSkinPackSave_Group* group = Lookup(packIndex_, row.SkinPackType);
    return group && group->HaveSkin(row);
}

// Empty both when the type has no group and when its group has no choice, so a caller cannot tell
// the two apart.
std::optional<int> PlayerSave_PlayerDataManager::GetSkinPack_Choose(cfg::SkinPackType type) {
    const PlumoraSkinPackSave_Group* group = Lookup(chosenPackIndex_, type);
    if (!group || !group->PlumoraSkinPackDatas_Choose) return std::nullopt;
    return group->PlumoraSkinPackDatas_Choose->SkinID;
}

PlumoraSkinSave_Group* PlayerSave_PlayerDataManager::GetPlumoraSkinSaveData(cfg::SkinType type) {
    return Lookup(skinIndex_, type);
}

// Goes from the level to its skin type and from there to the owned group; null if the level has no
// relation row or nothing of that type is owned.
PlumoraSkinSave_Group* PlayerSave_PlayerDataManager::GetPlumoraSkinSaveGroup(int level) {
    const auto* relation = PlayerDataTables::SkinLevelRelation();
    const cfg::Plumora_Skin_Level_Relationship* rel = relation ? relation->GetByLevel(level) : nullptr;
    return rel ? Lookup(skinIndex_, rel->SkinType) : nullptr;
}

// Finds something to show even for a type of which the player owns nothing: first the chosen skin,
// then the first table row of the type. It is null when a table is missing, the level has no
// relation row or the type has no rows.
const cfg::SkinData* PlayerSave_PlayerDataManager::GetPlumoraNowSkinSave(int level) {
    const auto* relation = PlayerDataTables::SkinLevelRelation();
    const auto* skins = PlayerDataTables::Skins();
    const cfg::Plumora_Skin_Level_Relationship* rel = relation ? relation->GetByLevel(level) : nullptr;
    if (!rel || !skins) return nullptr;
    const PlumoraSkinSave_Group* group = Lookup(skinIndex_, rel->SkinType);
    if (group && group->PlumoraSkinDatas_Choose) {
        if (const cfg::SkinData* chosen = skins->GetOrDefault(group->PlumoraSkinDatas_Choose->SkinID)) return chosen;
        ZelmorDebug::LogWarning(eng::Format("chosen skin {0} is not in the skin table; showing the type's first",
                                            group->PlumoraSkinDatas_Choose->SkinID));
    }
    const auto& byType = skins->DataMap_SkinType();
    const std::vector<const cfg::SkinData*>* rows = byType.Find(rel->SkinType);
    return rows && !rows->empty() ? rows->front() : nullptr;
}

std::optional<PlumoraSkinSave> PlayerSave_PlayerDataManager::GetDefaultSkinBySkinType(cfg::SkinType type) {
    const auto* skins = PlayerDataTables::Skins();
    const cfg::SkinData* row = skins ? cfg::DefaultSkinOf(*skins, type) : nullptr;
    if (!row) return std::nullopt;
    PlumoraSkinSave ref;
    ref.SetData(row->SkinType, row->SkinID);
    return ref;
}

// With autoSave false the record is changed in memory and the caller must save, as Fix does after
// its loops.
void PlayerSave_PlayerDataManager::AddAvatar(const cfg::AvatarsData& row, bool autoSave) {
    NorAvatarSaveData ref;
    ref.SetData(row.AvatarType, row.Id);
    if (NorAvatarSaveData_Group* group = Lookup(avatarIndex_, row.AvatarType)) {
        group->AddAvatar(ref);
    } else {
        NorAvatarSaveData_Group fresh;
        fresh.SetType(row.AvatarType);
        fresh.avatarOwneds.push_back(ref);
        Data().norAvatarSaveData_Groups.push_back(std::move(fresh));
        RebuildAvatarIndex();
    }
    if (autoSave) Save();
}

void PlayerSave_PlayerDataManager::ChooseAvatar(const cfg::AvatarsData& row, bool autoSave) {
    // This saves at once even when autoSave is false, but before the choice below is made, so a
    // caller passing false still has to save the choice. Granting first also lets a free avatar
    // pass the ownership test that follows.
    if (row.IsFree) AddAvatar(row, true);
    NorAvatarSaveData_Group* group = Lookup(avatarIndex_, row.AvatarType);
    if (!group || !group->HaveAvatar(row)) return;
    NorAvatarSaveData ref;
    ref.SetData(row.AvatarType, row.Id);
    group->SetAvatarChoice(ref);
    chosenAvatarIndex_[row.AvatarType] = group;
    onChooseAvatar.Invoke(row);
    if (autoSave) Save();
}

// The result points into the saved record and is not a copy; null means that no avatar of this
// kind is chosen.
const NorAvatarSaveData* PlayerSave_PlayerDataManager::GetChooseAvatar(cfg::AvatarType kind) {
    const NorAvatarSaveData_Group* group = Lookup(chosenAvatarIndex_, kind);
    return group && group->avatarChoose ? &*group->avatarChoose : nullptr;
}

bool PlayerSave_PlayerDataManager::HaveAvatar(const cfg::AvatarsData& row) {
    const NorAvatarSaveData_Group* group = Lookup(avatarIndex_, row.AvatarType);
    return group && group->HaveAvatar(row);
}

// Zero is allowed and creates an entry for an unknown id, which GetItem depends on. A negative
// number is refused, as taking away is left to SubItem with its check of the stock.
void PlayerSave_PlayerDataManager::AddItem(int id, int num) {
    if (num < 0) {
        ZelmorDebug::LogError(eng::Format("传入参数错误！num = {0}", num));
        return;
    }
    // The limit is compared with the top minus num, so the test itself cannot overflow. Holding
    // 2147483640 and adding 10, the limit is 2147483637, which is exceeded, and the count becomes
    // 2147483647.
    if (ItemSave* item = Lookup(itemIndex_, id)) {
        // A count that would pass the int range stays at its top rather than wrapping negative.
        item->num =
            item->num > std::numeric_limits<int>::max() - num ? std::numeric_limits<int>::max() : item->num + num;
    } else {
        ItemSave fresh;
        fresh.SetData(id, num);
        Data().gadgetSaves.push_back(fresh);
        RebuildItemIndex();
    }
    onItemChange.Invoke();
    Save();
}

// Takes the whole amount or nothing: with 3 held, asking for 5 returns false and leaves 3. An
// unknown id or a count of 0 also returns false, even when num is 0.
bool PlayerSave_PlayerDataManager::SubItem(int id, int num) {
    if (num < 0) {
        ZelmorDebug::LogError(eng::Format("传入参数错误！num = {0}", num));
        return false;
    }
    ItemSave* item = Lookup(itemIndex_, id);
    if (!item || item->num == 0 || item->num < num) return false;
    item->num -= num;
    onItemChange.Invoke();
    Save();
    return true;
}

// Looking up an unknown id writes to the record: AddItem stores a zero count, raises onItemChange
// and saves. It also rebuilds the map, so at() finds the id. The reference stays valid when
// further items are appended.
ItemSave& PlayerSave_PlayerDataManager::GetItem(int id) {
    if (!itemIndex_.contains(id)) AddItem(id, 0);
    return *itemIndex_.at(id);
}

std::vector<int> PlayerSave_PlayerDataManager::GetEquipGadget(bool isExcludeNumIs0) {
    const std::vector<int>& equipped = Data().gadgetEquiped_PVP;
    if (!isExcludeNumIs0) return equipped;
    std::vector<int> withItems;
    const auto* gadgets = PlayerDataTables::Gadgets();
    // Walks a copy, because GetItem may create an entry and raise onItemChange; a listener
    // changing the equipment would otherwise invalidate the loop.
    for (int id : std::vector<int>(equipped)) {
        const cfg::GadgetData* row = gadgets ? gadgets->GetById(id) : nullptr;
        if (!row) {
            ZelmorDebug::LogWarning(eng::Format("equipped gadget {0} is not in the gadget table", id));
            continue;
        }
        // Stock is counted under the gadget's ItemID, while the equipment and the returned list
        // use the gadget's own id.
        if (GetItem(row->ItemID).num > 0) withItems.push_back(id);
    }
    return withItems;
}

void PlayerSave_PlayerDataManager::AddEquipGadget(int id) {
    std::vector<int>& equipped = Data().gadgetEquiped_PVP;
    // The duel window keys its gadgets by id, so one id is equipped once.
    if (std::find(equipped.begin(), equipped.end(), id) == equipped.end()) {
        std::vector<int> next = equipped;
        next.push_back(id);
        // Without the settings table there is no limit. Cutting from the back keeps the oldest:
        // with a cap of 3, adding 4 to 1, 2, 3 gives 1, 2, 3, 4 and then 1, 2, 3 again. The same
        // cut shortens a list that was already above the cap.
        const auto* settings = PlayerDataTables::GadgetSettings();
        int cap = settings ? std::max(0, settings->GadgetPVPEquipNum()) : std::numeric_limits<int>::max();
        if (static_cast<int>(next.size()) > cap) next.resize(static_cast<std::size_t>(cap));
        equipped = std::move(next);
    }
    Save();
}

void PlayerSave_PlayerDataManager::RemoveEquipGadget(int id) {
    std::vector<int>& equipped = Data().gadgetEquiped_PVP;
    if (auto it = std::find(equipped.begin(), equipped.end(), id); it != equipped.end()) equipped.erase(it);
    Save();
}

void PlayerSave_PlayerDataManager::ClearEquipedGadget() {
    Data().gadgetEquiped_PVP.clear();
    Save();
}

// Refills the daily allowances, counts the day and sends the daily events. The pack event goes out
// at every refresh, the currency events only when report is true.
void PlayerSave_PlayerDataManager::OnRefreshDaily() {
    goldnum_TodayADGold_Remaining(PlayerDataTables::GoldTodayADGoldRemainingTime());
    staminaAdRemainCount(1);
    infiniteStaminaAdRemainCount(1);
    PlayerSave_PlayerData& d = Data();
    d.dailyFree_Gold.clear();
    d.gameDayCount += 1;

    auto sinceFirst = SaveDateTime::LocalNow() - d.firstPlayTime;
    // At the first refresh gameDayCount is 1, so the time since the record was made decides. The
    // cast drops part days: 47 hours count as 1 day and do not report, 48 hours count as 2 and do.
    bool report = d.gameDayCount > 1 || std::chrono::duration_cast<std::chrono::days>(sinceFirst).count() >= 2;
    if (report)
        PlayerServiceHooks::SendEvent("Dailycurrency",
                                      {{"gold", std::to_string(d.gold)}, {"stamina", std::to_string(d.stamina)}});

    // Stays empty when no pack is chosen or its row is missing, and the event is sent all the
    // same.
    std::string packName;
    if (std::optional<int> chosen = GetSkinPack_Choose(cfg::SkinPackType::BG_PM)) {
        const auto* packs = PlayerDataTables::SkinPacks();
        if (const cfg::SkinPack* pack = packs ? packs->GetOrDefault(*chosen) : nullptr) packName = pack->Name;
    }
    PlayerServiceHooks::SendEvent("s_dailySkinPack", {{"name", packName}});

    // Leaves before the totals are reset, so what was earned and spent so far is carried into the
    // next report.
    if (!report) {
        Save();
        return;
    }
    PlayerServiceHooks::SendEvent("s_daily_Currency_Gold_Stamina_Get_Cost",
                                  {{"goldGet", std::to_string(d.goldGet_Daily)},
                                   {"goldCost", std::to_string(d.goldCost_Daily)},
                                   {"starGet", std::to_string(d.starGet_Daily)},
                                   {"starCost", std::to_string(d.starCost_Daily)}});
    // Has to follow the event above, which reads these totals.
    d.goldGet_Daily = d.goldCost_Daily = d.starGet_Daily = d.starCost_Daily = 0;
    Save();
}
