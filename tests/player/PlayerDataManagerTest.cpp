/*
 * Checks what the player data manager grants, chooses, counts and saves, by seeding the store,
 * letting the manager start and then asking it questions. The first player() call loads the record
 * and runs the start-up steps, so a test puts stored text in place before that call. Restart()
 * drops the manager's memory but keeps the store, which is how a saved change is told from one
 * held in memory only. References taken from the manager are fetched again after Restart().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PlayerTestSupport.h"
#include "config/ConfigController.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "player/PlayerDataTables.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "player/PlayerSave_ScoreManager.h"

namespace {

using cfg::AvatarType;
using cfg::SkinPackType;
using cfg::SkinType;
using playertest::Utc;

class PlayerDataManagerTest : public playertest::PlayerTest {
protected:
    PlayerSave_PlayerDataManager& player() { return *PlayerSave_PlayerDataManager::Instance(); }
    static const cfg::SkinData& Skin(int id) { return PlayerDataTables::Skins()->Get(id); }
    static const cfg::SkinPack& Pack(int id) { return PlayerDataTables::SkinPacks()->Get(id); }
    static const cfg::AvatarsData& Avatar(int id) { return PlayerDataTables::Avatars()->Get(id); }

    // Owned ids of a skin type, in the order granted; empty without a group.
    std::vector<int> OwnedSkins(SkinType type) {
        std::vector<int> ids;
        if (auto* g = player().GetPlumoraSkinSaveData(type))
            for (auto& s : g->plumoraSkinDatas) ids.push_back(s.SkinID);
        return ids;
    }
    // Gives 0 both for a type without a group and for a group without a choice; check
    // GetPlumoraSkinSaveData() for null to tell them apart.
    int ChosenSkin(SkinType type) {
        auto* g = player().GetPlumoraSkinSaveData(type);
        return g && g->PlumoraSkinDatas_Choose ? g->PlumoraSkinDatas_Choose->SkinID : 0;
    }
    std::vector<int> OwnedPacks() {
        std::vector<int> ids;
        for (auto& g : player().Data().plumoraSkinPackDatas)
            for (auto& p : g.plumoraSkinDatas) ids.push_back(p.SkinID);
        // Packs are grouped by type: 3 is in the cloud group, 1, 2 and 4 in the background group.
        // Read group by group they are out of numeric order, hence the sort.
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    std::vector<int> OwnedAvatars() {
        std::vector<int> ids;
        for (auto& g : player().Data().norAvatarSaveData_Groups)
            for (auto& a : g.avatarOwneds) ids.push_back(a.id);
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    int ChosenAvatar(AvatarType kind) {
        const NorAvatarSaveData* a = player().GetChooseAvatar(kind);
        return a ? a->id : 0;
    }
    // Starts the game's daily clock as the start-up sequence does.
    void ArmDailyClock() {
        // Create the player manager first, so that a loaded record is in place when the clock
        // starts and the daily handler runs.
        player();
        PlayerSave_ScoreManager::Instance()->InitRefreshAndSendAction();
    }
};

// All four free packs are owned, but only the two chosen ones bring their skins: pack 1 gives 101
// and 301, cloud pack 3 gives 401. Skin 202 waits until pack 4 or the skin itself is chosen, so
// there is no Plumora_2 group yet.
TEST_F(PlayerDataManagerTest, AFreshInstallOwnsTheFreeContentWithTheDefaultsChosen) {
    EXPECT_EQ(OwnedPacks(), (std::vector<int>{1, 2, 3, 4})) << "every free pack; pack 5 is bought";
    EXPECT_EQ(player().GetSkinPack_Choose(SkinPackType::BG_PM), 1);
    EXPECT_EQ(player().GetSkinPack_Choose(SkinPackType::Cloud), 3);
    EXPECT_EQ(OwnedSkins(SkinType::Plumora_1), (std::vector<int>{101}));
    EXPECT_EQ(ChosenSkin(SkinType::Plumora_1), 101);
    EXPECT_EQ(ChosenSkin(SkinType::BG), 301);
    EXPECT_EQ(ChosenSkin(SkinType::Cloud), 401);
    EXPECT_EQ(player().GetPlumoraSkinSaveData(SkinType::Plumora_2), nullptr) << "no chosen pack holds a level-2 skin";
    EXPECT_EQ(OwnedAvatars(), (std::vector<int>{1, 2, 11, 21}));
    EXPECT_EQ(ChosenAvatar(AvatarType::Avatar), 1);
    EXPECT_EQ(ChosenAvatar(AvatarType::Frame), 11);
    EXPECT_EQ(ChosenAvatar(AvatarType::BG), 21);
    EXPECT_EQ(CountEvents("Shop_SkinSet"), 1);
    EXPECT_EQ(LastEvent("Shop_SkinSet")->Text("Shop_SkinSet"), "Pack_Fruit");
    EXPECT_EQ(LastEvent("s_shop_cloudSet")->Text("Shop_SkinSet"), "Cloud_Basic");

    std::string first = store().GetString(PlayerSave_PlayerDataManager::kKey);
    Restart();
    player();
    EXPECT_EQ(store().GetString(PlayerSave_PlayerDataManager::kKey), first) << "a restart changes nothing";
}

// The campaign is read as the manager starts, so the referrer is stored before the first player()
// call. Pack 4 then replaces pack 1. Its free skin 202 is granted and chosen, while 103 has to be
// bought, so no Plumora_1 group is made.
TEST_F(PlayerDataManagerTest, AnInstallFromTheMarkedCampaignGetsItsPackInsteadOfTheDefault) {
    store().SetString("zelmor_referrer_zaze", "utm_source=zaze");  // what the install referrer check keeps
    EXPECT_EQ(player().GetSkinPack_Choose(SkinPackType::BG_PM), 4);
    EXPECT_TRUE(Logged("装备猎奇皮肤"));
    EXPECT_EQ(ChosenSkin(SkinType::Plumora_2), 202);
    EXPECT_EQ(player().GetPlumoraSkinSaveData(SkinType::Plumora_1), nullptr) << "103 is not free";
    EXPECT_EQ(player().GetPlumoraNowSkinSave(1)->SkinID, 101) << "without a choice the type's first skin shows";
    EXPECT_EQ(player().GetSkinPack_Choose(SkinPackType::Cloud), 3);
}

// A migration row maps old id 3 to skin 202. This step has to run before the free packs are
// granted, because an older record counts only while no skins are owned: with 101 already granted,
// the player's old choice would be lost.
TEST_F(PlayerDataManagerTest, AnOlderRecordGetsItsSkinsChosenBeforeTheFreePacks) {
    store().SetString(PlayerSave_PlayerDataManager::kOldFormatKey,
                      R"({"skin_UIID":3,"isScoreFiltering":true,"gameRounds":9,"other":1})");
    // The order the groups were made in shows the order of the steps.
    PlayerSave_PlayerDataManager& p = player();
    ASSERT_FALSE(p.Data().plumoraSkinDatas.empty());
    EXPECT_EQ(p.Data().plumoraSkinDatas.front().SkinType, SkinType::Plumora_2) << "migration made the first group";
    EXPECT_EQ(ChosenSkin(SkinType::Plumora_2), 202);
    EXPECT_EQ(ChosenSkin(SkinType::Plumora_1), 101) << "the default pack's skins follow";
    EXPECT_EQ(p.gameRounds(), 0) << "nothing else of the older record is taken";
    EXPECT_FALSE(p.isScoreFiltering());
}

TEST_F(PlayerDataManagerTest, AnOlderRecordWithoutAMigrationRowGetsNothingFromIt) {
    store().SetString(PlayerSave_PlayerDataManager::kOldFormatKey, R"({"skin_UIID":7})");
    EXPECT_EQ(player().GetPlumoraSkinSaveData(SkinType::Plumora_2), nullptr);
    EXPECT_EQ(player().Data().plumoraSkinDatas.front().SkinType, SkinType::Plumora_1);
}

TEST_F(PlayerDataManagerTest, TheOlderRecordIsIgnoredOnceSkinsAreOwned) {
    player();
    store().SetString(PlayerSave_PlayerDataManager::kOldFormatKey, R"({"skin_UIID":3})");
    Restart();
    EXPECT_EQ(player().GetPlumoraSkinSaveData(SkinType::Plumora_2), nullptr);
}

TEST_F(PlayerDataManagerTest, CountersIntroducedLaterAreFilledIn) {
    // Each row gives the stored rounds, set count and ten-event value, then the last two as
    // expected after the start. A zero set count is filled from the rounds (7 gives 7). A zero
    // ten-event value becomes 10 at 7 rounds but stays 0 at 3. Values already set, such as 2 and
    // 4, are kept.
    struct Case {
        int rounds, setCount, tenEvent;
        int expectSetCount, expectTenEvent;
    } cases[] = {{7, 0, 0, 7, 10}, {3, 0, 0, 3, 0}, {7, 2, 4, 2, 4}, {0, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rounds);
        store().SetString(PlayerSave_PlayerDataManager::kKey,
                          "{\"gameRounds\":" + std::to_string(c.rounds) +
                              ",\"gamesetCount_MainGame\":" + std::to_string(c.setCount) +
                              ",\"gameFirstTenEvent\":" + std::to_string(c.tenEvent) + "}");
        Restart();
        EXPECT_EQ(player().gamesetCount_MainGame(), c.expectSetCount);
        EXPECT_EQ(player().gameFirstTenEvent(), c.expectTenEvent);
        Restart();
        EXPECT_EQ(player().gamesetCount_MainGame(), c.expectSetCount) << "saved by the start-up repair";
    }
}

// Both choose calls raise their event even when the choice is refused, so a listener must read the
// current choice and not take the event as proof of a change.
TEST_F(PlayerDataManagerTest, ChoosingNeedsOwnershipButStillTellsTheListeners) {
    PlayerSave_PlayerDataManager& p = player();
    int skinEvents = 0, packEvents = 0;
    auto s1 = p.onChooseSkin.Subscribe([&] { ++skinEvents; });
    auto s2 = p.onChooseSkinPack.Subscribe([&] { ++packEvents; });

    p.SetChoose(Skin(103));
    EXPECT_EQ(ChosenSkin(SkinType::Plumora_1), 101);
    EXPECT_EQ(skinEvents, 1);
    EXPECT_FALSE(p.HaveSkin(Skin(103)));

    p.SetChooseSkinPack(Pack(5));
    EXPECT_EQ(p.GetSkinPack_Choose(SkinPackType::BG_PM), 1);
    EXPECT_EQ(packEvents, 1);
    EXPECT_FALSE(p.HaveSkinPack(Pack(5)));

    p.AddPMSkinPackData(Pack(5));
    p.AddPlumoraSkinSaveData(Skin(103));
    EXPECT_TRUE(p.HaveSkinPack(Pack(5)));
    EXPECT_TRUE(p.HaveSkin(Skin(103)));
    p.SetChooseSkinPack(Pack(5));
    EXPECT_EQ(p.GetSkinPack_Choose(SkinPackType::BG_PM), 5);
    EXPECT_EQ(ChosenSkin(SkinType::Plumora_1), 103);
    EXPECT_EQ(p.GetPlumoraNowSkinSave(1)->SkinID, 103);

    p.SetChoose(Skin(202));  // free: granted on the way
    EXPECT_EQ(ChosenSkin(SkinType::Plumora_2), 202);
    EXPECT_EQ(p.GetPlumoraNowSkinSave(2)->SkinID, 202);
    // The level is turned into a skin type through the relation table, so a level without a row
    // gives null and no fallback skin.
    EXPECT_EQ(p.GetPlumoraNowSkinSave(3), nullptr) << "no relation row for level 3";

    Restart();
    EXPECT_EQ(player().GetSkinPack_Choose(SkinPackType::BG_PM), 5);
    EXPECT_EQ(ChosenSkin(SkinType::Plumora_2), 202);
}

TEST_F(PlayerDataManagerTest, ASavedChoiceMissingFromTheTableShowsTheTypeFirstSkin) {
    player();
    auto& g = *player().GetPlumoraSkinSaveData(SkinType::Plumora_1);
    // Written straight into the live record, past the manager's checks, to imitate a save whose
    // skin has left the table. The choice exists because a fresh install has 101 chosen.
    g.PlumoraSkinDatas_Choose->SkinID = 999;
    EXPECT_EQ(player().GetPlumoraNowSkinSave(1)->SkinID, 101);
    EXPECT_TRUE(Logged("999"));
}

TEST_F(PlayerDataManagerTest, DefaultSkinByType) {
    EXPECT_EQ(player().GetDefaultSkinBySkinType(SkinType::Plumora_1)->SkinID, 101);
    EXPECT_EQ(player().GetDefaultSkinBySkinType(SkinType::Cloud)->SkinType, SkinType::Cloud);
    EXPECT_FALSE(player().GetDefaultSkinBySkinType(SkinType::Plumora_9));
}

// The bool argument decides whether the step is saved at once. With false an accepted choice still
// takes effect in memory and raises the event.
TEST_F(PlayerDataManagerTest, AvatarChoicesAndTheirSaveFlag) {
    PlayerSave_PlayerDataManager& p = player();
    std::vector<int> chosen;
    auto sub = p.onChooseAvatar.Subscribe([&](const cfg::AvatarsData& row) { chosen.push_back(row.Id); });
    // Unlike the skin calls, a refused avatar choice raises no event.
    p.ChooseAvatar(Avatar(3), true);
    EXPECT_EQ(ChosenAvatar(AvatarType::Avatar), 1) << "3 is not owned and not free";
    EXPECT_TRUE(chosen.empty());

    p.AddAvatar(Avatar(3), false);
    p.ChooseAvatar(Avatar(3), false);
    EXPECT_EQ(chosen, (std::vector<int>{3}));
    EXPECT_EQ(ChosenAvatar(AvatarType::Avatar), 3);
    Restart();
    EXPECT_EQ(ChosenAvatar(AvatarType::Avatar), 1) << "neither step saved";

    player().ChooseAvatar(Avatar(2), false);  // free: granting it saves
    player().AddAvatar(Avatar(22), true);
    player().ChooseAvatar(Avatar(22), true);
    Restart();
    EXPECT_EQ(ChosenAvatar(AvatarType::BG), 22);
}

TEST_F(PlayerDataManagerTest, ItemCountsTable) {
    PlayerSave_PlayerDataManager& p = player();
    int changes = 0;
    auto sub = p.onItemChange.Subscribe([&] { ++changes; });

    // Asking for the count of an unseen item is not a pure read: it adds an entry, raises the
    // event and saves the record.
    EXPECT_EQ(p.GetItemNum(9), 0);
    EXPECT_EQ(changes, 1) << "an unseen id is added with 0";
    EXPECT_NE(store().GetString(PlayerSave_PlayerDataManager::kKey).find(R"({"id":9,"num":0})"), std::string::npos);
    EXPECT_FALSE(p.SubItem(9, 0)) << "nothing to take from 0";
    EXPECT_FALSE(p.SubItem(8, 0)) << "unknown id";

    p.AddItem(9, 2);
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(p.SubItem(9, 0));
    EXPECT_EQ(changes, 3);
    EXPECT_FALSE(p.SubItem(9, 3));
    EXPECT_TRUE(p.SubItem(9, 2));
    EXPECT_EQ(p.GetItemNum(9), 0);

    logs.clear();
    p.AddItem(9, -1);
    EXPECT_FALSE(p.SubItem(9, -1));
    // The four events are the first read of item 9, the AddItem() of 2 and the two SubItem() calls
    // that returned true, one of which took 0. Refused calls add none.
    EXPECT_EQ(changes, 4);
    EXPECT_TRUE(Logged("传入参数错误！num = -1"));

    ItemSave& held = p.GetItem(9);
    // Forty additions would make a plain vector reallocate. The item list has to keep its elements
    // in place, since callers hold on to the reference from GetItem().
    for (int id = 100; id < 140; ++id) p.AddItem(id, 1);
    EXPECT_EQ(&held, &p.GetItem(9)) << "an entry handed out stays valid as the list grows";
    Restart();
    EXPECT_EQ(player().GetItemNum(120), 1);
}

// Equipment keeps the order in which it was added. When all three places are taken, a further
// gadget is dropped and replaces nothing.
TEST_F(PlayerDataManagerTest, DuelEquipment) {
    constexpr int kHammer = 60001, kShake = 60002, kSuperRemove = 60003, kAllPurpose = 60004;
    PlayerSave_PlayerDataManager& p = player();
    for (int id : {kAllPurpose, kSuperRemove, kHammer}) p.AddEquipGadget(id);
    p.AddEquipGadget(kShake);
    EXPECT_EQ(p.GetEquipGadget(false), (std::vector<int>{kAllPurpose, kSuperRemove, kHammer})) << "the table allows 3";
    p.RemoveEquipGadget(kSuperRemove);
    // One of the three places is free here, so only the rule against duplicates can refuse the id.
    p.AddEquipGadget(kAllPurpose);
    EXPECT_EQ(p.GetEquipGadget(false), (std::vector<int>{kAllPurpose, kHammer})) << "an equipped id is not added twice";

    p.AddItem(1, 2);  // the hammer uses item 1
    p.AddItem(4, 0);
    // With true the list is narrowed to gadgets whose item is in stock: the hammer has 2 of item
    // 1, while item 4 has an entry with 0.
    EXPECT_EQ(p.GetEquipGadget(true), (std::vector<int>{kHammer}));
    p.ClearEquipedGadget();
    EXPECT_TRUE(p.GetEquipGadget(false).empty());
    p.AddEquipGadget(kShake);
    Restart();
    EXPECT_EQ(player().GetEquipGadget(false), (std::vector<int>{kShake}));
}

// Records saved while gadgets had the ids 1 to 4 keep their equipment under the new ids and every item count.
TEST_F(PlayerDataManagerTest, EquipmentSavedUnderTheOldGadgetIdsMovesToTheNewOnes) {
    // The equipment mixes old and new ids: 4 becomes 60004, 1 becomes 60001, and the 60001 after
    // it is then a duplicate and goes. The numbers in gadgetSaves are item ids, which keep their
    // values and must not be moved along.
    store().SetString(PlayerSave_PlayerDataManager::kKey,
                      R"({"gadgetSaves":[{"id":1,"num":3},{"id":4,"num":2},{"id":3,"num":0}],)"
                      R"("gadgetEquiped_PVP":[4,1,60001,77777]})");
    Restart();
    PlayerSave_PlayerDataManager& p = player();
    EXPECT_EQ(p.GetEquipGadget(false), (std::vector<int>{60004, 60001, 77777}))
        << "order kept, the doubled hammer once, an unknown id left for the bar to skip";
    EXPECT_EQ(p.GetItemNum(1), 3);
    EXPECT_EQ(p.GetItemNum(4), 2);
    EXPECT_EQ(p.GetEquipGadget(true), (std::vector<int>{60004, 60001}));
    Restart();
    EXPECT_EQ(player().GetEquipGadget(false), (std::vector<int>{60004, 60001, 77777})) << "saved after moving";
}

// The first day refills the daily limits but sends no currency reports, as no day has finished
// yet. The next day refills, reports and clears the totals.
TEST_F(PlayerDataManagerTest, TheDailyHandlerOnTheFirstDayAndTheNext) {
    GameBaseConfig base;
    base.gold_TodayADGold_RemainingTime = 7;
    UseSettings(ConfigController::kGameBaseConfigPath, base);
    player().staminaAdRemainCount(0);
    player().infiniteStaminaAdRemainCount(0);
    player().dailyFree_Gold().push_back("3");
    player().goldGet_Daily(40);
    player().starCost_Daily(2);
    // The player() calls above have already logged start-up events; without this the counts below
    // would not belong to the handler alone.
    analytics->ClearLogged();

    ArmDailyClock();
    PlayerSave_PlayerDataManager& p = player();
    EXPECT_EQ(p.gameDayCount(), 1);
    EXPECT_EQ(p.goldnum_TodayADGold_Remaining(), 7);
    EXPECT_EQ(p.staminaAdRemainCount(), 1);
    EXPECT_EQ(p.infiniteStaminaAdRemainCount(), 1);
    EXPECT_TRUE(p.dailyFree_Gold().empty());
    EXPECT_EQ(CountEvents("s_dailySkinPack"), 1);
    EXPECT_EQ(LastEvent("s_dailySkinPack")->Text("name"), "Pack_Fruit");
    EXPECT_EQ(CountEvents("s_dailycurrency"), 0);
    EXPECT_EQ(CountEvents("s_daily_Currency_Gold_Stamina_Get_Cost"), 0);
    EXPECT_EQ(p.goldGet_Daily(), 40) << "kept for the next report";

    player().staminaAdRemainCount(0);  // today's video grant used
    // The test clock starts at 12:00 local time, 10:00 UTC. Five hours later the local date is
    // unchanged, so the game's day turns somewhere in between and not at local midnight. The
    // running clock notices this when a frame passes.
    SetNow(Utc(2024, 3, 5, 15, 0, 0));
    eng::testing::Frames(1);
    EXPECT_EQ(p.gameDayCount(), 2);
    EXPECT_EQ(p.staminaAdRemainCount(), 1);
    ASSERT_EQ(CountEvents("s_dailycurrency"), 1);
    EXPECT_EQ(LastEvent("s_dailycurrency")->Int("gold"), 10);
    EXPECT_EQ(LastEvent("s_dailycurrency")->Int("stamina"), 5);
    ASSERT_EQ(CountEvents("s_daily_Currency_Gold_Stamina_Get_Cost"), 1);
    // The report has to be built before the totals are cleared: the event carries 40 while the
    // record then reads 0.
    EXPECT_EQ(LastEvent("s_daily_Currency_Gold_Stamina_Get_Cost")->Int("goldGet"), 40);
    EXPECT_EQ(p.goldGet_Daily(), 0);
    EXPECT_EQ(p.starCost_Daily(), 0);
    Restart();
    EXPECT_EQ(player().gameDayCount(), 2) << "the handler saved";
    EXPECT_EQ(player().goldGet_Daily(), 0);
}

// The day count is only 1, so here the reports come from the 49 hours since the first start. That
// date is set before arming, because the handler runs at that moment.
TEST_F(PlayerDataManagerTest, TwoDaysSinceTheFirstStartAlsoTriggerTheReports) {
    player().firstPlayTime(SaveDateTime::FromCivil(2024, 3, 3, 11, 0, 0));  // two days and an hour, local
    ArmDailyClock();
    EXPECT_EQ(player().gameDayCount(), 1);
    EXPECT_EQ(CountEvents("s_dailycurrency"), 1);
    EXPECT_EQ(CountEvents("s_daily_Currency_Gold_Stamina_Get_Cost"), 1);
}

TEST_F(PlayerDataManagerTest, WithoutAChosenBackgroundPackTheDailyEventNamesNone) {
    player().Data().plumoraSkinPackDatas.front().PlumoraSkinPackDatas_Choose.reset();
    ArmDailyClock();
    EXPECT_EQ(LastEvent("s_dailySkinPack")->Text("name"), "");
}

}  // namespace
