/*
 * Puts the player-data tests into a controlled world of small JSON tables, a pinned clock, a
 * canned HTTP reply, a headless scene and a scripted analytics service. The constructor saves the
 * process-wide values it replaces, and the destructor puts them back after the scene is gone, so
 * one test does not leak into the next. Restart tears down and rebuilds only the scene, the store
 * and the services, which leaves the clock, tables and HTTP client as the test set them.
 * FixtureText decides, table by table, whether the authored text is replaced, edited or kept.
 */
#include "PlayerTestSupport.h"

#include <nlohmann/json.hpp>

#include "config/ConfigController.h"
#include "engine/platform/Device.h"
#include "engine/platform/services/PlatformServices.h"
#include "engine/task/MainThread.h"
#include "player/GlobalDataManager.h"
#include "services/AnalyticsSDKManager.h"
#include "support/ScriptedServices.h"

namespace playertest {

eng::Clock::TimePoint Utc(int year, int month, int day, int hour, int minute, int second) {
    eng::CivilTime c;
    c.year = year, c.month = month, c.day = day, c.hour = hour, c.minute = minute, c.second = second;
    return eng::Clock::FromCivil(c);
}

namespace {

// Skin types: Plumora_1 0, Plumora_2 1, BG 11, Cloud 12. Pack types: BG_PM 0, Cloud 1. Badge-flagged skins:
// 101 (shop category Plumora), 301 (BG), 401 (Other).
constexpr const char* kSkins = R"([
 {"skinID":101,"skinType":0,"SkinType_Shop":0,"Skin_LoadMethod":0,"name":"p1_a","language":"","isBlocked":false,"isReadPoint":true,"isFree":true,"isDefault":true},
 {"skinID":102,"skinType":0,"SkinType_Shop":0,"Skin_LoadMethod":0,"name":"p1_b","language":"","isBlocked":false,"isReadPoint":false,"isFree":true,"isDefault":false},
 {"skinID":103,"skinType":0,"SkinType_Shop":0,"Skin_LoadMethod":0,"name":"p1_c","language":"","isBlocked":false,"isReadPoint":false,"isFree":false,"isDefault":false},
 {"skinID":201,"skinType":1,"SkinType_Shop":0,"Skin_LoadMethod":0,"name":"p2_a","language":"","isBlocked":false,"isReadPoint":false,"isFree":true,"isDefault":true},
 {"skinID":202,"skinType":1,"SkinType_Shop":0,"Skin_LoadMethod":0,"name":"p2_b","language":"","isBlocked":false,"isReadPoint":false,"isFree":true,"isDefault":false},
 {"skinID":301,"skinType":11,"SkinType_Shop":1,"Skin_LoadMethod":0,"name":"bg_a","language":"","isBlocked":false,"isReadPoint":true,"isFree":true,"isDefault":true},
 {"skinID":401,"skinType":12,"SkinType_Shop":2,"Skin_LoadMethod":0,"name":"cloud_a","language":"","isBlocked":false,"isReadPoint":true,"isFree":true,"isDefault":true}
])";
// Each number in skinGains is a skinID of kSkins, so the two tables must change together. Skin 103
// is not free, yet it comes with the free pack 4 as well as with pack 5; skin 202 is shared by
// packs 2 and 4, and skin 201 is in no pack.
constexpr const char* kPacks = R"([
 {"id":1,"name":"Pack_Fruit","spriteName":"","language_Name":"","CompanionBGM":"","SkinPackType":0,"skinGains":[101,301],"RewardTransformed":{"CurrencyType":0,"need":0},"isFree":true,"isDefault":true},
 {"id":2,"name":"Pack_Candy","spriteName":"","language_Name":"","CompanionBGM":"","SkinPackType":0,"skinGains":[102,202],"RewardTransformed":{"CurrencyType":0,"need":0},"isFree":true,"isDefault":false},
 {"id":3,"name":"Cloud_Basic","spriteName":"","language_Name":"","CompanionBGM":"","SkinPackType":1,"skinGains":[401],"RewardTransformed":{"CurrencyType":0,"need":0},"isFree":true,"isDefault":true},
 {"id":4,"name":"Pack_Bizarre","spriteName":"","language_Name":"","CompanionBGM":"","SkinPackType":0,"skinGains":[103,202],"RewardTransformed":{"CurrencyType":0,"need":0},"isFree":true,"isDefault":false},
 {"id":5,"name":"Pack_Gold","spriteName":"","language_Name":"","CompanionBGM":"","SkinPackType":0,"skinGains":[103],"RewardTransformed":{"CurrencyType":0,"need":500},"isFree":false,"isDefault":false}
])";
// Each AvatarType has exactly one default row, and Sort starts again at 1 within a type. Types 0
// and 2 also have one row that is not free (3 and 22), which gives a test something locked to work
// with.
constexpr const char* kAvatars = R"([
 {"id":1,"name":"Cat","AvatarType":0,"isDefault":true,"SpriteName":"a1","isFree":true,"Sort":1},
 {"id":2,"name":"Dog","AvatarType":0,"isDefault":false,"SpriteName":"a2","isFree":true,"Sort":2},
 {"id":3,"name":"Fox","AvatarType":0,"isDefault":false,"SpriteName":"a3","isFree":false,"Sort":3},
 {"id":11,"name":"Wood","AvatarType":1,"isDefault":true,"SpriteName":"f1","isFree":true,"Sort":1},
 {"id":21,"name":"Sky","AvatarType":2,"isDefault":true,"SpriteName":"b1","isFree":true,"Sort":1},
 {"id":22,"name":"Sea","AvatarType":2,"isDefault":false,"SpriteName":"b2","isFree":false,"Sort":2}
])";
// Shop pack page: an owned (free) pack priced in levels, an unowned one priced in gold, an unowned one priced
// at level 12.
constexpr const char* kShopPacks = R"([
 {"id":1,"sort":1,"name":"Pack_Fruit","spriteName":"","language_Name":"","skinGain":1,"price":{"CurrencyType":4,"need":3}},
 {"id":2,"sort":2,"name":"Pack_Gold","spriteName":"","language_Name":"","skinGain":5,"price":{"CurrencyType":0,"need":5}},
 {"id":3,"sort":3,"name":"Pack_Gold_Level","spriteName":"","language_Name":"","skinGain":5,"price":{"CurrencyType":4,"need":12}}
])";
// Seven check-in days.
constexpr const char* kCheckIn = R"([
 {"id":1,"detial":"Day 1","reward":{"id_SkinPacks":[],"id_Item":[],"Currency":{"CurrencyType":0,"need":100}}},
 {"id":2,"detial":"Day 2","reward":{"id_SkinPacks":[],"id_Item":[],"Currency":{"CurrencyType":0,"need":100}}},
 {"id":3,"detial":"Day 3","reward":{"id_SkinPacks":[],"id_Item":[],"Currency":{"CurrencyType":0,"need":150}}},
 {"id":4,"detial":"Day 4","reward":{"id_SkinPacks":[],"id_Item":[],"Currency":{"CurrencyType":0,"need":150}}},
 {"id":5,"detial":"Day 5","reward":{"id_SkinPacks":[],"id_Item":[],"Currency":{"CurrencyType":0,"need":200}}},
 {"id":6,"detial":"Day 6","reward":{"id_SkinPacks":[],"id_Item":[],"Currency":{"CurrencyType":0,"need":200}}},
 {"id":7,"detial":"Day 7","reward":{"id_SkinPacks":[],"id_Item":[],"Currency":{"CurrencyType":0,"need":300}}}
])";
// Levels 1 and 2 point at skin types 0 and 1, the types of skins 101 to 103 and 201 to 202 in
// kSkins.
constexpr const char* kRelation = R"([{"level":1,"skinType":0},{"level":2,"skinType":1}])";
constexpr const char* kUIIDFix = R"([{"skin_UIID":3,"skinIDs":[202]}])";

