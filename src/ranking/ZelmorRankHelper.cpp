/*
 * Builds JSON requests for the ranking and room service, posts them and turns the replies into
 * records, texts or a plain success flag. Configure has to run first, as both addresses are empty
 * until then. A request function fills a body, wraps it with Rank or Room and awaits Exchange,
 * which adds an encrypted token to signed requests, sends the body through HttpPost and limits the
 * wait. Without a 2xx reply Exchange logs the reason and the caller returns its failure value:
 * null, none or false. Board and player queries go unsigned; posts and room requests are signed.
 */
#include "ranking/ZelmorRankHelper.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <exception>
#include <utility>

#include "app/JsonHelper.h"
#include "app/ZelmorDebug.h"
#include "engine/core/Format.h"
#include "engine/core/Guid.h"
#include "engine/net/IHttpClient.h"
#include "engine/platform/Device.h"
#include "engine/scene/Time.h"
#include "player/GlobalDataManager.h"
#include "ranking/ZelmorRSAHelper.h"

using Json = nlohmann::ordered_json;

std::string ZelmorRankHelper::rankUrl;
std::string ZelmorRankHelper::zelmorRoomURL;
int32_t ZelmorRankHelper::requestCount = 0;
std::string ZelmorRankHelper::deviceUniqueIdentifier;

