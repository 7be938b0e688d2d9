// rankd as an outsider meets it: raw requests to a real rankd process, signed with the test keys or not.
#include <gtest/gtest.h>
#include <httplib.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ranking/ZelmorRankHelper.h"
#include "support/Rankd.h"

namespace {

using Json = nlohmann::ordered_json;
const std::string kPath = ZelmorRankHelper::kRankPath;
const std::string kMia = "0c6b7a52-1d1e-4b8a-9c52-5d8e0e7f0a11";

struct Answer {
    int status = 0;
    std::string error;
};

Answer Post(const testsupport::RankdProcess& rankd, const std::string& body) {
    std::string reply;
    Answer a;
    a.status = rankd.RawPost(kPath, body, &reply);
    auto j = nlohmann::json::parse(reply, nullptr, false);
    if (j.is_object() && j.contains("error") && j["error"].is_string()) a.error = j["error"];
    return a;
}

Json ScoreBody(const std::string& user, Json score, const std::string& name = "Mia") {
    return Json{{"UserID", user}, {"Username", name}, {"Score", score}, {"Country", "English"}};
}

std::string SignedScore(const std::string& user, const std::string& scoreText, const std::string& name = "Mia") {
    // The score as the body's raw JSON number, so that values beyond 64 bits reach the service unchanged.
    std::string body = testsupport::SignedBody(ScoreBody(user, 0, name), ",s=" + scoreText);
    const std::string zero = "\"Score\":0";
    body.replace(body.find(zero), zero.size(), "\"Score\":" + scoreText);
    return body;
}

// Everything a player can read back: every board, the seasons and the posting players' own rows.
std::string Snapshot(const testsupport::RankdProcess& rankd) {
    std::string all;
    for (int id : {3, 4, 5, 8, 9, 10, 11, 12, 13}) {
        std::string reply;
        rankd.RawPost(kPath, Json{{"RankID", id}}.dump(), &reply);
        all += reply + "\n";
    }
    for (int id : {0, 14}) {
        std::string reply;
        rankd.RawPost(kPath, Json{{"RankID", id}, {"UserID", kMia}}.dump(), &reply);
        all += reply + "\n";
    }
    return all;
}

TEST(RankdRequestsTest, EveryBadRequestGetsItsClearErrorAndLeavesTheStoreUnchanged) {
    testsupport::RankdProcess rankd;
    ASSERT_TRUE(rankd.Running());
    const std::string firstPost = SignedScore(kMia, "700");
    ASSERT_EQ(Post(rankd, firstPost).status, 200);
    ASSERT_EQ(Post(rankd, testsupport::SignedBody(Json{{"UserID", kMia},
                                                       {"PostID", 5},
                                                       {"PhotoID", R"({"Avatar":"3"})"},
                                                       {"Username", "Mia"},
                                                       {"Country", "English"}},
                                                  ""))
                  .status,
              200);
    const std::string before = Snapshot(rankd);

    const std::string forged = [] {
        Json b = ScoreBody(kMia, 900);
        b["inputs"] = {{"image2", std::string(344, 'A')}};
        return b.dump();
    }();
    const std::string nulName = [] {
        Json b = ScoreBody(kMia, 900, std::string("Mi\0a", 4));
        return testsupport::SignedBody(b, ",s=900");
    }();
    struct Case {
        const char* name;
        std::string body;
        int status;
        const char* error;
    };
    const Case cases[] = {
        {"no token", ScoreBody(kMia, 900).dump(), 403, "no token"},
        {"a forged token", forged, 403, "does not decrypt"},
        {"a replayed request", firstPost, 403, "used before"},
        {"a player-info post without a token",
         Json{{"UserID", kMia}, {"PostID", 5}, {"PhotoID", "{}"}, {"Username", "Eve"}, {"Country", "English"}}.dump(),
         403, "no token"},
        {"a score the token does not carry", testsupport::SignedBody(ScoreBody(kMia, 900), ",s=901"), 403,
         "does not match"},
        {"malformed JSON", "{\"UserID\":", 400, "not a JSON object"},
        {"an array", "[1,2,3]", 400, "not a JSON object"},
        {"a negative score", SignedScore(kMia, "-5"), 400, "negative"},
        {"one above the game's range", SignedScore(kMia, "2147483648"), 400, "beyond"},
        {"2^53+1", SignedScore(kMia, "9007199254740993"), 400, "beyond"},
        {"2^63-1", SignedScore(kMia, "9223372036854775807"), 400, "beyond"},
        {"2^64-1", SignedScore(kMia, "18446744073709551615"), 400, "beyond"},
        {"a fraction", SignedScore(kMia, "900.5"), 400, "not a whole number"},
        {"a text score", testsupport::SignedBody(ScoreBody(kMia, "900"), ",s=900"), 400, "not a number"},
        {"a NUL in the name", nulName, 400, "control character"},
        {"a name of 21 characters", SignedScore(kMia, "900", std::string(21, 'm')), 400, "longer than 20"},
        {"a tab in a renamed player",
         testsupport::SignedBody(
             Json{{"UserID", kMia}, {"PostID", 5}, {"PhotoID", "{}"}, {"Username", "Ev\te"}, {"Country", "English"}},
             ""),
         400, "control character"},
        {"a PhotoID that is no object",
         testsupport::SignedBody(
             Json{{"UserID", kMia}, {"PostID", 5}, {"PhotoID", "[1]"}, {"Username", "Eve"}, {"Country", "English"}},
             ""),
         400, "PhotoID"},
        {"no player id", SignedScore("", "900"), 400, "no UserID"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Answer a = Post(rankd, c.body);
        EXPECT_EQ(a.status, c.status);
        EXPECT_NE(a.error.find(c.error), std::string::npos) << a.error;
    }

    httplib::Client client("127.0.0.1", rankd.Port());
    client.set_read_timeout(30);
    client.set_write_timeout(30);
    {
        SCOPED_TRACE("a 10 MB body");
        auto res = client.Post(kPath, std::string(10 << 20, ' '), "application/json");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 413);
        EXPECT_NE(res->body.find("body larger than"), std::string::npos) << res->body;
    }
    {
        SCOPED_TRACE("a chunked body");
        const std::string body = SignedScore(kMia, "950");
        auto res = client.Post(
            kPath,
            [&](size_t, httplib::DataSink& sink) {
                sink.write(body.data(), body.size());
                sink.done();
                return true;
            },
            "application/json");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 411);
        EXPECT_NE(res->body.find("chunked"), std::string::npos) << res->body;
    }
    {
        SCOPED_TRACE("a GET");
        auto res = client.Get(kPath);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 405);
    }
    EXPECT_EQ(Snapshot(rankd), before);
}

