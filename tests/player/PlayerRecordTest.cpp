/*
 * Pins the text form in which the player's record is stored, and the rules by which setters and
 * save groups change it. The record tests write a record to JSON, read it back and compare the
 * text exactly, because stored data depends on it. The manager tests change a value through
 * player() and then look at Stored(), which shows what has reached the store and not what is in
 * memory. The test of the save groups needs neither store nor manager and works on the groups
 * alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>

#include "PlayerTestSupport.h"
#include "app/JsonHelper.h"
#include "config/ConfigController.h"
#include "player/NorAvatarSaveData.h"
#include "player/PlayerDataTables.h"
#include "player/PlayerSave_PlayerData.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "player/SaveGroups.h"

namespace {

using cfg::SkinType;

// The stored form of a fresh record made at 03/05/2024 12:00:00 local time; stored data relies on it.
constexpr const char* kFreshRecord =
    R"({"skin_UIID":0,"isScoreFiltering":false,"gameRounds":0,"gold_TodayADGold_Remaining":5,"gold":10,"star":1,)"
    R"("plumoraSkinDatas":[],"plumoraSkinPackDatas":[],"matchCount":0,"matchWin":0,"isPVP":true,)"
    R"("isShowAdmobAds":true,"mPvpResultSendCachedList":[],"isNeedPVPInstruction":true,"gadgetSaves":[],)"
    R"("gadgetEquiped_PVP":[],"buildingAreaSaveData":null,"isNeedGuideBuild":true,"currentGuidBuildStep":0,)"
    R"("norAvatarSaveData_Groups":[],"fruitsMergedNum":0,"pmMergeNum":0,"firstPlayTime":"03/05/2024 12:00:00",)"
    R"("stamina":5,"beginStaminaRecoverTime":"","infiniteStaminaTime":"","StaminaAdRemainCount":1,)"
    R"("InfiniteStaminaAdRemainCount":1,"nowSeason_Score":"","participatedSeasons_Score":[],)"
    R"("nowSeason_Integral":"","participatedSeasons_Integral":[],"dailyFree_Gold":[],"gameDayCount":0,)"
    R"("gamesetCount_MainGame":0,"gameFirstTenEvent":0,"monthCard_ActiveTime_Cal":"",)"
    R"("monthCard_DailyRewardClaimed":false,"monthCard_DailyTipReward":false,"dailyRankRedpoint":false,)"
    R"("goldGet_Daily":0,"goldCost_Daily":0,"starGet_Daily":0,"starCost_Daily":0,"IsNorGameAD":false,)"
    R"("NorGameADCount":1,"NorGameADTime":180,"IsGameEndAD":true,"DailyCheckinMul_OL":5,"PVPLoseSub_OL":1,)"
    R"("PMMergeTipTime_OL":6.0,"DailyCheckInConfigJson":""})";

class PlayerRecordTest : public playertest::PlayerTest {
protected:
    PlayerSave_PlayerDataManager& player() { return *PlayerSave_PlayerDataManager::Instance(); }
    std::string Stored() { return store().GetString(PlayerSave_PlayerDataManager::kKey); }
};

// A renamed or moved member, a changed default or another number format breaks this test.
// firstPlayTime takes the test clock's time when the record is made, so the text matches only at
// the fixture's starting time. The second comparison shows that reading the text back loses
// nothing.
TEST_F(PlayerRecordTest, AFreshRecordHasTheStoredFormOfEarlierRuns) {
    PlayerSave_PlayerData fresh;
    EXPECT_EQ(*JsonHelper::ToJson(fresh), kFreshRecord);
    PlayerSave_PlayerData back;
    EXPECT_EQ(JsonHelper::ReadRecord(kFreshRecord, back).outcome, JsonHelper::RecordOutcome::Ok);
    EXPECT_EQ(*JsonHelper::ToJson(back), kFreshRecord);
}

TEST_F(PlayerRecordTest, NestedGroupsHaveTheirStoredForms) {
    PlayerSave_PlayerData r;
    PlumoraSkinSave_Group skins;
    skins.SkinType = SkinType::BG;
    PlumoraSkinSave s;
    s.SetData(SkinType::BG, 301);
    skins.AddSkin(s);
    // A group accepts as its choice only a skin it already owns, so AddSkin() has to come first.
    skins.SetSkinChoice(s);
    r.plumoraSkinDatas.push_back(skins);
    PlumoraSkinPackSave_Group packs;
    packs.SkinPackType = cfg::SkinPackType::Cloud;
    PlumoraSkinPackSave p;
    p.SetData(cfg::SkinPackType::Cloud, 3);
    // No choice is set for this group; it must be written as null and not left out.
    packs.AddSkin(p);
    r.plumoraSkinPackDatas.push_back(packs);
    r.mPvpResultSendCachedList.push_back({true, false, std::string("launch-1")});
    // A default entry covers the other form of currentAppOpenID, which is written as null when it
    // has no value.
    r.mPvpResultSendCachedList.push_back({});
    r.gadgetSaves.push_back({4, 2});
    r.buildingAreaSaveData.emplace();
    NorAvatarSaveData_Group avatars;
    avatars.SetType(cfg::AvatarType::Frame);
    NorAvatarSaveData a;
    a.SetData(cfg::AvatarType::Frame, 11);
    avatars.AddAvatar(a);
    avatars.SetAvatarChoice(a);
    r.norAvatarSaveData_Groups.push_back(avatars);

    std::string text = *JsonHelper::ToJson(r);
    // Enums are stored as numbers: SkinType BG as 11, the Cloud pack type as 1, the Frame avatar
    // type as 1. Renumbering one would make existing records point to another type.
    for (const char* part : {
             R"("plumoraSkinDatas":[{"SkinType":11,"plumoraSkinDatas":[{"SkinType":11,"SkinID":301}],)"
             R"("PlumoraSkinDatas_Choose":{"SkinType":11,"SkinID":301}}])",
             R"("plumoraSkinPackDatas":[{"SkinPackType":1,"plumoraSkinDatas":[{"SkinPackType":1,"SkinID":3}],)"
             R"("PlumoraSkinPackDatas_Choose":null}])",
             R"("mPvpResultSendCachedList":[{"isFailMsgByNet":true,"isWin":false,"currentAppOpenID":"launch-1"},)"
             R"({"isFailMsgByNet":false,"isWin":false,"currentAppOpenID":null}])",
             R"("gadgetSaves":[{"id":4,"num":2}])",
             R"("buildingAreaSaveData":{"currentBuildingID":1001,"currentBuildingProcess":0,"completeTaskIds":[],)"
             R"("currentBuildCompleteTaskIds":[],"rewardGranted":false})",
             R"("norAvatarSaveData_Groups":[{"avatarType":1,"avatarOwneds":[{"avatarType":1,"id":11}],)"
             R"("avatarChoose":{"avatarType":1,"id":11}}])",
         }) {
        EXPECT_NE(text.find(part), std::string::npos) << part;
    }
    // Skin and pack groups share the member name "plumoraSkinDatas"; each reads back into its own kind.
    PlayerSave_PlayerData back;
    ASSERT_EQ(JsonHelper::ReadRecord(text, back).outcome, JsonHelper::RecordOutcome::Ok);
    EXPECT_EQ(*JsonHelper::ToJson(back), text);
    EXPECT_EQ(back.plumoraSkinPackDatas[0].plumoraSkinDatas[0].SkinPackType, cfg::SkinPackType::Cloud);
}

// The owned-and-chosen groups as an earlier run stored them: two skin types with a choice each, a pack
// group without a choice, avatar groups choosing a bought part. Everything free is owned already, so the
// start-up has nothing to grant.
constexpr const char* kStoredSkins =
    R"("plumoraSkinDatas":[{"SkinType":0,"plumoraSkinDatas":[{"SkinType":0,"SkinID":101},)"
    R"({"SkinType":0,"SkinID":102}],"PlumoraSkinDatas_Choose":{"SkinType":0,"SkinID":102}},)"
    R"({"SkinType":11,"plumoraSkinDatas":[{"SkinType":11,"SkinID":301}],)"
    R"("PlumoraSkinDatas_Choose":{"SkinType":11,"SkinID":301}}])";
// The cloud group owns pack 3 but has no choice. The start-up must leave that null alone and not
// fill in the default a new player gets.
constexpr const char* kStoredPacks =
    R"("plumoraSkinPackDatas":[{"SkinPackType":0,"plumoraSkinDatas":[{"SkinPackType":0,"SkinID":1},)"
    R"({"SkinPackType":0,"SkinID":2},{"SkinPackType":0,"SkinID":4}],)"
    R"("PlumoraSkinPackDatas_Choose":{"SkinPackType":0,"SkinID":2}},)"
    R"({"SkinPackType":1,"plumoraSkinDatas":[{"SkinPackType":1,"SkinID":3}],"PlumoraSkinPackDatas_Choose":null}])";
// Avatar 3 is not free, so the manager can only know it as owned from the stored text. The last
// group again owns a part without having a choice.
constexpr const char* kStoredAvatars =
    R"("norAvatarSaveData_Groups":[{"avatarType":0,"avatarOwneds":[{"avatarType":0,"id":1},)"
    R"({"avatarType":0,"id":2},{"avatarType":0,"id":3}],"avatarChoose":{"avatarType":0,"id":3}},)"
    R"({"avatarType":1,"avatarOwneds":[{"avatarType":1,"id":11}],"avatarChoose":{"avatarType":1,"id":11}},)"
    R"({"avatarType":2,"avatarOwneds":[{"avatarType":2,"id":21}],"avatarChoose":null}])";

// kFreshRecord with the stored groups in place of its empty lists.
std::string StoredRecordWithGroups() {
    std::string text = kFreshRecord;
    // Each empty list is found by its name and replaced by the full form. The skin groups that go
    // in first contain no empty lists, so the later searches still hit the top-level members. If a
    // name were not in kFreshRecord, find() would return npos and replace() would throw.
    for (auto [empty, stored] :
         {std::pair{R"("plumoraSkinDatas":[])", kStoredSkins}, std::pair{R"("plumoraSkinPackDatas":[])", kStoredPacks},
          std::pair{R"("norAvatarSaveData_Groups":[])", kStoredAvatars}})
        text.replace(text.find(empty), std::string_view(empty).size(), stored);
    return text;
}

TEST_F(PlayerRecordTest, StoredGroupsLoadAndSaveBackByteForByte) {
    const std::string old = StoredRecordWithGroups();
    PlayerSave_PlayerData r;
    ASSERT_EQ(JsonHelper::ReadRecord(old, r).outcome, JsonHelper::RecordOutcome::Ok);
    EXPECT_EQ(*JsonHelper::ToJson(r), old);
    ASSERT_EQ(r.plumoraSkinDatas.size(), 2u);
    EXPECT_TRUE(r.plumoraSkinDatas[0].HaveSkin(102));
    EXPECT_FALSE(r.plumoraSkinDatas[0].HaveSkin(301)) << "each group owns its own skins";
    EXPECT_FALSE(r.plumoraSkinDatas[0].AddSkin(r.plumoraSkinDatas[0].plumoraSkinDatas[1]));
    ASSERT_EQ(r.plumoraSkinPackDatas.size(), 2u);
    EXPECT_FALSE(r.plumoraSkinPackDatas[1].PlumoraSkinPackDatas_Choose);
    EXPECT_TRUE(r.plumoraSkinPackDatas[1].HaveSkin(3));
    ASSERT_EQ(r.norAvatarSaveData_Groups.size(), 3u);
    EXPECT_EQ(r.norAvatarSaveData_Groups[0].avatarChoose->id, 3);
    EXPECT_TRUE(r.norAvatarSaveData_Groups[0].HaveAvatar(2));
    EXPECT_FALSE(r.norAvatarSaveData_Groups[2].avatarChoose);

    // Through the player's manager: the next run answers from the stored groups and writes them back as
    // they were.
    store().SetString(PlayerSave_PlayerDataManager::kKey, old);
    Restart();
    PlayerSave_PlayerDataManager& p = player();
    ASSERT_NE(p.GetPlumoraSkinSaveData(SkinType::Plumora_1), nullptr);
    EXPECT_EQ(p.GetPlumoraSkinSaveData(SkinType::Plumora_1)->PlumoraSkinDatas_Choose->SkinID, 102);
    EXPECT_EQ(p.GetSkinPack_Choose(cfg::SkinPackType::BG_PM), 2);
    ASSERT_NE(p.GetChooseAvatar(cfg::AvatarType::Avatar), nullptr);
    EXPECT_EQ(p.GetChooseAvatar(cfg::AvatarType::Avatar)->id, 3);
    // The explicit save makes the manager write the record; without it the comparison could pass
    // on the text the test itself put there.
    p.Save();
    EXPECT_EQ(Stored(), old);
}

TEST(SaveGroups, AddAndChooseCompareBySkinIDAlone) {
    std::vector<std::string> warnings;
    // Keep warnings only: the counts below tell which groups warn about a duplicate and which
    // refuse it in silence.
    auto previous = eng::Log::SetSink([&](eng::LogLevel l, std::string_view m) {
        if (l == eng::LogLevel::Warning) warnings.emplace_back(m);
    });
    PlumoraSkinSave fresh;
    EXPECT_EQ(fresh.SkinID, 1);
    EXPECT_EQ(fresh.SkinType, SkinType::Plumora_1);

    PlumoraSkinSave_Group g;
    PlumoraSkinSave a, sameId, other;
    // Two entries share id 7 under different types, which shows that the type plays no part in the
    // comparison. Id 8 is never added to the group.
    a.SetData(SkinType::Plumora_3, 7);
    sameId.SetData(SkinType::BG, 7);
    other.SetData(SkinType::Plumora_3, 8);
    EXPECT_TRUE(g.AddSkin(a));
    EXPECT_FALSE(g.AddSkin(sameId));
    EXPECT_EQ(g.plumoraSkinDatas.size(), 1u);
    EXPECT_EQ(warnings, (std::vector<std::string>{"已经有此皮肤了，不在添加"}));
    g.SetSkinChoice(other);
    EXPECT_FALSE(g.PlumoraSkinDatas_Choose) << "not owned: no choice";
    // Id 7 is owned through the Plumora_3 entry, so the choice is accepted, but it keeps the BG
    // type of the entry passed in. A choice and its owned entry can thus differ in type.
    g.SetSkinChoice(sameId);
    ASSERT_TRUE(g.PlumoraSkinDatas_Choose);
    EXPECT_EQ(g.PlumoraSkinDatas_Choose->SkinType, SkinType::BG) << "the choice is the reference passed";
    g.SetSkinChoice(other);
    EXPECT_EQ(g.PlumoraSkinDatas_Choose->SkinID, 7) << "an unowned id leaves the previous choice";

    PlumoraSkinPackSave_Group packs;
    PlumoraSkinPackSave p;
    p.SetData(cfg::SkinPackType::BG_PM, 2);
    EXPECT_TRUE(packs.AddSkin(p));
    EXPECT_FALSE(packs.AddSkin(p));
    EXPECT_TRUE(packs.HaveSkin(2));
    EXPECT_EQ(warnings.size(), 1u) << "the pack group refuses silently";

    NorAvatarSaveData_Group avatars;
    NorAvatarSaveData x, y;
    x.SetData(cfg::AvatarType::Avatar, 5);
    y.SetData(cfg::AvatarType::Avatar, 6);
    EXPECT_TRUE(avatars.AddAvatar(x));
    EXPECT_FALSE(avatars.AddAvatar(x));
    EXPECT_EQ(avatars.avatarOwneds.size(), 1u);
    EXPECT_EQ(warnings.size(), 2u);
    avatars.SetAvatarChoice(y);
    EXPECT_FALSE(avatars.avatarChoose);
    avatars.SetAvatarChoice(x);
    EXPECT_EQ(avatars.avatarChoose->id, 5);
    EXPECT_TRUE(avatars.HaveAvatar(5));
    EXPECT_FALSE(avatars.HaveAvatar(6));
    eng::Log::SetSink(previous);
}

// The start-up grants free content without touching the balances, so the manager reports the same
// 10 gold, 1 star and 5 stamina that kFreshRecord holds.
TEST_F(PlayerRecordTest, AFreshInstallStartsWithTheRecordDefaults) {
    PlayerSave_PlayerDataManager& p = player();
    EXPECT_EQ(p.gold(), 10);
    EXPECT_EQ(p.star(), 1);
    EXPECT_EQ(p.stamina(), 5);
    EXPECT_EQ(p.goldnum_TodayADGold_Remaining(), 5);
    EXPECT_EQ(p.staminaAdRemainCount(), 1);
    EXPECT_EQ(p.infiniteStaminaAdRemainCount(), 1);
    EXPECT_TRUE(p.isPVP());
    EXPECT_TRUE(p.isGuideBuild());
    EXPECT_EQ(p.firstPlayTime().ToText(), "03/05/2024 12:00:00") << "local time of the first start (UTC+2)";
    EXPECT_FALSE(Stored().empty()) << "the first initialisation writes the record";
}

TEST_F(PlayerRecordTest, SetterRules) {
    PlayerSave_PlayerDataManager& p = player();
    // Negative input must not reach the count: -3 reads back as 0.
    p.gameRounds(-3);
    EXPECT_EQ(p.gameRounds(), 0);

    int goldEvents = 0, starEvents = 0;
    auto s1 = p.onGoldValueChange.Subscribe([&] { ++goldEvents; });
    auto s2 = p.onStarValueChange.Subscribe([&] { ++starEvents; });
    p.fruitsMergedNum(77);  // no save of its own
    EXPECT_EQ(Stored().find("\"fruitsMergedNum\":77"), std::string::npos);
    // Setting gold to its present value still raises the event and saves. A save writes the whole
    // record, so the merge count left pending above reaches the store with it.
    p.gold(p.gold());
    EXPECT_EQ(goldEvents, 1) << "raised also when unchanged";
    EXPECT_NE(Stored().find("\"fruitsMergedNum\":77"), std::string::npos) << "and the whole record was saved";
    p.star(4);
    EXPECT_EQ(starEvents, 1);

    struct Rate {
        int count, win;
        float rate;
    } rates[] = {{0, 0, 0.0f}, {4, 3, 0.75f}, {1, 1, 1.0f}};
    // The rate is wins over matches, so 3 of 4 gives 0.75. The row with 0 matches guards the
    // division: the result must be 0 and not NaN.
    for (auto r : rates) {
        p.matchCount(r.count);
        p.matchWin(r.win);
        EXPECT_FLOAT_EQ(p.matchRate(), r.rate);
    }
}

// pmMergeNum() changes memory only, while stamina() saves. In the second half the merge count is
// set first, so that the save made by stamina() takes it along.
TEST_F(PlayerRecordTest, ANonSavingChangeSurvivesOnlyWithALaterSave) {
    player().pmMergeNum(3);
    Restart();
    EXPECT_EQ(player().pmMergeNum(), 0) << "closed before any saving change: lost";
    player().pmMergeNum(3);
    player().stamina(4);
    Restart();
    EXPECT_EQ(player().pmMergeNum(), 3);
    EXPECT_EQ(player().stamina(), 4);
}

// The building record is null until it is first asked for. That read creates it with its defaults
// and saves, so it is not free of side effects.
TEST_F(PlayerRecordTest, BuildingAreaRecordIsMadeAndWrittenOnTheFirstReadOnly) {
    PlayerSave_PlayerDataManager& p = player();
    EXPECT_NE(Stored().find("\"buildingAreaSaveData\":null"), std::string::npos);
    EXPECT_EQ(p.BuildingAreaSaveData().currentBuildingID, 1001);
    EXPECT_NE(Stored().find("\"buildingAreaSaveData\":{\"currentBuildingID\":1001"), std::string::npos);
    // The unsaved merge count serves as a marker: if the second read saved, it would carry the 5
    // into the store.
    p.fruitsMergedNum(5);
    p.BuildingAreaSaveData();
    EXPECT_EQ(Stored().find("\"fruitsMergedNum\":5"), std::string::npos) << "the second read writes nothing";
}

TEST_F(PlayerRecordTest, UiSkinIdFollowsTheAtlasList) {
    PlumoraAltasConfig atlases;
    PlumoraAltasData first, second;
    first.id = 5;
    second.id = 6;
    atlases.uiSkinAltas = {first, second};
    UseSettings(ConfigController::kPlumoraAltasConfigPath, atlases);
    PlayerSave_PlayerDataManager& p = player();
    // The accessor deals in atlas ids and not in positions, in spite of its name. The stored 0 is
    // not among the listed ids 5 and 6, so the first entry's id is returned in its place.
    EXPECT_EQ(p.skin_UIIDIndex(), 5) << "a fresh record's 0 reads as the first atlas";
    EXPECT_NE(Stored().find("\"skin_UIID\":0"), std::string::npos) << "without saving";
    p.skin_UIIDIndex(6);
    EXPECT_NE(Stored().find("\"skin_UIID\":6"), std::string::npos);
    // Id 9 is not in the list. Reading then gives 5 and does not stay at 6, while the store still
    // holds 6, so memory and store differ here.
    p.skin_UIIDIndex(9);
    EXPECT_EQ(p.skin_UIIDIndex(), 5);
    EXPECT_NE(Stored().find("\"skin_UIID\":6"), std::string::npos) << "an unlisted id is not saved";
    // A negative id is treated like an unlisted one and reads as the first atlas again.
    p.skin_UIIDIndex(-1);
    EXPECT_EQ(p.skin_UIIDIndex(), 5);
    EXPECT_TRUE(Logged("设置plumoraAtlasIndex错误"));
}

}  // namespace
