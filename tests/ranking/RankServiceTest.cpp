// The ranking client against a real rankd on a loopback port.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/net/HttpClient.h"
#include "engine/task/MainThread.h"
#include "engine/testing/Headless.h"
#include "ranking/ZelmorRSAHelper.h"
#include "ranking/ZelmorRankHelper.h"
#include "support/GameTest.h"
#include "support/LogCapture.h"
#include "support/Rankd.h"

namespace {

using Helper = ZelmorRankHelper;
using nlohmann::json;

// Forwards to the real client and keeps what was sent, so a test can replay a request byte for byte.
class RecordingHttpClient final : public eng::IHttpClient {
public:
    // The copy is kept before the request is moved into the real client, and it is kept whether or
    // not the sending succeeds.
    eng::Task<eng::HttpResponse> Send(eng::HttpRequest request, eng::CancellationToken token = {}) override {
        sent.push_back(request);
        return inner.Send(std::move(request), std::move(token));
    }
    eng::HttpClient inner;
    std::vector<eng::HttpRequest> sent;
};

// Gives every test its own rankd, a headless scene and a recording client put in place of the
// current one. The client, the helper's configuration and the key override are shared by the whole
// process, so the destructor puts them back for the next test.
class RankServiceTest : public testsupport::GameTest {
protected:
    RankServiceTest() {
        scene = std::make_unique<eng::testing::HeadlessScene>();
        http = std::make_shared<RecordingHttpClient>();
        previousHttp_ = eng::IHttpClient::SetCurrent(http);
        // The empty configuration clears what an earlier test may have set, and only then does
        // rankd fill in its own settings.
        Helper::Configure({});
        rankd.ConfigureClient();
    }
    ~RankServiceTest() override {
        // The order matters: the scene goes first, then the work still queued for the main thread
        // is run while the recording client is in place and rankd, a member, still exists. Only
        // after that does the previous client return.
        scene.reset();
        eng::MainThread::Drain();
        eng::IHttpClient::SetCurrent(previousHttp_);
        Helper::Configure({});
        ZelmorRSAHelper::SetKeyOverride(std::nullopt);
    }

    // Runs frames until the task is done (at most 120 s of real time: a hang, not a slow machine, fails).
    template <class T>
    T Await(eng::Task<T> task) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        // Each turn runs one frame, which lets the task continue, and then sleeps a millisecond of
        // real time so that the network exchange can get on. Without the sleep the loop would spin
        // through frames far faster than a reply can arrive.
        while (!task.IsCompleted() && std::chrono::steady_clock::now() < deadline) {
            eng::testing::Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // These are EXPECT and not ASSERT checks because the function returns a value, and gtest's
        // fatal checks work only in functions that return void.
        EXPECT_TRUE(task.IsCompleted());
        EXPECT_FALSE(task.IsFaulted());
        return task.GetResult();
    }

    // Looks at what the server logged, whereas http->sent holds what the client sent. An empty log
    // gives a null JSON value, so callers check for an object first.
    json LastRequest() {
        auto log = rankd.Requests();
        return log.empty() ? json() : log.back();
    }