namespace {

// A function-local static is built on first use, so the settings can be read before Configure and
// do not depend on the order in which static objects are set up.
RankServiceConfig& ConfigSlot() {
    static RankServiceConfig config;
    return config;
}

// Allows letters, digits, dots and hyphens, plus the colon and brackets that a port or an IPv6
// address needs. A slash, "@" or "?" is refused, as it would change the meaning of the address the
// host is pasted into. An empty text passes and means no service.
bool IsHostText(const std::string& h) {
    // Read as unsigned char because isalnum is undefined for negative values, which a plain char
    // can hold for non-ASCII bytes.
    for (unsigned char c : h)
        if (!std::isalnum(c) && c != '.' && c != '-' && c != ':' && c != '[' && c != ']') return false;
    return true;
}

std::string Dump(const Json& j) { return *JsonHelper::ToJson(j); }

// What one request is: how it starts in the log, where it goes, and its failure text.
struct Request {
    std::string startText;  // logged with the address before sending
    std::string url;
    Json body;
    bool sign = false;
    std::string tail;      // the token's last field: ",s=900"
    std::string failText;  // logged with the response code on a failed exchange
};

// Shared between the sending coroutine and the one that waits, so it lives until both have let go
// of it.
struct Outcome {
    bool done = false;
    eng::HttpResponse response;
};

// Runs the post and records how it ended. An exception becomes a failure response, because
// otherwise `done` would stay false and the waiter would sit out its full time limit. The texts
// are taken by value, as a coroutine can outlive its caller's arguments.
eng::Task<void> Watch(std::shared_ptr<Outcome> out, std::string url, std::string body) {
    try {
        out->response = co_await ZelmorRankHelper::HttpPost(std::move(url), std::move(body));
    } catch (const std::exception& e) {
        ZelmorDebug::LogError(std::string("ranking: ") + e.what());
        out->response = eng::HttpResponse::Failure(eng::HttpResult::ConnectionError, e.what());
    } catch (...) {
        out->response = eng::HttpResponse::Failure(eng::HttpResult::ConnectionError, "unknown failure");
    }
    // Set last, so that whoever sees `done` also finds the response filled in.
    out->done = true;
}

// Sends the request; the reply when the exchange succeeded (a 2xx status), else none after the failure log.
eng::Task<std::optional<eng::HttpResponse>> Exchange(Request request) {
    ZelmorDebug::Log(request.startText + request.url);
    if (request.sign) {
        std::string error;
        std::optional<std::string> token;
        try {
            // An empty pass phrase stops a signed request here, before a token is built; unsigned
            // requests do not need one.
            if (ZelmorRankHelper::Config().passPhrase.empty()) {
                error = "no pass phrase configured";
            } else {
                const std::string text = ZelmorRankHelper::TokenText(request.tail);
                if (ZelmorRSAHelper* rsa = ZelmorRSAHelper::Instance())
                    token = rsa->Zelmor_RSA_Encode2Upload(text, &error);
                else
                    error = "no key helper";
            }
        } catch (const std::exception& e) {
            error = e.what();
        }
        if (!token) {
            // A request that cannot be signed is not sent; the caller gets its failure value.
            ZelmorDebug::LogError("ranking: request not sent, the token could not be made: " + error);
            co_return std::nullopt;
        }
        // Added before the body is turned into text, so the token is part of what is sent. The
        // result has the form "inputs": {"image2": token}, placed after the members the caller
        // set, since this JSON type keeps insertion order.
        request.body["inputs"] = Json{{"image2", *token}};
    }
    std::string text = Dump(request.body);
    // Logged through Redacted because the text now holds the token.
    ZelmorDebug::Log("查看spellJson:" + ZelmorRankHelper::Redacted(text));

    auto outcome = std::make_shared<Outcome>();
    eng::Task<void> watch = Watch(outcome, request.url, std::move(text));
    // A post that has already finished skips the wait. Otherwise the wait ends with the answer or
    // at the deadline, measured in real time, whichever is first.
    if (!outcome->done) {
        const double deadline = eng::Time::realtimeSinceStartup() + ZelmorRankHelper::kGiveUpSeconds;
        auto answeredOrLate = [outcome, deadline] {
            // The small allowance counts a clock reading within a microsecond of the deadline as
            // late, so rounding cannot cost another round of waiting.
            return outcome->done || eng::Time::realtimeSinceStartup() >= deadline - 1e-6;
        };
        co_await eng::WaitUntil(answeredOrLate);
    }
    // `done` decides, not the clock: an answer that is there when the wait ends is used even if
    // the deadline has passed as well. Code 0 in the log stands for no status received.
    if (!outcome->done) {
        ZelmorDebug::LogError(request.failText + "0 (no answer)");
        co_return std::nullopt;
    }
    const eng::HttpResponse& r = outcome->response;
    // Both tests are needed: `ok` tells whether the exchange itself worked, the range whether the
    // service accepted it. A 404 or an unfollowed 302 ends here.
    if (!r.ok || r.code < 200 || r.code > 299) {
        ZelmorDebug::LogError(request.failText + std::to_string(r.code));
        co_return std::nullopt;
    }
    co_return std::move(outcome->response);
}

// Unsigned unless asked otherwise. The address is copied when the request is built, so a later
// Configure does not affect a request already made.
Request Rank(Json body, std::string failText, bool sign = false, std::string tail = {}) {
    return Request{"当前请求地址", ZelmorRankHelper::rankUrl, std::move(body),
                   sign,           std::move(tail),           std::move(failText)};
}

// Room requests are signed with an empty tail, so their token carries the common fields only.
Request Room(std::string startText, Json body, std::string failText) {
    return Request{std::move(startText), ZelmorRankHelper::zelmorRoomURL, std::move(body), true, {},
                   std::move(failText)};
}

// Reads a reply into T; none after an error log when it does not fit.
template <class T>
std::shared_ptr<T> ReadShared(const std::string& text) {
    try {
        return std::make_shared<T>(RankReply::Read<T>(RankReply::Parse(text)));
    } catch (const std::exception& e) {
        ZelmorDebug::LogError(std::string("ranking: unreadable reply: ") + e.what());
        return nullptr;
    }
}

// The number the service knows the board by. A value outside the enum gives -1, which the caller
// refuses before anything is sent. The switch has no default, so a compiler can warn when a new
// enumerator is not handled.
int RankIdOf(RankRequestType type) {
    switch (type) {
        case RankRequestType::PersonalRank:
            return 0;
        case RankRequestType::DailyWithAllServer:
            return 3;
        case RankRequestType::MonthWithAllServer:
            return 4;
        case RankRequestType::HistoryBestWithAllServer:
            return 5;
        case RankRequestType::IntegralWithAllServer:
            return 8;
    }
    return -1;
}

int RankIdOf(SeasonWeekRankRequestType type) {
    switch (type) {
        case SeasonWeekRankRequestType::SeasonWeek_Integral:
            return 9;
        case SeasonWeekRankRequestType::SeasonWeek_Score:
            return 10;
        case SeasonWeekRankRequestType::SeasonHistory_Score:
            return 11;
        case SeasonWeekRankRequestType::SeasonHistory_Integral:
            return 12;
    }
    return -1;
}

// Must stay in step with RankIdOf: the id sent decides the reply's shape, and this picks the
// record for it. For example, DailyWithAllServer asks for board 3 and is read as
// ServerAllRankData_Daily. A new board needs a case in both.
std::shared_ptr<ServerRankData> ReadBoard(RankRequestType type, const std::string& text) {
    switch (type) {
        case RankRequestType::PersonalRank:
            return ReadShared<PersonalAllRankData>(text);
        case RankRequestType::DailyWithAllServer:
            return ReadShared<ServerAllRankData_Daily>(text);
        case RankRequestType::MonthWithAllServer:
            return ReadShared<ServerAllRankData_Month>(text);
        case RankRequestType::HistoryBestWithAllServer:
            return ReadShared<ServerAllRankData_HistoryBest>(text);
        case RankRequestType::IntegralWithAllServer:
            return ReadShared<ServerAllRankData_Integral>(text);
    }
    ZelmorDebug::LogError("没有找到合适的对象来接受数据");
    return nullptr;
}

std::shared_ptr<ServerRankData> ReadBoard(SeasonWeekRankRequestType type, const std::string& text) {
    switch (type) {
        case SeasonWeekRankRequestType::SeasonWeek_Integral:
            return ReadShared<ServerAllRankData_SeasonWeek_Integral>(text);
        case SeasonWeekRankRequestType::SeasonWeek_Score:
            return ReadShared<ServerAllRankData_SeasonWeek_Score>(text);
        case SeasonWeekRankRequestType::SeasonHistory_Score:
            return ReadShared<ServerAllRankData_SeasonHistory_Score>(text);
        case SeasonWeekRankRequestType::SeasonHistory_Integral:
            return ReadShared<ServerAllRankData_SeasonHistory_Integral>(text);
    }
    ZelmorDebug::LogError("没有找到合适的对象来接受数据");
    return nullptr;
}

// The first object of a reply array's `key`; none when the array is empty (logged) or the key is absent.
std::optional<std::string> FirstOfArray(const std::string& text, const char* key) {
    try {
        Json j = RankReply::Parse(text);
        if (!j.is_array()) throw RankReply::RankReplyError("reply is not an array");
        if (j.empty()) throw RankReply::RankReplyError("reply array is empty");
        const Json& first = j.front();
        if (!first.is_object()) throw RankReply::RankReplyError("first element is not an object");
        auto it = first.find(key);
        if (it == first.end() || it->is_null()) return std::nullopt;
        if (it->is_string()) return it->get<std::string>();
        if (it->is_number()) return it->dump();
        throw RankReply::RankReplyError(std::string(key) + " is not a text");
    } catch (const std::exception& e) {
        ZelmorDebug::LogError(std::string("ranking: unreadable reply: ") + e.what());
        return std::nullopt;
    }
}

const char* RecordTypeName(ZelmorRankHelper::SendZelmorPvpRecordType type) {
    using T = ZelmorRankHelper::SendZelmorPvpRecordType;
    switch (type) {
        case T::Matching:
            return "Matching";
        case T::EndMatching:
            return "EndMatching";
        case T::CreateRoom:
            return "CreateRoom";
        case T::JoinRoom:
            return "JoinRoom";
        case T::EndRoom:
            return "EndRoom";
    }
    return "Unknown";
}

}  // namespace

