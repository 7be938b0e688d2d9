/*
 * Exercises the player's global data: settings and progress kept under flat store keys, change
 * events, the name rule, and HTTP requests including the country lookup. A test typically plants
 * store values or a fake HTTP reply, calls Restart, and then reaches the manager through global(),
 * which initialises it and starts the lookup. That order matters, because stored values such as
 * CPInfo and InterOpen are processed at initialisation. Replies arrive as frames are run, so
 * asynchronous results are checked after stepping frames.
 */
#include <gtest/gtest.h>

#include <tuple>

#include <string>

#include "PlayerTestSupport.h"
#include "app/GameResponse.h"
#include "engine/platform/Device.h"
#include "player/GlobalDataManager.h"
#include "player/PlayerServiceHooks.h"
#include "player/UpdataManager.h"
#include "player/Utf8Text.h"

namespace {

class GlobalDataManagerTest : public playertest::PlayerTest {
protected:
    GlobalDataManager& global() { return *GlobalDataManager::Instance(); }
    // Lets the country lookup started by the manager's initialisation finish.
    void FinishLookup() {
        // The limit of three frames turns a lookup that never ends into a failed assertion instead
        // of an endless loop. The assertion leaves this helper but not the calling test, which
        // carries on with its own checks.
        for (int i = 0; i < 3 && !global().CountryLookup().IsCompleted(); ++i) eng::testing::Frames(1);
        ASSERT_TRUE(global().CountryLookup().IsCompleted());
    }
};

TEST_F(GlobalDataManagerTest, AFreshInstallReadsTheDefaults) {
    GlobalDataManager& g = global();
    EXPECT_EQ(g.passCP(), 1);
    EXPECT_EQ(g.curCheckPoint, 1);
    EXPECT_EQ(g.highest_score(), 0);
    EXPECT_EQ(g.last_Score(), 0);
    EXPECT_EQ(g.mergeTop(), 1);
    EXPECT_EQ(g.interOpen(), 0);
    EXPECT_EQ(g.isNeedRating(), 0);
    EXPECT_TRUE(g.bgMusic());
    EXPECT_TRUE(g.effectMusic());
    EXPECT_FALSE(g.shake());
    EXPECT_EQ(g.UserName(), std::nullopt);
    EXPECT_EQ(g.Country(), "Other");
    EXPECT_EQ(g.score(), 0);
    EXPECT_EQ(g.EvaluateRand, (std::vector<int>{9, 8, 7, 6, 5, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(g.CPInfo.empty());
}

TEST_F(GlobalDataManagerTest, FlatKeysAreStoredAsTheyAreWritten) {
    GlobalDataManager& g = global();
    g.bgMusic(false);
    g.effectMusic(true);
    g.shake(true);
    g.passCP(7);
    g.UserName("Mika");
    EXPECT_EQ(store().GetInt("BgMusic"), 0);
    EXPECT_EQ(store().GetInt("EffectMusic"), 1);
    EXPECT_EQ(store().GetInt("shake"), 1);
    // Written past the setter: the getter has to read the store again, since a remembered true
    // from shake(true) would fail here.
    store().SetInt("shake", 2);
    EXPECT_FALSE(g.shake()) << "vibration is on only for 1";
    store().SetInt("BgMusic", 2);
    EXPECT_FALSE(g.bgMusic()) << "music is on when absent or 1";
    Restart();
    EXPECT_EQ(global().passCP(), 7);
    // The current checkpoint is not set by this test; after a restart it starts from the stored
    // passCP.
    EXPECT_EQ(global().curCheckPoint, 7);
    EXPECT_EQ(global().UserName(), "Mika");
}

TEST_F(GlobalDataManagerTest, InterOpenAboveZeroBecomesOneAtTheNextStart) {
    for (auto [stored, after] : {std::pair{5, 1}, {1, 1}, {0, 0}}) {
        SCOPED_TRACE(stored);
        // Planted before the restart because the value is normalised at start: a stored 5 reads
        // back as 1, while 0 stays 0.
        store().SetInt("InterOpen", stored);
        Restart();
        EXPECT_EQ(global().interOpen(), after);
    }
}

TEST_F(GlobalDataManagerTest, UserIDIsMadeOnceAndNeverChanges) {
    EXPECT_FALSE(store().HasKey("UserID"));
    std::string id = global().UserID();
    // 36 characters are 32 lowercase hex digits and four hyphens, the first hyphen at index 8.
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(id[8], '-');
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef-"), std::string::npos);
    EXPECT_EQ(global().UserID(), id);
    Restart();
    EXPECT_EQ(global().UserID(), id);
}

TEST_F(GlobalDataManagerTest, ScoreEventsAndMasking) {
    GlobalDataManager& g = global();
    std::vector<std::pair<int, int>> seen;  // (event value, score read inside the handler)
    // Reading the score inside the handler pins the order: the event goes out before the new value
    // is assigned. Setting 120 therefore shows the handler 0, and setting -4 shows it 120.
    auto sub = UpdataManager::UpdateScore.Subscribe([&](int v) { seen.emplace_back(v, g.score()); });
    g.score(120);
    g.score(-4);
    EXPECT_EQ(g.score(), -4);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{120, 0}, {-4, 120}}));
    EXPECT_FALSE(store().HasKey("score")) << "the running score is never stored";

    std::vector<int> updates;
    auto s2 = GameResponse::OnUpdateScore.Subscribe([&](int v) { updates.push_back(v); });
    g.highest_score(50);
    // Setting the same value again still raises the event, and last_Score raises the same one,
    // hence 50, 50, 30.
    g.highest_score(50);
    g.last_Score(30);
    EXPECT_EQ(updates, (std::vector<int>{50, 50, 30}));
    int passes = 0;
    auto s3 = UpdataManager::UpdatePassLvl.Subscribe([&] { ++passes; });
    g.passCP(2);
    EXPECT_EQ(passes, 1);
}

TEST_F(GlobalDataManagerTest, NameRuleTable) {
    const std::string twenty(20, 'a');
    const std::string heart = "\xF0\x9F\x92\x96";  // one character, two UTF-16 units
    // The limit is 20 UTF-16 units. The heart plus 18 letters makes 2 + 18 = 20 and passes
    // although it takes 22 bytes; with 19 letters it is 20 characters but 21 units, and fails. An
    // empty name is refused with the reason "null".
    struct Case {
        std::string name;
        bool ok;
        const char* reason;
    } cases[] = {
        {"", false, "null"},
        {"Mika", true, ""},
        {twenty, true, ""},
        {twenty + "a", false, "outoflength"},
        {std::string(20, 'x').replace(0, 3, "\xE4\xB8\xAD"), true, ""},  // a CJK character is one unit
        {heart + std::string(18, 'a'), true, ""},
        {heart + std::string(19, 'a'), false, "outoflength"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto [ok, reason] = GlobalDataManager::IsNameRight(c.name);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(reason, c.reason);
    }
}

TEST_F(GlobalDataManagerTest, NamesReachTheStoreAsValidUtf8) {
    global().UserName(
        "Mi\xff"
        "ka");
    std::string stored = store().GetString("UserName");
    EXPECT_TRUE(Utf8Text::IsValid(stored));
    // The stray byte FF becomes the three bytes of U+FFFD, the replacement character, and the
    // letters on both sides are kept.
    EXPECT_EQ(stored, "Mi\xEF\xBF\xBDka");
}

// The device's language by its English name; every Chinese one counts as "Chinese".
TEST_F(GlobalDataManagerTest, CountryLanguageIsTheDevicesLanguage) {
    for (auto [device, system, country] :
         {std::tuple{eng::Language::English, "English", "English"},
          std::tuple{eng::Language::ChineseSimplified, "ChineseSimplified", "Chinese"},
          std::tuple{eng::Language::ChineseTraditional, "ChineseTraditional", "Chinese"},
          std::tuple{eng::Language::Japanese, "Japanese", "Japanese"},
          std::tuple{eng::Language::Italian, "Italian", "Italian"}}) {
        eng::Device::SetLanguageOverride(device);
        // The system name keeps the two Chinese scripts apart; they are merged only in
        // CountryLanguage.
        EXPECT_EQ(PlayerServiceHooks::SystemLanguage(), system);
        EXPECT_EQ(GlobalDataManager::CountryLanguage(), country);
    }
}

TEST_F(GlobalDataManagerTest, CPInfoIsReadAtStartAndWrittenBySetCPInfo) {
    store().SetString("CPInfo", R"({"3":{"cpInfo":[1,2]},"10":{"cpInfo":[]}})");
    Restart();
    ASSERT_EQ(global().CPInfo.size(), 2u);
    EXPECT_EQ(global().CPInfo.at("3").cpInfo, (std::vector<int>{1, 2}));
    // From the outside in, the braces are the map, its one entry, the CPInfo value and that
    // value's vector.
    std::map<std::string, GameData::CPInfo> next{{"1", {{4}}}};
    global().SetCPInfo(next);
    // The whole map is replaced, not merged: the entries "3" and "10" are gone from the store.
    EXPECT_EQ(store().GetString("CPInfo"), R"({"1":{"cpInfo":[4]}})");
}

TEST_F(GlobalDataManagerTest, HttpGetSendsTheJsonContentTypeAndTheBody) {
    auto t = global().HttpGet("https://example.invalid/x", std::string("{}"));
    eng::testing::Frames(1);
    ASSERT_TRUE(t.IsCompleted());
    // The last request is the one to check, because the country lookup begun at initialisation
    // goes through the same client.
    const eng::HttpRequest& sent = http->Requests().back();
    EXPECT_EQ(sent.method, eng::HttpMethod::Get);
    EXPECT_EQ(sent.body, "{}");
    EXPECT_EQ(sent.headers, (eng::HttpHeaders{{"Content-Type", "application/json;charset=utf-8"}}));

    eng::CancellationTokenSource cts;
    // Replies are now held back, so it is the cancellation that completes the task; the exception
    // surfaces when the result is taken.
    http->SetManual(true);
    auto canceled = global().HttpGet("https://example.invalid/y", std::nullopt, cts.Token());
    cts.Cancel();
    eng::testing::Frames(1);
    ASSERT_TRUE(canceled.IsCompleted());
    EXPECT_THROW(canceled.GetResult(), eng::TaskCanceledException);
}

TEST_F(GlobalDataManagerTest, CountryLookupReplies) {
    struct Case {
        const char* name;
        eng::HttpResponse reply;
        std::string country;
    } cases[] = {
        {"a plain reply", eng::FakeHttpClient::Reply(200, R"({"country_code":"JP"})"), "JP"},
        {"a real reply with numbers and flags",
         eng::FakeHttpClient::Reply(200, R"({"ip":"1.2.3.4","country_code":"DE","latitude":52.5,"in_eu":true})"), "DE"},
        {"no country_code", eng::FakeHttpClient::Reply(200, R"({"ip":"1.2.3.4"})"), "Other"},
        {"not a code", eng::FakeHttpClient::Reply(200, R"({"country_code":"<script>"})"), "Other"},
        {"not JSON", eng::FakeHttpClient::Reply(200, "<html>"), "Other"},
        {"an error status", eng::FakeHttpClient::Reply(429, R"({"country_code":"US"})"), "Other"},
        {"no network", eng::HttpResponse::Failure(eng::HttpResult::ConnectionError, "offline"), "Other"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A country kept from the previous row would survive a failed lookup, so "JP" would show
        // up where "Other" is expected. The logs are cleared for the same reason.
        store().DeleteKey("TCountry");
        logs.clear();
        // Set before the restart, since the lookup is sent as soon as FinishLookup first touches
        // the manager.
        http->SetHandler([&](const eng::HttpRequest&) { return c.reply; });
        Restart();
        FinishLookup();
        EXPECT_EQ(global().Country(), c.country);
        EXPECT_EQ(http->Requests().back().url, "https://country.invalid/json/");
        // Success in the log means that the request succeeded, not that a country was found: the
        // 200 reply "<html>" logs success and still leaves "Other".
        bool succeeded = c.reply.ok;
        EXPECT_EQ(Logged("请求国家结果成功："), succeeded);
        EXPECT_EQ(Logged("请求国家结果失败: "), !succeeded);
    }
}

TEST_F(GlobalDataManagerTest, AFailedLookupKeepsTheCountryOfAnEarlierRun) {
    store().SetString("TCountry", "FR");
    http->SetHandler([](const eng::HttpRequest&) { return eng::FakeHttpClient::Reply(500, ""); });
    Restart();
    FinishLookup();
    EXPECT_EQ(global().Country(), "FR");
    // An error status is logged as ProtocolError, unlike the ConnectionError logged when offline.
    EXPECT_TRUE(Logged("ProtocolError"));
}

TEST_F(GlobalDataManagerTest, OfflineTheLookupIsALoggedFailure) {
    eng::NetworkReachability::SetReachable(false);
    Restart();
    FinishLookup();
    // Reachability is set through a static call and is not tied to this fixture's objects, so it
    // is switched back before the checks.
    eng::NetworkReachability::SetReachable(true);
    EXPECT_EQ(global().Country(), "Other");
    EXPECT_TRUE(Logged("请求国家结果失败: ConnectionError"));
}

TEST_F(GlobalDataManagerTest, ALookupStillRunningWhenTheGameEndsDoesNothing) {
    http->SetManual(true);
    Restart();
    // Creates the manager, which sends the lookup; the manual client holds the reply until after
    // the scene is gone.
    global();
    scene.reset();  // quits with the request in flight
    http->ReleaseAll();
    // Runs whatever the late reply queued for the main thread, so that a write to TCountry would
    // have happened before the check.
    eng::MainThread::Drain();
    EXPECT_FALSE(store().HasKey("TCountry"));
}

}  // namespace