// Seven names are answered with a whole fixture whatever text came in. Any other name passes its
// text through unchanged, and an absent text stays absent.
std::optional<std::string> FixtureText(const std::string& file, std::optional<std::string> text) {
    if (file == "tabrel_plumoraskinconfig") return kSkins;
    if (file == "lb_skinpackconfig") return kPacks;
    if (file == "lb_avatarsconfig") return kAvatars;
    if (file == "tabrelplumora_skin_level_relationshipconfig") return kRelation;
    if (file == "tabrelskin_uiidfix_config") return kUIIDFix;
    if (file == "lb_shop_skinpackconfig") return kShopPacks;
    if (file == "tabreldailycheckinconfig") return kCheckIn;
    // This table is edited rather than replaced, so its other settings keep their authored values.
    // Without a text there is nothing to edit, and the absent value falls through to the last
    // return.
    if (text && file == "lb_gameconfigurationconfig") {
        auto j = nlohmann::json::parse(*text);
        // The table is an array whose first row holds the settings. The value 4 matches the id of
        // Pack_Bizarre in kPacks, so the setting names a pack that the fixture really has.
        j[0]["BizarreSkinPackUserSkin"] = 4;
        return j.dump();
    }
    return text;
}

}  // namespace

void LoadFixtureTables() { testsupport::UseTables("player fixtures", testsupport::EditedTables(FixtureText)); }