// Corrects the settings before building the addresses, and the order matters: a refused host is
// cleared first, then plain HTTP is dropped unless the host is loopback, and only then is the
// scheme chosen. A refused host thus leaves both addresses empty.
void ZelmorRankHelper::Configure(RankServiceConfig config) {
    if (!IsHostText(config.host)) {
        ZelmorDebug::LogError("ranking: the service host \"" + config.host + "\" is not a host name; no service");
        config.host.clear();
    }
    if (config.plainHttp && !config.IsLoopbackHost()) {
        ZelmorDebug::LogError("ranking: plain HTTP is only for a loopback host; using HTTPS");
        config.plainHttp = false;
    }
    const std::string scheme = config.plainHttp ? "http://" : "https://";
    rankUrl = config.host.empty() ? "" : scheme + config.host + kRankPath;
    zelmorRoomURL = config.host.empty() ? "" : scheme + config.host + kRoomPath;
    // Stored last, since the move empties `config`, whose host is still read above.
    ConfigSlot() = std::move(config);
}

const RankServiceConfig& ZelmorRankHelper::Config() { return ConfigSlot(); }

// Sends one JSON text with time and size limits and returns the response, failed or not. A
// transport failure is logged here with its cause, and Exchange then adds the line that names the
// request. A canceled exchange is not logged here.
eng::Task<eng::HttpResponse> ZelmorRankHelper::HttpPost(std::string url, std::string putData) {
    eng::HttpRequest request;
    request.method = eng::HttpMethod::Post;
    request.url = std::move(url);
    request.body = std::move(putData);
    request.headers = {{"Content-Type", "application/json;charset=utf-8"}};
    request.timeout = kTotalTimeout;
    request.connectTimeout = kConnectTimeout;
    // A redirect comes back as a plain 3xx response, which Exchange treats as a failure, so the
    // body is not posted on to another address.
    request.followRedirects = false;
    request.maxReplyBytes = kMaxReplyBytes;
    request.caFile = Config().caFile;
    eng::HttpResponse response = co_await eng::IHttpClient::Current().Send(std::move(request));
    if (!response.ok && response.result != eng::HttpResult::Canceled)
        ZelmorDebug::LogError(std::string(eng::HttpResultName(response.result)) + ": " + response.error);
    co_return response;
}

