#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/SceneSingleton.h"
#include "engine/core/Event.h"
#include "player/PlayerSave_PlayerData.h"
#include "player/SaveSlot.h"
#include "player/Utf8Text.h"

namespace cfg {
class SkinData;
class SkinPack;
class AvatarsData;
}  // namespace cfg

// Owns the player record: plain properties over its fields (`x()` reads, `x(value)` writes; "saves" means the
// whole record is written at once, the others wait for the next save), indexes over its skin, pack, avatar
// and item groups, the grants and choices, the duel equipment, the start-up repair (Fix) and the record's
// part of the daily reset. Other subsystems grant and spend through ItemManager or the operations here.
// Main thread only.
class PlayerSave_PlayerDataManager : public SceneSingleton<PlayerSave_PlayerDataManager> {
    ENG_COMPONENT(PlayerSave_PlayerDataManager)
public:
    static constexpr const char* kKey = "playerSave_PlayerData";
    static constexpr const char* kOldFormatKey = "playerSave_LevelData";

    PlayerSave_PlayerDataManager() = default;
    PlayerSave_PlayerDataManager(const PlayerSave_PlayerDataManager& other) : SceneSingleton(other) {}

    PlayerSave_PlayerData& Data() { return slot_.Data(); }
    void Save() { slot_.Save(); }

