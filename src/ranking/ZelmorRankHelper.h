#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Clock.h"
#include "engine/net/HttpMessage.h"
#include "engine/task/Task.h"
#include "ranking/RankRequestType.h"
#include "ranking/RankServiceConfig.h"
#include "ranking/ServerRankData.h"

// The game's only client of the ranking service: a leaderboard endpoint (boards, score posts, duel results,
// player information) and a duel endpoint (readable room numbers and duel records) on one host. Each
// request builds one JSON object with its members in a fixed order, signs writes with an encrypted request
// token, POSTs it through eng::IHttpClient::Current() and reads the reply.
// Every operation answers on the main thread and never throws to its caller: a request that cannot be
// built, a failed exchange (connection, time-out, an error status) or an unreadable reply yields none or
// false with an error log. Bodies are logged with the token left out; the pass phrase is never logged.
//
//   std::optional<ServerPostScoreResult> r = co_await ZelmorRankHelper::PostRankDataWithResult(id, name, 900,
//   "English");
// Main thread only.
class ZelmorRankHelper {
public:
    enum class SendZelmorPvpRecordType { Matching = 1, EndMatching = 2, CreateRoom = 3, JoinRoom = 4, EndRoom = 5 };
    enum class SendZelmorMatchType { None = 0, Rand = 1, Create = 2, Join = 3 };

    static constexpr const char* kRankPath = "/so-greyfen-user-upgrade";
    static constexpr const char* kRoomPath = "/so-greyfen-pvp";
    static constexpr const char* kTokenVersion = "1.0.0";
    static constexpr std::chrono::milliseconds kConnectTimeout{5000};
    static constexpr std::chrono::milliseconds kTotalTimeout{15000};
    static constexpr std::size_t kMaxReplyBytes = 4u << 20;
    // A backstop over the transport's own time-out: a request still unanswered after this long (real
    // time) is given up, so nothing that waits for it waits for good.
    static constexpr float kGiveUpSeconds = 16;

    // Reads the host, the scheme and the pass phrase; the endpoint addresses follow. An empty host leaves
    // the client without a service: every request fails softly.
    static void Configure(RankServiceConfig config);
    static const RankServiceConfig& Config();

    static std::string rankUrl;
    static std::string zelmorRoomURL;
    // Request ids made in this run.
    static int32_t requestCount;
    static std::string deviceUniqueIdentifier;

    static eng::Task<std::shared_ptr<ServerRankData>> GetRankData(RankRequestType requestType);
    static eng::Task<std::shared_ptr<ServerRankData>> GetSeasonWeekRankData(SeasonWeekRankRequestType type);
    static eng::Task<std::optional<ServerSeasonName>> GetSeasonWeekRankData();
    static eng::Task<std::shared_ptr<Server_SeasonNow_UserRank>> GetServer_SeasonNow_UserRank(std::string userid);
    static eng::Task<std::shared_ptr<PersonalNeighborRankData>> GetUserNeighborRankData(std::string UserID);
    static eng::Task<std::shared_ptr<PersonalAllRankData>> GetUserRankData(std::string UserID);

    static eng::Task<std::optional<ServerPostScoreResult>> PostRankDataWithResult(std::string userid,
                                                                                  std::string username, int score,
                                                                                  std::string country);
    static eng::Task<bool> PostPvpResultData(std::string userid, std::string username, bool isWin, std::string country);
    static eng::Task<bool> PostPvpPMBigTimeData(std::string userid, std::string username, float mergeBigPMTime,
                                                std::string country);
    static eng::Task<bool> PostPlayerInfoChange(std::string userid, std::map<std::string, std::string> photoid,
                                                std::string username, std::string country);

    // What the duel hands over when it ends. The top-piece time is read only after the outcome post.
    struct PvpResultInputs {
        bool randomMatch = false;  // entered by random match; room-number duels are never posted
        bool won = false;
        std::function<int64_t()> mergePMTimeMs;  // duel time of the top-piece merge, in milliseconds
    };
    // Posts the outcome (random match only; a failed post is kept in the player record for a resend),
    // then the top-piece time, one after the other, then reloads the leaderboard cache. Returns at once.
    static void SendPvpResult2Server(bool isSendIntrgral, bool isSendBigPMTime, PvpResultInputs inputs);
    static eng::Task<void> SendPvpResult(bool isSendIntrgral, bool isSendBigPMTime, PvpResultInputs inputs);

    static eng::Task<std::optional<std::string>> RequestRoomGUID(std::string userid, std::string username,
                                                                 std::string roomID);
    static eng::Task<std::optional<std::string>> RequestRoomID(std::string userid, std::string username,
                                                               std::string roomGUID);
    static eng::Task<bool> KillRoomID(std::string userid, std::string roomid);
    static eng::Task<bool> SendZelmorPvpRecordRoomType(std::string roomid, std::string userid, std::string username,
                                                       SendZelmorPvpRecordType type, SendZelmorMatchType matchType);
    static eng::Task<bool> SendZelmorPvpRecordMatchState(std::string userid, std::string username,
                                                         SendZelmorPvpRecordType type, SendZelmorMatchType matchType);

    static eng::Task<eng::HttpResponse> HttpPost(std::string url, std::string putData);
    // Unix time in whole seconds (UTC), so tokens never look stale across a daylight-saving change.
    static int64_t GetCurrentTimestamp();
    static int64_t GetTimestampFromDateTime(eng::Clock::TimePoint dateTime);
    // [prefix_]user_time_guid_count; advances requestCount.
    static std::string GetUniquedRequestId(const std::string& prestr);
    // "key=...,time=...,requestkey=...,vv=1.0.0" and the tail (",s=900"), before encryption.
    static std::string TokenText(const std::string& tail);
    // "#0.000": at least one integer digit and exactly three decimals.
    static std::string FormatSeconds(double seconds);
    // The body text as logged: `inputs` replaced by "***".
    static std::string Redacted(const std::string& body);
};