    testsupport::RankdProcess rankd;
    std::unique_ptr<eng::testing::HeadlessScene> scene;
    std::shared_ptr<RecordingHttpClient> http;

private:
    std::shared_ptr<eng::IHttpClient> previousHttp_;
};

// The first characters matter as well: 0 sorts before 9, so Mia comes ahead of Bo whenever a tie
// is settled by player id.
const std::string kMia = "0c6b7a52-1d1e-4b8a-9c52-5d8e0e7f0a11";
const std::string kBo = "9f1d2c3b-4a5e-4f60-8b7a-112233445566";

// Member names of a body text in their order, and the JSON kind of each.
std::vector<std::string> Members(const json& entry) {
    std::vector<std::string> out;
    // The log holds the body as text, so it is parsed again here. The ordered kind of JSON is
    // needed because the plain one sorts its keys, which would hide the order the client wrote
    // them in.
    auto body = nlohmann::ordered_json::parse(entry["body"].get<std::string>());
    // A number gets ":n", a string ":s" and anything else ":o", so {"UserID":"x","Score":900}
    // becomes "UserID:s", "Score:n".
    for (auto it = body.begin(); it != body.end(); ++it)
        out.push_back(it.key() + (it->is_number() ? ":n" : it->is_string() ? ":s" : ":o"));
    return out;
}

TEST_F(RankServiceTest, EveryOperationRoundTripsWithItsMembersInOrderAndItsToken) {
    ASSERT_TRUE(rankd.Running());
    using V = std::vector<std::string>;
    // One request with what the server must have logged for it. For tail, an empty string and
    // nullptr differ: the first means signed with nothing after the version, the second not
    // signed.
    struct Step {
        const char* name;
        std::function<void()> run;
        const char* path;
        V members;
        const char* tail;  // nullptr: unsigned
    };
    // The steps keep bare pointers into these two strings through c_str(), so both have to outlive
    // the table.
    const std::string U = ZelmorRankHelper::kRankPath, P = ZelmorRankHelper::kRoomPath;
    // Filled by the step that asks for a room number and read by the later steps that look the
    // room up and release it.
    std::string roomNumber;
    // The steps share one server and build on each other: the photo, scores, duel and time posted
    // first are what the boards further down must return. Moving or dropping a step changes the
    // expected values after it.
    const Step steps[] = {
        {"player info",
         [&] {
             EXPECT_TRUE(
                 Await(Helper::PostPlayerInfoChange(kMia, {{"Avatar", "3"}, {"Frame", "1"}}, "Mia", "English")));
         },
         U.c_str(), V{"UserID:s", "PostID:n", "PhotoID:s", "Username:s", "Country:s", "inputs:o"}, ""},
        {"score post",
         [&] {
             // Mia is the only player so far, so 900 puts her in place 1 of 1. The reply gives
             // places and counts as texts.
             auto r = Await(Helper::PostRankDataWithResult(kMia, "Mia", 900, "English"));
             ASSERT_TRUE(r);
             EXPECT_EQ(r->Score, "900");
             EXPECT_EQ(r->RankDay, "1");
             EXPECT_EQ(r->RankDay_User, "1");
         },
         U.c_str(), V{"UserID:s", "Username:s", "Score:n", "Country:s", "inputs:o"}, "s=900"},
        {"a better score of another player",
         [&] {
             // 1200 beats Mia's 900, so Bo takes place 1 and the day now counts two players.
             auto r = Await(Helper::PostRankDataWithResult(kBo, "Bo", 1200, "German"));
             ASSERT_TRUE(r);
             EXPECT_EQ(r->RankHis, "1");
             EXPECT_EQ(r->RankDay_User, "2");
         },
         U.c_str(), V{"UserID:s", "Username:s", "Score:n", "Country:s", "inputs:o"}, "s=1200"},
        {"duel outcome", [&] { EXPECT_TRUE(Await(Helper::PostPvpResultData(kMia, "Mia", true, "English"))); },
         U.c_str(), V{"UserID:s", "Username:s", "Country:s", "PostID:n", "inputs:o"}, "i=1"},
        {"top-piece time", [&] { EXPECT_TRUE(Await(Helper::PostPvpPMBigTimeData(kMia, "Mia", 45.25f, "English"))); },
         U.c_str(), V{"UserID:s", "Username:s", "PostID:n", "Country:s", "inputs:o"}, "t=45.250"},
        {"day board",
         [&] {
             // The call returns a pointer to a common base, and the cast picks the record that
             // belongs to this request. A failed request and a record of the wrong kind both end
             // as null, which the next check catches.
             auto board = std::dynamic_pointer_cast<ServerAllRankData_Daily>(
                 Await(Helper::GetRankData(RankRequestType::DailyWithAllServer)));
             ASSERT_TRUE(board && board->Rank && board->RankTime);
             // Both players posted a score but only Mia posted a time, hence two rows in one list
             // and one in the other. Her photo comes from the first step, where it was sent as a
             // text and is now read as a map.
             ASSERT_EQ(board->Rank->size(), 2u);
             EXPECT_EQ((*board->Rank)[0].Username, "Bo");
             EXPECT_EQ((*board->Rank)[1].Day_Score, "900");
             EXPECT_EQ((*board->Rank)[1].PhotoID->at("Avatar"), "3");
             ASSERT_EQ(board->RankTime->size(), 1u);
             EXPECT_EQ((*board->RankTime)[0].Day_Speed, "45.250");
         },
         U.c_str(), V{"RankID:n"}, nullptr},
        {"month board",
         [&] {
             auto b = std::dynamic_pointer_cast<ServerAllRankData_Month>(
                 Await(Helper::GetRankData(RankRequestType::MonthWithAllServer)));
             ASSERT_TRUE(b && b->Rank);
             EXPECT_EQ((*b->Rank)[0].Month_Score, "1200");
         },
         U.c_str(), V{"RankID:n"}, nullptr},
        {"all-time board",
         [&] {
             auto b = std::dynamic_pointer_cast<ServerAllRankData_HistoryBest>(
                 Await(Helper::GetRankData(RankRequestType::HistoryBestWithAllServer)));
             ASSERT_TRUE(b && b->RankTime);
             EXPECT_EQ((*b->RankTime)[0].His_Speed, "45.250");
         },
         U.c_str(), V{"RankID:n"}, nullptr},
        {"victory points",
         [&] {
             auto b = std::dynamic_pointer_cast<ServerAllRankData_Integral>(
                 Await(Helper::GetRankData(RankRequestType::IntegralWithAllServer)));
             // Only Mia's duel has been posted, so the board has a single row, with the 10 points
             // of that one win.
             ASSERT_TRUE(b && b->Rank && b->Rank->size() == 1u);
             EXPECT_EQ((*b->Rank)[0].Integral, "10");
         },
         U.c_str(), V{"RankID:n"}, nullptr},
        {"personal ranks",
         [&] {
             auto b = std::dynamic_pointer_cast<PersonalAllRankData>(
                 Await(Helper::GetRankData(RankRequestType::PersonalRank)));
             ASSERT_TRUE(b);
             EXPECT_TRUE(b->Rank.has_value());
         },
         U.c_str(), V{"RankID:n"}, nullptr},
        {"own ranks",
         [&] {
             // Mia's own row must agree with the day board: second with 900, behind Bo's 1200.
             auto b = Await(Helper::GetUserRankData(kMia));
             ASSERT_TRUE(b && b->Rank);
             EXPECT_EQ(b->Rank->RankDay, "2");
             EXPECT_EQ(b->Rank->Day_Score, "900");
         },
         U.c_str(), V{"UserID:s", "RankID:n"}, nullptr},
        {"neighbours",
         [&] {
             auto n = Await(Helper::GetUserNeighborRankData(kMia));
             // The three rows are the player above, the player herself and the one below. Mia is
             // last of two, so Bo fills the first row and the third is a filler with place 0.
             ASSERT_TRUE(n && n->RankDay && n->RankDay->size() == 3u);
             EXPECT_EQ(n->RankDayNumber, "2");
             EXPECT_EQ((*n->RankDay)[0].Username, "Bo");
             EXPECT_EQ((*n->RankDay)[2].RankDay, "0") << "nobody below";
         },
         U.c_str(), V{"UserID:s", "RankID:n"}, nullptr},
        {"season score board",
         [&] {
             auto b = std::dynamic_pointer_cast<ServerAllRankData_SeasonWeek_Score>(
                 Await(Helper::GetSeasonWeekRankData(SeasonWeekRankRequestType::SeasonWeek_Score)));
             ASSERT_TRUE(b && b->Rank && b->Rank->size() == 2u);
             EXPECT_EQ((*b->Rank)[0].Week_Score, "1200");
         },
         U.c_str(), V{"RankID:n"}, nullptr},
        {"season points board",
         [&] {
             auto b = std::dynamic_pointer_cast<ServerAllRankData_SeasonWeek_Integral>(
                 Await(Helper::GetSeasonWeekRankData(SeasonWeekRankRequestType::SeasonWeek_Integral)));
             ASSERT_TRUE(b && b->Rank);
         },
         U.c_str(), V{"RankID:n"}, nullptr},
        {"past seasons",
         [&] {
             // The scores went to the calendar's current season; fixed keys make it a past one.
             auto current = Await(Helper::GetSeasonWeekRankData());
             ASSERT_TRUE(current);
             // The key that holds the posted scores is put between two others, so the next check
             // also proves that the server's order is kept. The two season_4 keys stay in force
             // for the steps that follow, which expect them.
             rankd.Control("seasons", {{"season_score", "season_4_score"},
                                       {"season_integral", "season_4_integral"},
                                       {"past_score", {"season_3_score", current->season_score, "season_2_score"}}});
             auto b = std::dynamic_pointer_cast<ServerAllRankData_SeasonHistory_Score>(
                 Await(Helper::GetSeasonWeekRankData(SeasonWeekRankRequestType::SeasonHistory_Score)));
             ASSERT_TRUE(b);
             EXPECT_EQ(b->seasons, (V{"season_3_score", current->season_score, "season_2_score"}));
             EXPECT_EQ(b->ranks.at(current->season_score).size(), 2u) << "the season the scores went to";
         },
         U.c_str(), V{"RankID:n"}, nullptr},
        {"past season points (none)",
         [&] {
             auto b = std::dynamic_pointer_cast<ServerAllRankData_SeasonHistory_Integral>(
                 Await(Helper::GetSeasonWeekRankData(SeasonWeekRankRequestType::SeasonHistory_Integral)));
             ASSERT_TRUE(b);
             // The control call above listed past seasons for scores but none for points, so this
             // reply is a valid record with nothing in it and not a failure.
             EXPECT_TRUE(b->seasons.empty());
             EXPECT_TRUE(b->ranks.empty());
         },
         U.c_str(), V{"RankID:n"}, nullptr},
        {"season keys",
         [&] {
             auto s = Await(Helper::GetSeasonWeekRankData());
             ASSERT_TRUE(s);
             EXPECT_EQ(s->season_score, "season_4_score");
             EXPECT_EQ(s->season_integral, "season_4_integral");
         },
         U.c_str(), V{"RankID:n"}, nullptr},
        {"own season place",
         [&] {
             auto s = Await(Helper::GetServer_SeasonNow_UserRank(kMia));
             ASSERT_TRUE(s);
             // The current season is now season_4_score, to which nothing was posted. The place is
             // 0, yet the reply still names the player.
             EXPECT_EQ(s->RankWeek_Score, "0") << "no score in the new season";
             EXPECT_EQ(s->Username, "Mia");
         },
         U.c_str(), V{"RankID:n", "UserID:s"}, nullptr},
        {"room number for a room",
         [&] {
             auto n = Await(Helper::RequestRoomID(kMia, "Mia", "room-guid-1"));
             ASSERT_TRUE(n);
             roomNumber = *n;
             EXPECT_EQ(roomNumber.size(), 6u);
         },
         P.c_str(), V{"UserID:s", "Username:s", "PvpState:n", "GUID:s", "inputs:o"}, ""},
        {"room for a number", [&] { EXPECT_EQ(Await(Helper::RequestRoomGUID(kBo, "Bo", roomNumber)), "room-guid-1"); },
         P.c_str(), V{"UserID:s", "Username:s", "PvpState:n", "RoomID:s", "inputs:o"}, ""},
        {"room record",
         [&] {
             EXPECT_TRUE(Await(Helper::SendZelmorPvpRecordRoomType("room-guid-1", kMia, "Mia",
                                                                   Helper::SendZelmorPvpRecordType::CreateRoom,
                                                                   Helper::SendZelmorMatchType::Create)));
         },
         P.c_str(), V{"GUID:s", "UserID:s", "Username:s", "RoomState:n", "inputs:o"}, ""},
        {"matching with no kind",
         [&] {
             // The kind None still has to be written, as the number 0, and not left out of the
             // body. That is why the raw text is searched as well as the list of members.
             EXPECT_TRUE(Await(Helper::SendZelmorPvpRecordMatchState(
                 kMia, "Mia", Helper::SendZelmorPvpRecordType::Matching, Helper::SendZelmorMatchType::None)));
             EXPECT_NE(LastRequest()["body"].get<std::string>().find("\"MatchType\":0"), std::string::npos);
         },
         P.c_str(), V{"UserID:s", "Username:s", "RoomState:n", "MatchType:n", "inputs:o"}, ""},
        {"end of matching",
         [&] {
             // A match kind is passed here too, but the expected members have no MatchType: it is
             // sent while matching and not at its end.
             EXPECT_TRUE(Await(Helper::SendZelmorPvpRecordMatchState(
                 kMia, "Mia", Helper::SendZelmorPvpRecordType::EndMatching, Helper::SendZelmorMatchType::Rand)));
         },
         P.c_str(), V{"UserID:s", "Username:s", "RoomState:n", "inputs:o"}, ""},
        {"release the number", [&] { EXPECT_TRUE(Await(Helper::KillRoomID(kMia, roomNumber))); }, P.c_str(),
         V{"UserID:s", "RoomID:s", "inputs:o"}, ""},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // A fatal check inside a step leaves only that step's function, so the checks below still
        // run. They look at the last request the server logged, which for a step with two requests
        // is the second.
        s.run();
        json entry = LastRequest();
        ASSERT_TRUE(entry.is_object());
        EXPECT_EQ(entry["path"], s.path);
        EXPECT_EQ(entry["status"], 200);
        EXPECT_EQ(Members(entry), s.members);
        // This tests the pointer and not the text, so a step with an empty tail still goes down
        // the signed branch.
        if (s.tail) {
            ASSERT_TRUE(entry["token"].is_object()) << "signed";
            EXPECT_EQ(entry["token"]["tail"], s.tail);
            EXPECT_EQ(entry["token"]["vv"], "1.0.0");
        } else {
            EXPECT_TRUE(entry["token"].is_null()) << "unsigned";
        }
    }
    // A released number leads nowhere: an empty array, logged.
    testsupport::LogCapture logs;
    EXPECT_EQ(Await(Helper::RequestRoomGUID(kBo, "Bo", roomNumber)), std::nullopt);
    EXPECT_EQ(logs.Count("reply array is empty"), 1);

    // Request ids count up through the run: ..._n, ..._n+1, ...; the user part is the device id here.
    auto log = rankd.Requests();
    std::vector<std::string> keys;
    // Unsigned requests have a null token and take no number, so they are passed over and the ids
    // on both sides of them still follow on.
    for (const auto& e : log)
        if (e["token"].is_object()) keys.push_back(e["token"]["requestkey"]);
    ASSERT_GE(keys.size(), 2u);
    // The count is what follows the last underscore, so a key ending in "_8" gives 8.
    auto count = [](const std::string& key) { return std::stoi(key.substr(key.rfind('_') + 1)); };
    EXPECT_EQ(count(keys[1]), count(keys[0]) + 1) << keys[0] << " then " << keys[1];
}

TEST_F(RankServiceTest, AReplayedOrAlteredRequestIsRefused) {
    ASSERT_TRUE(Await(Helper::PostRankDataWithResult(kMia, "Mia", 300, "English")));
    ASSERT_FALSE(http->sent.empty());
    // A copy of the exact bytes, taken before the second post adds to the list. Sending them again
    // gives the server a token it has already accepted.
    const std::string body = http->sent.back().body;
    std::string reply;
    EXPECT_EQ(rankd.RawPost(ZelmorRankHelper::kRankPath, body, &reply), 403) << "the same token again";
    EXPECT_NE(reply.find("used before"), std::string::npos);

    ASSERT_TRUE(Await(Helper::PostRankDataWithResult(kMia, "Mia", 301, "English")));
    // The ordered JSON keeps the members as they were sent, so the score is the one thing that
    // differs. The token still carries the tail s=301 while the body now says 99999.
    auto altered = nlohmann::ordered_json::parse(http->sent.back().body);
    altered["Score"] = 99999;
    http->sent.clear();
    rankd.Control("clear");
    // Fresh token text, but the tail no longer matches the body.
    EXPECT_EQ(rankd.RawPost(ZelmorRankHelper::kRankPath, altered.dump(), &reply), 403);

    // Starts from the configuration in use, so the address and the key stay as they are and the
    // pass phrase alone is wrong. The refusal must reach the caller as false, with the 403 in the
    // log.
    RankServiceConfig config = Helper::Config();
    config.passPhrase = "abcdefghij0123456789";
    Helper::Configure(config);
    testsupport::LogCapture logs;
    EXPECT_FALSE(Await(Helper::PostPvpResultData(kMia, "Mia", false, "English")));
    EXPECT_EQ(logs.Count("请求发送天梯分数返回了错误码:403"), 1);
}

// The places a score post answers: the best score counts, ties go by player id, every period alike.
TEST_F(RankServiceTest, ScorePostPlacesKeepTheBestScoreAndOrderTiesByPlayer) {
    const std::string kCy = "5a5a5a5a-0000-4000-8000-000000000001";  // between Mia and Bo by id
    // One score post with the place and the number of players its reply must give. The same place
    // is expected for day, month and all time, since every post falls into all three.
    struct Post {
        const std::string* user;
        int score;
        const char* place;
        const char* players;
    };
    // After three posts the order is Cy 700, Mia 500, Bo 500. Mia's 300 changes nothing and she
    // stays second. Bo's 400 leaves him on 500, behind Mia by id, so third. His 701 then passes
    // Cy's 700 and puts him first, with the number of players still 3.
    const Post posts[] = {
        {&kBo, 500, "1", "1"}, {&kMia, 500, "1", "2"},  // a tie: Mia's id is first
        {&kCy, 700, "1", "3"}, {&kMia, 300, "2", "3"},  // a lower score keeps Mia's 500
        {&kBo, 400, "3", "3"}, {&kBo, 701, "1", "3"},
    };
    for (const Post& p : posts) {
        SCOPED_TRACE(*p.user + " " + std::to_string(p.score));
        auto r = Await(Helper::PostRankDataWithResult(*p.user, "P", p.score, "English"));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->RankDay, p.place);
        EXPECT_EQ(r->RankMonth, p.place);
        EXPECT_EQ(r->RankHis, p.place);
        EXPECT_EQ(r->RankDay_User, p.players);
    }
}