PlayerTest::PlayerTest() {
    // Read before the next line overwrites it, so the destructor can restore it.
    previousLanguage_ = eng::Device::LanguageOverride();
    eng::Device::SetLanguageOverride(eng::Language::English);
    LoadFixtureTables();
    // 10:00 UTC reads as 12:00 in the pinned local zone, so both fall on 5 March and no date
    // depends on the machine running the test.
    eng::Clock::SetOverride(Utc(2024, 3, 5, 10, 0, 0));
    eng::Clock::SetUtcOffsetOverride(std::chrono::hours(2));
    // SetCurrent hands back the client it replaces, which the destructor installs again.
    previousHttp_ = eng::IHttpClient::SetCurrent(http);
    previousHost_ = GlobalDataManager::countryLookupHost;
    // The .invalid ending is reserved and never resolves, so a lookup that somehow missed the fake
    // client would still reach no host.
    GlobalDataManager::countryLookupHost = "https://country.invalid";
    // Every request gets this same answer, whatever its URL; a test that needs another reply sets
    // its own handler on http.
    http->SetHandler(
        [](const eng::HttpRequest&) { return eng::FakeHttpClient::Reply(200, R"({"country_code":"JP"})"); });
    scene = std::make_unique<eng::testing::HeadlessScene>();
    StartServices();
}

void PlayerTest::StartServices() {
    // Remembered so that only the lines added below are cut off. Lines a test logged before
    // calling Restart stay in place.
    const std::size_t before = logs.size();
    // The pointer is assigned anew on each start, so read the member again after Restart instead
    // of keeping a copy.
    analytics = testsupport::ScriptedServices::Install().analytics;
    AnalyticsSDKManager::Instance()->InitSDK();
    analytics->AnswerDependencies(eng::DependencyStatus::Available);
    eng::testing::Frames(1);
    // The facade's start-up lines are not the test's.
    logs.resize(before);
}

void PlayerTest::LoadSettings() {
    eng::Task<void> load = ConfigController::Instance()->Load();
    // The load is asynchronous and needs frames to progress. The cap of 100 makes a load that
    // never ends fail the test instead of hanging it.
    for (int i = 0; i < 100 && !load.IsCompleted(); ++i) eng::testing::Frames(1);
    // A failed ASSERT returns from this function only, so GetResult is not called on an unfinished
    // task, but the caller carries on.
    ASSERT_TRUE(load.IsCompleted());
    load.GetResult();
}

PlayerTest::~PlayerTest() {
    // All replacements are unregistered before the single reload, and this happens while the scene
    // and services still exist.
    if (!replacedSettings_.empty()) {
        for (const std::string& path : replacedSettings_) eng::AssetRegistry::Main().Unregister(path);
        LoadSettings();
    }
    // The scene goes first and the main-thread queue is drained next, so leftover work is dealt
    // with before the service doubles are reset.
    scene.reset();
    eng::MainThread::Drain();
    eng::PlatformServices::Reset();
    eng::Device::SetLanguageOverride(previousLanguage_);
    GlobalDataManager::countryLookupHost = previousHost_;
    eng::IHttpClient::SetCurrent(previousHttp_);
    // Both clock overrides are cleared, not restored to an earlier value as the language, host and
    // HTTP client are.
    eng::Clock::SetOverride(std::nullopt);
    eng::Clock::SetUtcOffsetOverride(std::nullopt);
}

void PlayerTest::Restart() {
    // Same order as in the destructor: the store is reopened only after the scene is gone and the
    // queue is drained, so late writes cannot land in the reopened store.
    scene.reset();
    eng::MainThread::Drain();
    ReopenStore();
    scene = std::make_unique<eng::testing::HeadlessScene>();
    StartServices();
}

std::optional<eng::ScriptedAnalytics::Logged> PlayerTest::LastEvent(std::string_view name) const {
    std::vector<eng::ScriptedAnalytics::Logged> sent = analytics->Named(name);
    if (sent.empty()) return std::nullopt;
    return sent.back();
}

}  // namespace playertest