// The edges of what is taken read back as they were sent.
TEST(RankdRequestsTest, TheLargestScoreAndALongestNameAreStoredExactly) {
    testsupport::RankdProcess rankd;
    const std::string name = "\xe5\x90\x8d" + std::string(19, 'n');  // 20 UTF-16 code units, 22 bytes
    ASSERT_EQ(Post(rankd, SignedScore(kMia, "2147483647", name)).status, 200);
    ASSERT_EQ(Post(rankd, SignedScore("p-zero", "0", "")).status, 200);
    std::string reply;
    ASSERT_EQ(rankd.RawPost(kPath, Json{{"RankID", 5}}.dump(), &reply), 200);
    auto board = nlohmann::json::parse(reply);
    ASSERT_EQ(board["Rank"].size(), 2u);
    EXPECT_EQ(board["Rank"][0]["History_Score"], "2147483647");
    EXPECT_EQ(board["Rank"][0]["Username"], name);
    EXPECT_EQ(board["Rank"][1]["History_Score"], "0");
}

// Each connection's header buffer is small (the HTTP library clears it whole after every request): headers as
// large as any real client's still pass, larger ones are refused and nothing of their request is stored.
TEST(RankdRequestsTest, HeadersOfRealClientsPassAndOversizedOnesAreRefusedUnstored) {
    testsupport::RankdProcess rankd;
    ASSERT_TRUE(rankd.Running());
    // One send, as the game's client writes a post: a client that writes its headers and its body apart may find
    // the connection already refused and closed at its second write.
    auto post = [&](const std::string& body, std::size_t headerBytes) {
        return testsupport::PostInOneSend("127.0.0.1", rankd.Port(), body,
                                          "X-Padding: " + std::string(headerBytes, 'p') + "\r\n");
    };
    ASSERT_EQ(post(SignedScore(kMia, "700"), 4 * 1024), 200);
    const std::string before = Snapshot(rankd);
    EXPECT_EQ(post(SignedScore(kMia, "900"), 16 * 1024), 431);
    EXPECT_EQ(Snapshot(rankd), before);
}