int64_t ZelmorRankHelper::GetCurrentTimestamp() { return GetTimestampFromDateTime(eng::Clock::UtcNow()); }

int64_t ZelmorRankHelper::GetTimestampFromDateTime(eng::Clock::TimePoint dateTime) {
    return eng::Clock::ToUnixSeconds(dateTime);
}

// Joins user, Unix seconds, a new GUID and a running count with underscores, after an optional
// prefix. With no prefix, user "u1", time 1000 and a first count of 1 the id is
// "u1_1000_<guid>_1". The GUID and the count keep two ids made within the same second apart.
std::string ZelmorRankHelper::GetUniquedRequestId(const std::string& prestr) {
    deviceUniqueIdentifier = eng::Device::UniqueIdentifier();
    // A device without an identifier reports "n/a"; a new GUID replaces it on each call, so such
    // devices do not share one id.
    if (deviceUniqueIdentifier == "n/a") deviceUniqueIdentifier = eng::NewGuid();
    const std::string nonce = eng::NewGuid();
    GlobalDataManager* g = GlobalDataManager::InstanceNotAutoCreate();
    // Before the player data exists, the device identifier stands in for the user id. The lookup
    // does not create the manager.
    const std::string user = g ? g->UserID() : deviceUniqueIdentifier;
    ++requestCount;
    std::string id = prestr.empty() ? "" : prestr + "_";
    id += user + "_" + std::to_string(GetCurrentTimestamp()) + "_" + nonce + "_" + std::to_string(requestCount);
    return id;
}

// Each call reads the clock and makes a new request id, so a token text belongs to one request.
// The tail is appended after formatting and is not read as format text: a score post ends in
// ",s=900" right after the version field.
std::string ZelmorRankHelper::TokenText(const std::string& tail) {
    return eng::Format("key={0},time={1},requestkey={2},vv={3}", Config().passPhrase, GetCurrentTimestamp(),
                       GetUniquedRequestId(""), kTokenVersion) +
           tail;
}

std::string ZelmorRankHelper::FormatSeconds(double seconds) {
    // Infinity and NaN would print as words, so they become "0.000". An ordinary value is rounded
    // to three places: 12.3456 gives "12.346".
    if (!std::isfinite(seconds)) seconds = 0;
    // Enough for any float: the largest has 39 digits before the point, 43 characters with ".000".
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3f", seconds);
    return buffer;
}