    // Reads an id missing from the UI atlas list as the list's first id (kept in memory, not saved).
    int skin_UIIDIndex();
    // Negative: refused with an error. A listed id is stored and saved; any other stores the first id unsaved.
    void skin_UIIDIndex(int value);
    int gameRounds() { return Data().gameRounds; }
    void gameRounds(int value);  // negative stored as 0; saves
    bool isScoreFiltering() { return Data().isScoreFiltering; }
    void isScoreFiltering(bool value) { Data().isScoreFiltering = value, Save(); }
    int goldnum_TodayADGold_Remaining() { return Data().gold_TodayADGold_Remaining; }
    void goldnum_TodayADGold_Remaining(int value) { Data().gold_TodayADGold_Remaining = value, Save(); }
    int gold() { return Data().gold; }
    void gold(int value);  // raises onGoldValueChange, then saves (also when unchanged)
    int star() { return Data().star; }
    void star(int value);  // raises onStarValueChange, then saves
    int matchCount() { return Data().matchCount; }
    void matchCount(int value) { Data().matchCount = value, Save(); }
    int matchWin() { return Data().matchWin; }
    void matchWin(int value) { Data().matchWin = value, Save(); }
    float matchRate();  // matchWin / matchCount, 0 without duels
    bool isPVP() { return Data().isPVP; }
    void isPVP(bool value) { Data().isPVP = value; }
    std::vector<PvpResultSendCached>& mPvpResultSendCachedList() { return Data().mPvpResultSendCachedList; }
    // Made and saved on the first read when the record has none.
    ::BuildingAreaSaveData& BuildingAreaSaveData();
    void BuildingAreaSaveData(const ::BuildingAreaSaveData& value) { Data().buildingAreaSaveData = value, Save(); }
    bool isGuideBuild() { return Data().isNeedGuideBuild; }
    void isGuideBuild(bool value) { Data().isNeedGuideBuild = value, Save(); }
    int currentGuidBuildStep() { return Data().currentGuidBuildStep; }
    void currentGuidBuildStep(int value) { Data().currentGuidBuildStep = value, Save(); }
    std::uint32_t fruitsMergedNum() { return Data().fruitsMergedNum; }
    void fruitsMergedNum(std::uint32_t value) { Data().fruitsMergedNum = value; }
    int pmMergeNum() { return Data().pmMergeNum; }
    void pmMergeNum(int value) { Data().pmMergeNum = value; }
    SaveDateTime firstPlayTime() { return Data().firstPlayTime; }
    void firstPlayTime(SaveDateTime value) { Data().firstPlayTime = value; }
    int stamina() { return Data().stamina; }
    void stamina(int value) { Data().stamina = value, Save(); }
    int staminaAdRemainCount() { return Data().StaminaAdRemainCount; }
    void staminaAdRemainCount(int value) { Data().StaminaAdRemainCount = value, Save(); }
    int infiniteStaminaAdRemainCount() { return Data().InfiniteStaminaAdRemainCount; }
    void infiniteStaminaAdRemainCount(int value) { Data().InfiniteStaminaAdRemainCount = value, Save(); }
    const std::string& beginStaminaRecoverTime() { return Data().beginStaminaRecoverTime; }
    void beginStaminaRecoverTime(std::string value) { Data().beginStaminaRecoverTime = std::move(value), Save(); }
    const std::string& infiniteStaminaTime() { return Data().infiniteStaminaTime; }
    void infiniteStaminaTime(std::string value) { Data().infiniteStaminaTime = std::move(value), Save(); }
    const std::string& nowSeason_Score() { return Data().nowSeason_Score; }
    void nowSeason_Score(std::string_view value) { Data().nowSeason_Score = Utf8Text::Sanitize(value); }
    const std::string& nowSeason_Integral() { return Data().nowSeason_Integral; }
    void nowSeason_Integral(std::string_view value) { Data().nowSeason_Integral = Utf8Text::Sanitize(value); }
    std::vector<std::string>& dailyFree_Gold() { return Data().dailyFree_Gold; }
    int gameDayCount() { return Data().gameDayCount; }
    void gameDayCount(int value) { Data().gameDayCount = value; }
    int gamesetCount_MainGame() { return Data().gamesetCount_MainGame; }
    void gamesetCount_MainGame(int value) { Data().gamesetCount_MainGame = value; }
    int gameFirstTenEvent() { return Data().gameFirstTenEvent; }
    void gameFirstTenEvent(int value) { Data().gameFirstTenEvent = value; }
    bool monthCard_DailyRewardClaimed() { return Data().monthCard_DailyRewardClaimed; }
    void monthCard_DailyRewardClaimed(bool value) { Data().monthCard_DailyRewardClaimed = value; }
    bool monthCard_DailyTipReward() { return Data().monthCard_DailyTipReward; }
    void monthCard_DailyTipReward(bool value) { Data().monthCard_DailyTipReward = value; }
    const std::string& monthCard_ActiveTime_Cal() { return Data().monthCard_ActiveTime_Cal; }
    void monthCard_ActiveTime_Cal(std::string value) { Data().monthCard_ActiveTime_Cal = std::move(value); }
    bool dailyRankRedpoint() { return Data().dailyRankRedpoint; }
    void dailyRankRedpoint(bool value) { Data().dailyRankRedpoint = value; }
    int goldGet_Daily() { return Data().goldGet_Daily; }
    void goldGet_Daily(int value) { Data().goldGet_Daily = value; }
    int goldCost_Daily() { return Data().goldCost_Daily; }
    void goldCost_Daily(int value) { Data().goldCost_Daily = value; }
    int starGet_Daily() { return Data().starGet_Daily; }
    void starGet_Daily(int value) { Data().starGet_Daily = value; }
    int starCost_Daily() { return Data().starCost_Daily; }
    void starCost_Daily(int value) { Data().starCost_Daily = value; }
    bool IsNorGameAD() { return Data().IsNorGameAD; }
    void IsNorGameAD(bool value) { Data().IsNorGameAD = value; }
    int NorGameADCount() { return Data().NorGameADCount; }
    void NorGameADCount(int value) { Data().NorGameADCount = value; }
    int NorGameADTime() { return Data().NorGameADTime; }
    void NorGameADTime(int value) { Data().NorGameADTime = value; }
    bool IsGameEndAD() { return Data().IsGameEndAD; }
    void IsGameEndAD(bool value) { Data().IsGameEndAD = value; }
    int DailyCheckinMul_OL() { return Data().DailyCheckinMul_OL; }
    void DailyCheckinMul_OL(int value) { Data().DailyCheckinMul_OL = value; }
    int PVPLoseSub_OL() { return Data().PVPLoseSub_OL; }
    void PVPLoseSub_OL(int value) { Data().PVPLoseSub_OL = value; }
    float PMMergeTipTime_OL() { return Data().PMMergeTipTime_OL; }
    void PMMergeTipTime_OL(float value) { Data().PMMergeTipTime_OL = value; }
    const std::string& DailyCheckInConfigJson() { return Data().DailyCheckInConfigJson; }
    void DailyCheckInConfigJson(std::string_view value) { Data().DailyCheckInConfigJson = Utf8Text::Sanitize(value); }