// rankd's own calendar: a season a week, turning on Monday 00:00 in UTC+9 (Sunday 15:00 UTC); the season
// that ended fills the past boards, newest first, and weeks nobody played in are left out.
TEST(RankdRequestsTest, SeasonsTurnAtTheWeekBoundaryAndEndedOnesFillThePastBoards) {
    testsupport::RankdProcess rankd;
    // Season 100 starts on Sunday 2025-11-23 at 15:00:00 UTC.
    constexpr int64_t kStart100 = 1704034800 + 99 * 7 * 24 * 3600;
    ASSERT_EQ(kStart100, 1763910000);
    auto read = [&](Json body) {
        std::string reply;
        EXPECT_EQ(rankd.RawPost(kPath, body.dump(), &reply), 200);
        return nlohmann::ordered_json::parse(reply, nullptr, false);
    };
    auto at = [&](int64_t now) { ASSERT_TRUE(rankd.Control("clock", {{"now", now}}).is_object()); };
    auto duel = [&](const std::string& user, bool won) {
        return Post(rankd, testsupport::SignedBody(
                               Json{{"UserID", user}, {"Username", "D"}, {"Country", "English"}, {"PostID", 2}},
                               won ? ",i=1" : ",i=0"))
            .status;
    };

    // A minute before the turn: the calendar runs on from where it is set, and a loaded machine may take a
    // second to post.
    at(kStart100 - 60);
    EXPECT_EQ(read({{"RankID", 13}}),
              (Json{{"season_score", "season_99_score"}, {"season_integral", "season_99_integral"}}));
    ASSERT_EQ(Post(rankd, SignedScore(kMia, "800")).status, 200);
    ASSERT_EQ(duel(kMia, true), 200);

    at(kStart100);
    EXPECT_EQ(read({{"RankID", 13}})["season_score"], "season_100_score") << "the week turned";
    EXPECT_TRUE(read({{"RankID", 10}})["Rank"].empty()) << "the new season starts empty";
    auto past = read({{"RankID", 11}});
    ASSERT_EQ(past.size(), 1u);
    EXPECT_EQ(past.begin().key(), "season_99_score");
    EXPECT_EQ(past["season_99_score"][0]["Week_Score"], "800");
    EXPECT_EQ(read({{"RankID", 12}})["season_99_integral"][0]["Integral"], "10");
    auto own = read({{"RankID", 14}, {"UserID", kMia}});
    EXPECT_EQ(own["Week_Score"], "0");
    EXPECT_EQ(own["RankWeek_Score"], "0");

    // Two weeks on, a score in season 102; then the past boards list 102 and 99, not the empty weeks.
    at(kStart100 + 2 * 7 * 24 * 3600 + 60);
    ASSERT_EQ(Post(rankd, SignedScore("p-cy", "300", "Cy")).status, 200);
    at(kStart100 + 3 * 7 * 24 * 3600);
    std::vector<std::string> keys;
    const Json seasons = read({{"RankID", 11}});
    for (auto it = seasons.begin(); it != seasons.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"season_102_score", "season_99_score"}));
}

}  // namespace