// Works on a parsed copy and masks the whole "inputs" member at the top level. Text that does not
// parse is replaced by a fixed note, so that an unreadable body does not reach the log unmasked.
std::string ZelmorRankHelper::Redacted(const std::string& body) {
    std::optional<Json> tree = JsonHelper::ToTree(body);
    if (!tree) return "(body not JSON)";
    Json& j = *tree;
    if (j.is_object() && j.contains("inputs")) j["inputs"] = "***";
    return Dump(j);
}

eng::Task<std::shared_ptr<ServerRankData>> ZelmorRankHelper::GetRankData(RankRequestType requestType) {
    const int id = RankIdOf(requestType);
    if (id < 0) {
        ZelmorDebug::LogError("没有实现该类型的请求");
        co_return nullptr;
    }
    const std::string kind = RankRequestTypeName(requestType);
    Json body;
    // A new Json is null and becomes an object with the first member set; the other request
    // functions rely on this too.
    body["RankID"] = id;
    auto reply = co_await Exchange(Rank(std::move(body), "请求排行榜类型:" + kind + "-->接口返回了错误码:"));
    if (!reply) co_return nullptr;
    ZelmorDebug::Log("请求排行榜类型:" + kind + "结果成功：" + reply->text);
    co_return ReadBoard(requestType, reply->text);
}

eng::Task<std::shared_ptr<ServerRankData>> ZelmorRankHelper::GetSeasonWeekRankData(SeasonWeekRankRequestType type) {
    const int id = RankIdOf(type);
    if (id < 0) {
        ZelmorDebug::LogError("没有实现该类型的请求");
        co_return nullptr;
    }
    const std::string kind = SeasonWeekRankRequestTypeName(type);
    Json body;
    body["RankID"] = id;
    auto reply = co_await Exchange(Rank(std::move(body), "请求排行榜类型:" + kind + "-->接口返回了错误码:"));
    if (!reply) co_return nullptr;
    ZelmorDebug::Log("请求排行榜类型:" + kind + "结果成功：" + reply->text);
    co_return ReadBoard(type, reply->text);
}

// Unlike the board reads, this insists on both members being texts: a name object with one of them
// missing is refused, logged and answered with none.
eng::Task<std::optional<ServerSeasonName>> ZelmorRankHelper::GetSeasonWeekRankData() {
    Json body;
    body["RankID"] = 13;
    auto reply = co_await Exchange(Rank(std::move(body), "请求赛季名称接口返回了错误码:"));
    if (!reply) co_return std::nullopt;
    ZelmorDebug::Log("请求赛季名称结果成功：" + reply->text);
    try {
        Json j = RankReply::Parse(reply->text);
        if (!j.is_object()) throw RankReply::RankReplyError("reply is not an object");
        auto score = j.find("season_score");
        auto integral = j.find("season_integral");
        if (score == j.end() || !score->is_string()) throw RankReply::RankReplyError("no season_score");
        if (integral == j.end() || !integral->is_string()) throw RankReply::RankReplyError("no season_integral");
        co_return ServerSeasonName(score->get<std::string>(), integral->get<std::string>());
    } catch (const std::exception& e) {
        ZelmorDebug::LogError(std::string("ranking: unreadable reply: ") + e.what());
    }
    co_return std::nullopt;
}

// The strings are taken by value here and in the other requests, since the coroutine pauses while
// the caller's own strings may go away.
eng::Task<std::shared_ptr<Server_SeasonNow_UserRank>> ZelmorRankHelper::GetServer_SeasonNow_UserRank(
    std::string userid) {
    Json body;
    body["RankID"] = 14;
    body["UserID"] = userid;
    auto reply = co_await Exchange(Rank(std::move(body), "请求用户所在当前赛季的名次接口返回了错误码:"));
    if (!reply) co_return nullptr;
    ZelmorDebug::Log("请求用户所在当前赛季的名次结果成功：" + reply->text);
    co_return ReadShared<Server_SeasonNow_UserRank>(reply->text);
}