    // Chooses a skin for its type (a free skin is granted first); raises onChooseSkin when the player has a
    // group of that type, also when the choice was refused (not owned). Saves.
    void SetChoose(const cfg::SkinData& row);
    // Chooses a pack (a free pack is granted first), raises onChooseSkinPack and the pack event, then
    // chooses every skin of the pack. Saves.
    void SetChooseSkinPack(const cfg::SkinPack& row);
    void AddPMSkinPackData(const cfg::SkinPack& row);       // grants; saves
    void AddPlumoraSkinSaveData(const cfg::SkinData& row);  // grants; saves
    bool HaveSkin(const cfg::SkinData& row);
    bool HaveSkinPack(const cfg::SkinPack& row);
    // The chosen pack's id of that type; none when nothing is chosen.
    std::optional<int> GetSkinPack_Choose(cfg::SkinPackType type);
    std::deque<PlumoraSkinSave_Group>& GetAllSkinSaveData() { return Data().plumoraSkinDatas; }
    PlumoraSkinSave_Group* GetPlumoraSkinSaveData(cfg::SkinType type);
    // The player's group of the skin type that shows the piece level; null when none.
    PlumoraSkinSave_Group* GetPlumoraSkinSaveGroup(int level);
    // The skin row shown for a piece level: the chosen one, else the first of its type; null when the
    // tables have none.
    const cfg::SkinData* GetPlumoraNowSkinSave(int level);
    // A reference to the first default skin of that type in table order; none when there is none.
    std::optional<PlumoraSkinSave> GetDefaultSkinBySkinType(cfg::SkinType type);

    void AddAvatar(const cfg::AvatarsData& row, bool autoSave);
    // Chooses an owned part (a free one is granted first), raises onChooseAvatar; saves when asked.
    void ChooseAvatar(const cfg::AvatarsData& row, bool autoSave);
    // The chosen part of a kind; null when the kind has none.
    const NorAvatarSaveData* GetChooseAvatar(cfg::AvatarType kind);
    // Whether the player owns that part.
    bool HaveAvatar(const cfg::AvatarsData& row);

    void AddItem(int id, int num);  // negative num refused; raises onItemChange; saves
    bool SubItem(int id, int num);  // true (event, save) only when the count covers num and is not 0
    ItemSave& GetItem(int id);      // an unknown id is added with 0 first (event, save)
    int GetItemNum(int id) { return GetItem(id).num; }
    // With the flag: only gadgets whose item count is above 0.
    std::vector<int> GetEquipGadget(bool isExcludeNumIs0);
    // Appends unless equipped already, cut to the table's GadgetPVPEquipNum; saves in any case.
    void AddEquipGadget(int id);
    void RemoveEquipGadget(int id);  // first occurrence; saves in any case
    void ClearEquipedGadget();       // saves in any case

    void Fix();
    // The record's part of the running daily reset (subscribed to PlayerSave_ScoreManager::onRefresh_Daily).
    void OnRefreshDaily();

    eng::Event<> onGoldValueChange;
    eng::Event<> onStarValueChange;
    eng::Event<> onChooseSkin;
    eng::Event<> onChooseSkinPack;
    eng::Event<> onItemChange;
    eng::Event<const cfg::AvatarsData&> onChooseAvatar;
    eng::Event<> onChangeSkin_UIID;  // raised by the atlas settings window

protected:
    void OnInit() override;

private:
    void BuildIndexes();
    void RebuildSkinIndex();
    void RebuildPackIndex();
    void RebuildItemIndex();
    void RebuildAvatarIndex();
    void MigrateOldFormat();
    void MigrateGadgetIds();

    SaveSlot<PlayerSave_PlayerData> slot_{kKey};
    eng::Subscription dailySubscription_;
    // Point into the record's deques. The chosen-* maps tell, per type, that a choice was looked at (the
    // value is the group whose choice it is): Fix chooses defaults only for types without an entry.
    std::map<cfg::SkinType, PlumoraSkinSave_Group*> skinIndex_;
    std::map<cfg::SkinType, PlumoraSkinSave_Group*> chosenSkinIndex_;
    std::map<cfg::SkinPackType, PlumoraSkinPackSave_Group*> packIndex_;
    std::map<cfg::SkinPackType, PlumoraSkinPackSave_Group*> chosenPackIndex_;
    std::map<int, ItemSave*> itemIndex_;
    std::map<cfg::AvatarType, NorAvatarSaveData_Group*> avatarIndex_;
    std::map<cfg::AvatarType, NorAvatarSaveData_Group*> chosenAvatarIndex_;
};