TEST_F(RankServiceTest, InjectedFailuresGiveNoneOrFalseWithTheirLog) {
    // A fault for the server to produce, the request that meets it and a piece of the log line
    // expected from it.
    struct Case {
        const char* name;
        json injection;
        std::function<bool()> failed;  // runs the request; true when it gave its failure value
        const char* log;
    };
    // The requests fail in different ways, with a null pointer, an empty optional or false. These
    // functions turn each into a plain true for "failed", so one loop can run them all.
    auto day = [this] { return Await(Helper::GetRankData(RankRequestType::DailyWithAllServer)) == nullptr; };
    auto post = [this] { return !Await(Helper::PostRankDataWithResult(kMia, "Mia", 10, "English")); };
    auto flag = [this] { return !Await(Helper::PostPvpResultData(kMia, "Mia", true, "English")); };
    auto room = [this] { return !Await(Helper::RequestRoomGUID(kMia, "Mia", "123456")); };
    auto record = [this] {
        return !Await(Helper::SendZelmorPvpRecordMatchState(kMia, "Mia", Helper::SendZelmorPvpRecordType::Matching,
                                                            Helper::SendZelmorMatchType::Rand));
    };
    auto seasons = [this] { return !Await(Helper::GetSeasonWeekRankData()); };
    // The cases cover a bad status, a broken connection, text that is not JSON, JSON of the wrong
    // shape and a reply that is too large. The first one has a well-formed body on purpose, so
    // that only the status can make it fail.
    const Case cases[] = {
        {"500 with a JSON body",
         {{"action", "status"}, {"status", 500}, {"body", R"({"Rank":[]})"}},
         day,
         "-->接口返回了错误码:500"},
        {"404", {{"action", "status"}, {"status", 404}}, post, "请求发送分数接口返回了错误码:404"},
        {"dropped connection", {{"action", "close"}}, flag, "请求发送天梯分数返回了错误码:"},
        {"malformed JSON", {{"action", "body"}, {"body", "{\"Rank\":["}}, day, "unreadable reply"},
        {"an array for an object", {{"action", "body"}, {"body", "[1,2]"}}, day, "unreadable reply"},
        {"empty body", {{"action", "body"}, {"body", ""}}, post, "empty reply"},
        {"no Rank in the score reply", {{"action", "body"}, {"body", R"({"Status":"ok"})"}}, post, "no Rank"},
        {"season keys without season_integral",
         {{"action", "body"}, {"body", R"({"season_score":"s1"})"}},
         seasons,
         "no season_integral"},
        {"first room without GUID", {{"action", "body"}, {"body", R"([{"RoomID":"1"}])"}}, room, "查看spellJson"},
        {"oversized reply", {{"action", "oversize"}, {"status", 5}}, day, "-->接口返回了错误码:"},
        {"500 on a duel record",
         {{"action", "status"}, {"status", 500}},
         record,
         "发送Pvp状态Matching返回了错误码:500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The server's answer is checked before the request goes out, because a fault that was not
        // taken up would let the request succeed and blame the wrong thing.
        ASSERT_TRUE(rankd.Control("inject", c.injection).is_object());
        // A new capture for each case keeps the lines of earlier cases out of the count. At least
        // one match is asked for, not exactly one.
        testsupport::LogCapture logs;
        EXPECT_TRUE(c.failed());
        EXPECT_GE(logs.Count(c.log), 1) << c.log;
        // The fault is taken back before the next case sets its own, and the request after the
        // loop relies on this as well.
        rankd.Control("clear");
    }
    // Nothing is left over: the next request goes through.
    EXPECT_NE(Await(Helper::GetRankData(RankRequestType::DailyWithAllServer)), nullptr);
}

TEST_F(RankServiceTest, NoServiceGivesTheFailureValueWithBothLogs) {
    rankd.Stop();
    testsupport::LogCapture logs;
    // With nobody listening there is no HTTP status, so the request's own log gives the code as 0.
    // The transport and the request each write one line, and both are counted.
    EXPECT_EQ(Await(Helper::PostRankDataWithResult(kMia, "Mia", 10, "English")), std::nullopt);
    EXPECT_EQ(logs.Count("ConnectionError"), 1) << "the transport's log";
    EXPECT_EQ(logs.Count("请求发送分数接口返回了错误码:0"), 1) << "the request's log";

    // With the configuration emptied there is no address to send to. The caller still gets the
    // usual null and no exception, as Await also checks.
    Helper::Configure({});
    EXPECT_EQ(Await(Helper::GetRankData(RankRequestType::MonthWithAllServer)), nullptr) << "no host configured";
}

// Headless frames run the game clock ahead of the wall clock, so the game gives up before the transport's
// own 15 s time-out would; either way the caller gets its failure value.
TEST_F(RankServiceTest, ASlowServiceIsGivenUpAsAFailure) {
    // The 20 seconds are longer than the transport's limit of 15, so the reply comes too late by
    // either clock and the test does not depend on which one runs out first.
    ASSERT_TRUE(rankd.Control("inject", {{"action", "delay"}, {"delayMs", 20000}}).is_object());
    testsupport::LogCapture logs;
    EXPECT_FALSE(Await(Helper::PostPvpResultData(kMia, "Mia", true, "English")));
    // Giving up looks the same to the caller as a lost connection, false with the code 0. The
    // words "no answer" in the log tell it apart.
    EXPECT_EQ(logs.Count("请求发送天梯分数返回了错误码:0 (no answer)"), 1);
    // The limits are read from the recorded copy, which shows that they really went out with the
    // request and are not just declared as constants.
    const eng::HttpRequest& sent = http->sent.back();
    EXPECT_EQ(sent.timeout, ZelmorRankHelper::kTotalTimeout);
    EXPECT_EQ(sent.connectTimeout, ZelmorRankHelper::kConnectTimeout);
    EXPECT_FALSE(sent.followRedirects);
    EXPECT_EQ(sent.maxReplyBytes, ZelmorRankHelper::kMaxReplyBytes);
}

TEST_F(RankServiceTest, LoggedBodiesLeaveTheTokenOut) {
    // The capture starts before the post, because the line to be checked is written while the
    // request is being made.
    testsupport::LogCapture logs;
    ASSERT_TRUE(Await(Helper::PostRankDataWithResult(kMia, "Mia", 55, "English")));
    const std::string sent = http->sent.back().body;
    // The token sits in the image2 member of inputs. It is read from the body that was sent, so
    // the search below looks for the very text that must not appear in the log.
    const std::string token = nlohmann::json::parse(sent)["inputs"]["image2"];
    EXPECT_EQ(logs.Count(token), 0);
    EXPECT_EQ(logs.Count(testsupport::TestRankdKeys().pass), 0);
    // The whole inputs object is replaced by three stars in the log while the body that was sent
    // keeps it. The count of one also shows that the body was logged at all, without which the two
    // zero counts would prove nothing.
    EXPECT_EQ(logs.Count("\"inputs\":\"***\""), 1);
    EXPECT_EQ(token.find('\n'), std::string::npos) << "Base64 without line breaks";
}

}  // namespace