eng::Task<std::shared_ptr<PersonalNeighborRankData>> ZelmorRankHelper::GetUserNeighborRankData(std::string UserID) {
    Json body;
    body["UserID"] = UserID;
    body["RankID"] = 7;
    auto reply = co_await Exchange(Rank(std::move(body), "请求邻居排名接口返回了错误码:"));
    if (!reply) co_return nullptr;
    ZelmorDebug::Log("请求邻居排名接口结果成功：" + reply->text);
    auto record = ReadShared<PersonalNeighborRankData>(reply->text);
    // Needs the rows, so it runs only after a successful read; a null record is returned as it is.
    if (record) record->ProcessTotalNumber();
    co_return record;
}

eng::Task<std::shared_ptr<PersonalAllRankData>> ZelmorRankHelper::GetUserRankData(std::string UserID) {
    Json body;
    body["UserID"] = UserID;
    // The same id that RankIdOf gives PersonalRank, here sent together with the user it is about.
    body["RankID"] = 0;
    auto reply = co_await Exchange(Rank(std::move(body), "请求个人分数接口返回了错误码:"));
    if (!reply) co_return nullptr;
    ZelmorDebug::Log("请求个人分数接口结果成功：" + reply->text);
    co_return ReadShared<PersonalAllRankData>(reply->text);
}

eng::Task<std::optional<ServerPostScoreResult>> ZelmorRankHelper::PostRankDataWithResult(std::string userid,
                                                                                         std::string username,
                                                                                         int score,
                                                                                         std::string country) {
    Json body;
    body["UserID"] = userid;
    body["Username"] = username;
    body["Score"] = score;
    body["Country"] = country;
    auto reply =
        co_await Exchange(Rank(std::move(body), "请求发送分数接口返回了错误码:", true, ",s=" + std::to_string(score)));
    if (!reply) co_return std::nullopt;
    auto parent = ReadShared<Parent_ServerPostScoreResult>(reply->text);
    if (!parent) co_return std::nullopt;
    // A reply can be read without error and still lack "Rank". That counts as a failure, so a
    // caller that gets a result has the record, though its single members may be none.
    if (!parent->Rank) {
        ZelmorDebug::LogError("ranking: unreadable reply: no Rank");
        co_return std::nullopt;
    }
    co_return std::move(parent->Rank);
}

eng::Task<bool> ZelmorRankHelper::PostPvpResultData(std::string userid, std::string username, bool isWin,
                                                    std::string country) {
    Json body;
    body["UserID"] = userid;
    body["Username"] = username;
    body["Country"] = country;
    body["PostID"] = 2;
    auto reply =
        co_await Exchange(Rank(std::move(body), "请求发送天梯分数返回了错误码:", true, isWin ? ",i=1" : ",i=0"));
    if (!reply) co_return false;
    ZelmorDebug::Log(eng::Format("天梯分数发送成功,isWin:{0}", isWin ? "True" : "False"));
    co_return true;
}

eng::Task<bool> ZelmorRankHelper::PostPvpPMBigTimeData(std::string userid, std::string username, float mergeBigPMTime,
                                                       std::string country) {
    // Formatted once and used for both token and log. As with the win flag, the time is sent only
    // in the token: 12.3456 seconds become ",t=12.346".
    const std::string seconds = FormatSeconds(mergeBigPMTime);
    Json body;
    body["UserID"] = userid;
    body["Username"] = username;
    body["PostID"] = 3;
    body["Country"] = country;
    auto reply = co_await Exchange(Rank(std::move(body), "top-piece time post failed, code:", true, ",t=" + seconds));
    if (!reply) co_return false;
    ZelmorDebug::Log("top-piece time post succeeded: " + seconds);
    co_return true;
}

eng::Task<bool> ZelmorRankHelper::PostPlayerInfoChange(std::string userid, std::map<std::string, std::string> photoid,
                                                       std::string username, std::string country) {
    // Made an object explicitly, so that an empty map is sent as "{}" and not as "null".
    Json photo = Json::object();
    for (const auto& [kind, id] : photoid) photo[kind] = id;
    Json body;
    body["UserID"] = userid;
    body["PostID"] = 5;
    // Sent as JSON inside a text, not as a nested object: a map of "a" to "3" goes out as the
    // string {"a":"3"} with its quotes escaped.
    body["PhotoID"] = Dump(photo);
    body["Username"] = username;
    body["Country"] = country;
    // Taken before the body is moved away and before Exchange adds the token, so the success line
    // can log it without masking.
    const std::string sent = Dump(body);
    // Signed like every other write, so that nobody but the game can rename or re-avatar a player.
    auto reply = co_await Exchange(Rank(std::move(body), "玩家信息修改请求发送失败:", true));
    if (!reply) co_return false;
    ZelmorDebug::Log("玩家信息修改请求发送成功" + sent);
    co_return true;
}

// Trades a room number for its GUID; RequestRoomID does the reverse. The two differ in the
// PvpState number, in the member sent and in the member read from the first array element.
eng::Task<std::optional<std::string>> ZelmorRankHelper::RequestRoomGUID(std::string userid, std::string username,
                                                                        std::string roomID) {
    Json body;
    body["UserID"] = userid;
    body["Username"] = username;
    body["PvpState"] = 3;
    body["RoomID"] = roomID;
    auto reply = co_await Exchange(Room("开始请求房间号GUID", std::move(body), "请求房间号GUID返回了错误码:"));
    if (!reply) co_return std::nullopt;
    ZelmorDebug::Log("请求房间号返回值GUID:" + reply->text);
    co_return FirstOfArray(reply->text, "GUID");
}

eng::Task<std::optional<std::string>> ZelmorRankHelper::RequestRoomID(std::string userid, std::string username,
                                                                      std::string roomGUID) {
    Json body;
    body["UserID"] = userid;
    body["Username"] = username;
    body["PvpState"] = 0;
    body["GUID"] = roomGUID;
    auto reply = co_await Exchange(Room("开始请求房间号", std::move(body), "请求房间号返回了错误码:"));
    if (!reply) co_return std::nullopt;
    ZelmorDebug::Log("请求房间号返回值:" + reply->text);
    co_return FirstOfArray(reply->text, "RoomID");
}

eng::Task<bool> ZelmorRankHelper::KillRoomID(std::string userid, std::string roomid) {
    Json body;
    body["UserID"] = userid;
    body["RoomID"] = roomid;
    auto reply = co_await Exchange(Room("当前请求地址", std::move(body), "删除房间号返回了错误码:"));
    // A 2xx status is enough; the reply's text is not looked at.
    co_return reply.has_value();
}

eng::Task<bool> ZelmorRankHelper::SendZelmorPvpRecordRoomType(std::string roomid, std::string userid,
                                                              std::string username, SendZelmorPvpRecordType type,
                                                              SendZelmorMatchType /*matchType*/) {
    // The enumerator's number goes to the service as RoomState, so renumbering the enum changes
    // the protocol. RecordTypeName only serves the log lines.
    const int state = static_cast<int>(type);
    const char* name = RecordTypeName(type);
    Json body;
    // The room is named by GUID here, whereas KillRoomID sends its argument as RoomID.
    body["GUID"] = roomid;
    body["UserID"] = userid;
    body["Username"] = username;
    body["RoomState"] = state;
    auto reply = co_await Exchange(Room(eng::Format("开始发送Pvp Room状态:{0};", name), std::move(body),
                                        eng::Format("发送Pvp状态{0}返回了错误码:", name)));
    if (!reply) co_return false;
    ZelmorDebug::Log(eng::Format("发送Pvp状态成功:{0}", name));
    co_return true;
}

eng::Task<bool> ZelmorRankHelper::SendZelmorPvpRecordMatchState(std::string userid, std::string username,
                                                                SendZelmorPvpRecordType type,
                                                                SendZelmorMatchType matchType) {
    const int state = static_cast<int>(type);
    const char* name = RecordTypeName(type);
    Json body;
    body["UserID"] = userid;
    body["Username"] = username;
    body["RoomState"] = state;
    // The match type is sent only when matching starts; for the other events the member is absent
    // rather than zero.
    if (type == SendZelmorPvpRecordType::Matching) body["MatchType"] = static_cast<int>(matchType);
    auto reply = co_await Exchange(Room(eng::Format("开始发送Pvp状态:{0};", name), std::move(body),
                                        eng::Format("发送Pvp状态{0}返回了错误码:", name)));
    if (!reply) co_return false;
    ZelmorDebug::Log(eng::Format("发送Pvp状态成功:{0}", name));
    co_return true;
}
