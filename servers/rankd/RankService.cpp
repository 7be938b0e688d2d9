/*
 * Turns ranking requests into replies from a RankStore, or into jobs that write to one. Prepare
 * routes by method and path to Endpoint or Control. Endpoint parses the body, opens the token
 * unless the request is a leaderboard read, logs it and applies a matching injection. It then
 * answers through Read on a borrowed store, or lets Write check the members and build a Job. That
 * job runs later on the writer's store, where it takes the request key before it stores anything.
 * Tokens and request keys go by RealNow, while days, months and seasons go by CalendarNow, which
 * the control path can shift.
 */
#include "RankService.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "PlainJson.h"
#include "RankInput.h"
#include "RankSeed.h"
#include "SeasonCalendar.h"

namespace {

using Json = nlohmann::ordered_json;
constexpr int kBoardRows = 100;
constexpr int kMaxInjectedDelayMs = 30000;
constexpr const char* kRankPath = "/so-greyfen-user-upgrade";
constexpr const char* kRoomPath = "/so-greyfen-pvp";
constexpr const char* kControlPrefix = "/_control/";
constexpr const char* kCountryPath = "/json/";

// The replace handler turns bytes that are not valid UTF-8 into the replacement character. With
// the default handler dump would throw on a malformed name, in a reply as well as in a log entry.
std::string Dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }
constexpr const char* kOk = R"({"ok":"1"})";

RankReply Reply(int status, const Json& body) { return RankReply{status, Dump(body)}; }
RankReply Refuse(int status, const std::string& why) { return Reply(status, Json{{"error", why}}); }
// A reply that needs no writer: the job stays empty. A delay for such a reply travels in the
// RankReply's own delayMs, because the one in Prepared belongs to a job's reply.
RankService::Prepared Now(RankReply reply) { return RankService::Prepared{std::move(reply), {}, 0}; }

// A member as text: texts as they are, whole numbers in decimal; empty when absent.
std::string Str(const Json& body, const char* key) {
    // A UserID sent as 42 and one sent as "42" both give the text 42, so they name the same
    // player. Fractions, booleans, null and nested values give the same empty text as an absent
    // member.
    auto it = body.find(key);
    if (it == body.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return it->dump();
    return {};
}

// A small whole-number member (RankID, PostID, states); none when absent or anything else.
std::optional<int64_t> Int(const Json& body, const char* key) {
    auto it = body.find(key);
    if (it == body.end() || !it->is_number_integer()) return std::nullopt;
    // The parser keeps non-negative numbers as unsigned, so this bound also stops values that
    // would not fit int64_t. Negative numbers pass through as they are and are left to the
    // caller's own range check.
    if (it->is_number_unsigned() && it->get<uint64_t>() > 1'000'000) return std::nullopt;
    return it->get<int64_t>();
}

// Photos are stored as text but sent as a nested object. Parsing runs without exceptions, so text
// that is not JSON, or is JSON but no object, becomes {} instead of failing the whole board.
Json Photo(const std::string& text) {
    Json j = Json::parse(text, nullptr, false);
    return j.is_object() ? j : Json::object();
}

bool IsDigits(const std::string& s) {
    // Empty text is refused on purpose: IsRequestKey relies on it to reject a key with nothing
    // between two underscores or after the last one.
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

bool IsGuid(const std::string& s) {
    // The length check comes first so that the dash positions below fit the 8-4-4-4-12 grouping.
    // The cast to unsigned char matters because isxdigit is undefined for negative char values.
    if (s.size() != 36) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? s[i] != '-' : !std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    }
    return true;
}

// user_time_guid_count (the user part may itself hold '_').
bool IsRequestKey(const std::string& key) {
    // The key is taken apart from the right, since only the user part may hold '_'. With
    // a_b_1700000000_GUID_7, c finds the count 7, g the GUID, t the digits 1700000000, and a_b is
    // left as the user. The tests for 0 refuse an empty part on the left and also keep c - 1 and g
    // - 1 from wrapping round, which would restart the search at the end of the key.
    auto c = key.rfind('_');
    if (c == std::string::npos || c == 0 || !IsDigits(key.substr(c + 1))) return false;
    auto g = key.rfind('_', c - 1);
    if (g == std::string::npos || g == 0 || !IsGuid(key.substr(g + 1, c - g - 1))) return false;
    auto t = key.rfind('_', g - 1);
    if (t == std::string::npos || t == 0 || !IsDigits(key.substr(t + 1, g - t - 1))) return false;
    return true;
}

Json RowJson(const RankStore::Row& row, const char* valueKey) {
    return Json{{"UserID", row.user},
                {"Username", row.name},
                {"Country", row.country},
                {"PhotoID", Photo(row.photo)},
                {valueKey, row.value}};
}

// Rows come best first from Top, at most kBoardRows of them, and a period without rows gives an
// empty array. The caller picks valueKey because each list names its value differently.
Json Board(RankStore& store, RankStore::Kind kind, const std::string& period, const char* valueKey) {
    Json rows = Json::array();
    for (const auto& row : store.Top(kind, period, kBoardRows).top) rows.push_back(RowJson(row, valueKey));
    return rows;
}

// Above, the player, below; an empty place has the rank "0".
Json Neighbours(const RankStore::Place& place, const char* valueKey, const char* rankKey, const char* countKey) {
    Json rows = Json::array();
    // Three rows go out in this order whatever is found, so a reader can rely on positions. For a
    // player who is not on the board all three are placeholders, yet countKey still holds the real
    // number of players, because Around fills that in before it looks for the player.
    for (const auto* row : {&place.above, &place.self, &place.below}) {
        Json r;
        r["Username"] = *row ? (*row)->name : "";
        r["Country"] = *row ? (*row)->country : "";
        r["PhotoID"] = *row ? Photo((*row)->photo) : Json::object();
        r[valueKey] = *row ? (*row)->value : "0";
        r[rankKey] = *row ? std::to_string((*row)->place) : "0";
        r[countKey] = std::to_string(place.players);
        rows.push_back(std::move(r));
    }
    return rows;
}

std::string PlaceText(const RankStore::Place& p, int64_t cap = 0) {
    if (!p.self) return "0";
    // A cap of 0 means no limit. With a cap of 500, place 500 is sent as "500" and place 501 as
    // "0", the same text as for a player without a row.
    if (cap > 0 && p.self->place > cap) return "0";
    return std::to_string(p.self->place);
}

}  // namespace

// The token check is kept by reference, so it has to outlive the service. The activity time is set
// here as well, so that idle time counts from the start until a first request arrives.
RankService::RankService(const TokenCheck& tokens, ReadStoreLease reads, Options options)
    : tokens_(tokens), reads_(std::move(reads)), options_(options), lastActivity_(0) {
    lastActivity_ = std::chrono::steady_clock::now().time_since_epoch().count();
}

RankService::~RankService() = default;

std::chrono::steady_clock::time_point RankService::LastActivity() const {
    return std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(lastActivity_.load()));
}

int64_t RankService::RealNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int64_t RankService::CalendarNow() const { return RealNow() + clockOffset_.load(); }

void RankService::Log(const std::string& path, const Json& body, const Token* token, int status) {
    // Only tests read the log, through the control path.
    if (!options_.control) return;
    // The entry is built in full before the lock is taken, so serialising a large body does not
    // hold up other threads. A null token marks a read or a refused request.
    Json entry;
    entry["path"] = path;
    Json shown = body;
    // The encrypted token text is masked here; its opened fields go into the entry's own token
    // member below.
    if (shown.is_object() && shown.contains("inputs")) shown["inputs"] = Json{{"image2", "***"}};
    entry["body"] = Dump(shown);
    if (token) {
        std::string tail;
        // A tailName of zero means that the token has no tail, logged as empty text. A score token
        // with the tail value 1500 is logged as s=1500.
        if (token->tailName) tail = std::string(1, token->tailName) + "=" + token->tailValue;
        entry["token"] =
            Json{{"time", token->time}, {"requestkey", token->requestKey}, {"vv", token->version}, {"tail", tail}};
    } else {
        entry["token"] = nullptr;
    }
    entry["status"] = status;
    std::lock_guard lock(mutex_);
    log_.push_back(std::move(entry));
    while (log_.size() > options_.logLimit) log_.pop_front();
}

std::optional<RankService::Injection> RankService::TakeInjection(const std::string& endpoint, const Json& body) {
    std::lock_guard lock(mutex_);
    // The first match in insertion order wins. An injection with a key needs that member in the
    // body with an equal JSON value, so the number 3 does not match the text "3".
    auto it = std::find_if(injections_.begin(), injections_.end(), [&](const Injection& i) {
        if (i.endpoint != "*" && i.endpoint != endpoint) return false;
        if (i.key.empty()) return true;
        auto m = body.find(i.key);
        return m != body.end() && *m == i.value;
    });
    if (it == injections_.end()) return std::nullopt;
    // The copy is made before the count goes down, because erase destroys the element. With times
    // 2 the first hit leaves 1 and the second removes it; a negative count is never lowered and so
    // keeps matching.
    Injection hit = *it;
    if (it->times > 0 && --it->times == 0) injections_.erase(it);
    return hit;
}

RankService::Prepared RankService::Prepare(const RankRequest& request) {
    // Every request counts as activity, including control requests and those refused below.
    lastActivity_ = std::chrono::steady_clock::now().time_since_epoch().count();
    if (request.method == "GET") {
        if (request.path == kCountryPath) return Now(Reply(200, Json{{"country_code", options_.countryCode}}));
        return Now(Refuse(405, "only POST is served"));
    }
    if (request.path == kRankPath) return Endpoint("U", request);
    if (request.path == kRoomPath) return Endpoint("P", request);
    // With the control path switched off these requests fall through to the same 404 as an unknown
    // path.
    if (options_.control && request.path.starts_with(kControlPrefix)) return Control(request);
    return Now(Refuse(404, "no such path"));
}

RankService::Prepared RankService::Endpoint(const std::string& endpoint, const RankRequest& request) {
    Json body = ParseBody(request.body);
    if (body.is_discarded() || !body.is_object()) {
        // A body that did not parse is logged as a plain text value, cut to 200 bytes.
        Log(request.path, Json(request.body.substr(0, 200)), nullptr, 400);
        return Now(Refuse(400, "body is not a JSON object"));
    }
    // Only a leaderboard request with a RankID skips the token. Duel requests always need one,
    // even the room lookup that changes nothing, and a RankID makes the request a read even if a
    // PostID stands beside it.
    const bool isRead = endpoint == "U" && body.contains("RankID");

    // Every write is signed; the token is opened here, before any store is touched.
    std::optional<Token> token;
    if (!isRead) {
        std::string why;
        const Json* image = nullptr;
        if (const auto inputs = body.find("inputs"); inputs != body.end() && inputs->is_object())
            if (const auto it = inputs->find("image2"); it != inputs->end() && it->is_string()) image = &*it;
        if (!image)
            why = "no token";
        else
            token = tokens_.Open(image->get_ref<const std::string&>(), &why);
        if (token) {
            // The checks run on an opened token and the first failure sets the reason; the token
            // is then dropped, so every refusal leaves through the one 403 below. The window works
            // both ways and includes its edge: with 300 seconds, a token 300 seconds old or ahead
            // passes and one at 301 does not.
            if (token->version != "1.0.0")
                why = "unknown token version";
            else if (std::llabs(RealNow() - token->time) > options_.timeWindowSeconds)
                why = "token time outside the window";
            else if (!IsRequestKey(token->requestKey))
                why = "request key out of shape";
            if (!why.empty()) token.reset();
        }
        if (!token) {
            Log(request.path, body, nullptr, 403);
            return Now(Refuse(403, why));
        }
    }
    // Status 200 here says that the request got past the token stage. It is logged before
    // injections and member checks, so the reply sent may still carry another status.
    Log(request.path, body, token ? &*token : nullptr, 200);

    int delayMs = 0;
    // Only "delay" lets the request go on to its normal handling. The status, body, oversize and
    // close actions answer here, before a store is touched, so a write's request key stays unused
    // and the same token can be sent again.
    if (auto hit = TakeInjection(endpoint, body)) {
        if (hit->action == "delay") {
            delayMs = std::clamp(hit->delayMs, 0, kMaxInjectedDelayMs);
        } else if (hit->action == "status") {
            return Now(RankReply{hit->status, hit->body.empty() ? std::string(R"({"error":"injected"})") : hit->body});
        } else if (hit->action == "body") {
            return Now(RankReply{200, hit->body});
        } else if (hit->action == "oversize") {
            // Here the status field gives the size in MiB, since shifting by 20 multiplies by
            // 1048576. A value of 2 sends 2097152 spaces, and the default 500 is clamped to 64
            // MiB.
            return Now(RankReply{200, std::string(static_cast<size_t>(std::clamp(hit->status, 1, 64)) << 20, ' ')});
        } else if (hit->action == "close") {
            RankReply r{200, {}};
            r.dropAfterHeaders = true;
            return Now(std::move(r));
        }
    }

    int status = 200;
    std::string error;
    if (isRead) {
        Json reply;
        // The lambda fills reply, status and error by reference, so the lease has to run it before
        // it returns. The reply is serialised afterwards, once the store has been given back.
        reads_([&](RankStore& store) { reply = Read(store, body, status, error); });
        RankReply r = status == 200 ? Reply(200, reply) : Refuse(status, error);
        r.delayMs = delayMs;
        return Now(std::move(r));
    }
    // The token is present here, because a write without one was refused above. Nothing is stored
    // yet: an empty job means that a check failed and that status and error are set.
    Job job = Write(endpoint, body, *token, status, error);
    if (!job) {
        RankReply r = Refuse(status, error);
        r.delayMs = delayMs;
        return Now(std::move(r));
    }
    return Prepared{std::nullopt, std::move(job), delayMs};
}

Json RankService::Read(RankStore& store, const Json& body, int& status, std::string& error) {
    using K = RankStore::Kind;
    // The time is read once, so the day, month and season keys of one reply agree even when a
    // boundary passes meanwhile. Days and months turn at 15:00 UTC: at 14:59 on 1 May the keys are
    // still those of 30 April and of April.
    const int64_t now = CalendarNow();
    const std::string day = RankStore::DayKey(now), month = RankStore::MonthKey(now);
    const std::string user = Str(body, "UserID");
    // The null value returned is only a filler; Endpoint looks at status and sends the error text
    // instead.
    auto bad = [&](const std::string& why) {
        status = 400;
        error = why;
        return Json();
    };
    auto id = Int(body, "RankID");
    if (!id) return bad("RankID is not a whole number");
    switch (*id) {
        case 0: {
            auto d = store.Around(K::Score, day, user), m = store.Around(K::Score, month, user),
                 h = store.Around(K::Score, "all", user);
            // Name and country come from the player's own row, not from a board, so a player
            // without any score still gets them. The cap of 500 hides only the place: someone at
            // place 501 has rank "0" next to the real score.
            auto p = store.PlayerRow(user);
            Json r;
            r["UserID"] = user;
            r["Username"] = p ? p->name : "";
            r["Country"] = p ? p->country : "";
            r["RankHistory"] = PlaceText(h, 500);
            r["RankDay"] = PlaceText(d, 500);
            r["RankMonth"] = PlaceText(m, 500);
            r["History_Score"] = h.self ? h.self->value : "0";
            r["Month_Score"] = m.self ? m.self->value : "0";
            r["Day_Score"] = d.self ? d.self->value : "0";
            r["Score"] = h.self ? h.self->value : "0";
            return Json{{"Rank", r}};
        }
        // Each of the three period lists pairs scores, highest first, with speeds, lowest first.
        // Speeds are texts with three decimals, scores are whole numbers.
        case 3:
            return Json{{"Rank", Board(store, K::Score, day, "Day_Score")},
                        {"RankTime", Board(store, K::Speed, day, "Day_Speed")}};
        case 4:
            return Json{{"Rank", Board(store, K::Score, month, "Month_Score")},
                        {"RankTime", Board(store, K::Speed, month, "Mon_Speed")}};
        case 5:
            return Json{{"Rank", Board(store, K::Score, "all", "History_Score")},
                        {"RankTime", Board(store, K::Speed, "all", "His_Speed")}};
        // The inner keys cannot be derived from the outer ones: RankMonth holds RankMon_User, and
        // RankSpeedMonth holds RankSpeedMon. That is why each is spelled out.
        case 7:
            return Json{
                {"RankDay", Neighbours(store.Around(K::Score, day, user), "Day_Score", "RankDay", "RankDay_User")},
                {"RankMonth",
                 Neighbours(store.Around(K::Score, month, user), "Month_Score", "RankMonth", "RankMon_User")},
                {"RankHis",
                 Neighbours(store.Around(K::Score, "all", user), "History_Score", "RankHis", "RankHis_User")},
                {"RankSpeedDay",
                 Neighbours(store.Around(K::Speed, day, user), "Day_Speed", "RankSpeedDay", "RankSpeedDay_User")},
                {"RankSpeedMonth",
                 Neighbours(store.Around(K::Speed, month, user), "Mon_Speed", "RankSpeedMon", "RankSpeedMon_User")},
                {"RankSpeedHis",
                 Neighbours(store.Around(K::Speed, "all", user), "His_Speed", "RankSpeedHis", "RankSpeedHis_User")}};
        case 8:
            return Json{{"Rank", Board(store, K::Points, "all", "Integral")}};
        case 9:
            return Json{{"Rank", Board(store, K::SeasonPoints, store.CurrentSeason(false, now), "Integral")}};
        case 10:
            return Json{{"Rank", Board(store, K::SeasonScore, store.CurrentSeason(true, now), "Week_Score")}};
        case 11:
        case 12: {
            // One member is written per past season, named by its key. The ordered JSON type keeps
            // the order of PastSeasons, which is newest first for calendar seasons and the stored
            // order for fixed ones; a sorting type would lose it.
            const bool score = *id == 11;
            Json out = Json::object();
            for (const auto& key : store.PastSeasons(score, now))
                out[key] =
                    Board(store, score ? K::SeasonScore : K::SeasonPoints, key, score ? "Week_Score" : "Integral");
            return out;
        }
        case 13:
            return Json{{"season_score", store.CurrentSeason(true, now)},
                        {"season_integral", store.CurrentSeason(false, now)}};
        // Unlike RankID 0, the places are sent without a cap, and "0" means only that the player
        // has no row this season.
        case 14: {
            auto s = store.Around(K::SeasonScore, store.CurrentSeason(true, now), user);
            auto i = store.Around(K::SeasonPoints, store.CurrentSeason(false, now), user);
            auto p = store.PlayerRow(user);
            return Json{{"Week_Score", s.self ? s.self->value : "0"},
                        {"RankWeek_Score", PlaceText(s)},
                        {"Week_Integral", i.self ? i.self->value : "0"},
                        {"RankWeek_Integral", PlaceText(i)},
                        {"Username", p ? p->name : ""},
                        {"Country", p ? p->country : ""}};
        }
        default:
            return bad("unknown RankID");
    }
}

RankService::Job RankService::Write(const std::string& endpoint, const Json& body, const Token& token, int& status,
                                    std::string& error) {
    // Both helpers return an empty Job, which Endpoint tests for. Values out of range give 400,
    // while a token that does not fit the body gives 403.
    auto bad = [&](const std::string& why) -> Job {
        status = 400;
        error = why;
        return {};
    };
    // A token whose tail does not vouch for the body is no token for it.
    auto unsigned_ = [&](const std::string& why) -> Job {
        status = 403;
        error = why;
        return {};
    };
    std::string why;
    const std::string user = Str(body, "UserID"), name = Str(body, "Username"), country = Str(body, "Country");
    // These three members are checked for every write, room requests included, before the kind of
    // request is looked at.
    if (!RankInput::UserId(user, &why) || !RankInput::Name(name, &why) || !RankInput::Text("Country", country, &why))
        return bad(why);
    const char tail = token.tailName;
    const std::string tailValue = token.tailValue;

    // What the request stores and answers, run in the writer's batch.
    // What the request stores, run in the writer's batch; the reply's body.
    std::function<std::string(RankStore&, int64_t)> apply;
    if (endpoint == "P") {
        if (tail) return unsigned_("unexpected token tail");
        for (const char* member : {"GUID", "RoomID"})
            if (!RankInput::Text(member, Str(body, member), &why)) return bad(why);
        // The order of these branches decides what a RoomID means: beside PvpState it is the
        // number to look up, beside RoomState it is ignored, and only on its own does it release
        // the room.
        if (body.contains("PvpState")) {
            auto state = Int(body, "PvpState");
            const std::string guid = Str(body, "GUID"), number = Str(body, "RoomID");
            // An absent or non-integer state is an empty optional, which equals neither 0 nor 3,
            // so it ends in the 400 below.
            if (state == 0) {
                if (guid.empty()) return bad("no GUID");
                apply = [guid, user](RankStore& s, int64_t) {
                    // Asking again with the same GUID returns the number it already holds.
                    // Otherwise the lowest free number from 100000 up is taken.
                    return Dump(Json::array({Json{{"RoomID", s.RoomNumberFor(guid, user)}}}));
                };
            } else if (state == 3) {
                apply = [number](RankStore& s, int64_t) {
                    // An unknown room number is no error: the reply is an empty array with status
                    // 200.
                    auto g = s.RoomGuidOf(number);
                    return Dump(g ? Json::array({Json{{"GUID", *g}}}) : Json::array());
                };
            } else {
                return bad("unknown PvpState");
            }
        } else if (body.contains("RoomState")) {
            auto state = Int(body, "RoomState");
            if (!state || *state < 1 || *state > 5) return bad("unknown RoomState");
            // A missing MatchType stays empty and is stored as NULL, which keeps it apart from the
            // valid value 0.
            std::optional<int> match;
            if (body.contains("MatchType")) {
                auto m = Int(body, "MatchType");
                if (!m || *m < 0 || *m > 3) return bad("unknown MatchType");
                match = static_cast<int>(*m);
            }
            // Everything is captured by value, as in the other jobs, because the body and token
            // are gone by the time the writer runs this.
            apply = [user, guid = Str(body, "GUID"), state = static_cast<int>(*state), match](RankStore& s, int64_t) {
                s.AddRecord(user, guid, state, match);
                return std::string(kOk);
            };
        } else if (body.contains("RoomID")) {
            apply = [number = Str(body, "RoomID")](RankStore& s, int64_t) {
                s.ReleaseRoom(number);
                return std::string(kOk);
            };
        } else {
            return bad("unknown request");
        }
    } else if (body.contains("PostID")) {
        auto post = Int(body, "PostID");
        if (!post) return bad("PostID is not a whole number");
        if (*post == 2) {
            // The outcome is taken from the token's tail alone, and nothing in the body can change
            // it. A tail value of 1 is a win worth 10 points and 0 a loss costing 5, with totals
            // held at 0 or above.
            if (tail != 'i' || (tailValue != "0" && tailValue != "1"))
                return unsigned_("duel outcome without its token tail");
            const bool won = tailValue == "1";
            apply = [user, name, country, won](RankStore& s, int64_t now) {
                s.TouchPlayer(user, name, country);
                s.PostDuel(user, won, now);
                return std::string(kOk);
            };
        } else if (*post == 3) {
            if (tail != 't') return unsigned_("top-piece time without its token tail");
            // This check has to come before std::stod, which throws on text that does not start
            // with a number.
            if (!RankInput::Seconds(tailValue, &why)) return bad(why);
            const double seconds = std::stod(tailValue);
            apply = [user, name, country, seconds](RankStore& s, int64_t now) {
                s.TouchPlayer(user, name, country);
                s.PostSpeed(user, seconds, now);
                return std::string(kOk);
            };
        } else if (*post == 5) {
            // A profile update carries no tail. It overwrites name, country and photo together,
            // whereas TouchPlayer in the other posts leaves the photo alone.
            if (tail) return unsigned_("unexpected token tail");
            const std::string photo = Str(body, "PhotoID");
            if (!RankInput::Photo(photo, &why)) return bad(why);
            apply = [user, name, country, photo](RankStore& s, int64_t) {
                s.SetPlayerInfo(user, name, country, photo);
                return std::string(kOk);
            };
        } else {
            return bad("unknown PostID");
        }
    } else {
        auto score = RankInput::Score(body, &why);
        if (!score) return bad(why);
        // The comparison is on text, so the tail must be the plain decimal form: a score of 1500
        // matches "1500" but not "01500".
        if (tail != 's' || tailValue != std::to_string(*score)) return unsigned_("score does not match its token");
        // The reply as far as the places, made here rather than in the writer, which every post waits for.
        std::string head = R"({"Rank":{"Username":)" + Dump(Json(name)) + R"(,"Score":")" + std::to_string(*score) +
                           R"(","RankDay":")";
        apply = [user, name, country, score = *score, head = std::move(head)](RankStore& s, int64_t now) {
            s.TouchPlayer(user, name, country);
            // The places belong to the player's best score in each period, not always to the one
            // posted. After a best of 1500 today, a post of 900 is answered with Score "900" and
            // the day place of 1500.
            const RankStore::ScorePlaces places = s.PostScore(user, score, now);
            return head + std::to_string(places.day) + R"(","RankMonth":")" + std::to_string(places.month) +
                   R"(","RankHis":")" + std::to_string(places.all) + R"(","Rankfen":"0","RankDay_User":")" +
                   std::to_string(places.dayPlayers) + R"("}})";
        };
    }

    const std::string key = token.requestKey;
    // A key must be remembered for longer than its token is accepted. With a window of 300 a token
    // stamped T is refused from T + 301, while its key can be deleted only after T + 600, which
    // leaves room for a job waiting in the queue.
    const int64_t tokenTime = token.time, keep = 2 * options_.timeWindowSeconds;
    // The key and the writes go together: a request that fails is taken back whole, its key with it.
    return [this, key, tokenTime, keep, apply = std::move(apply)](RankStore& s) -> RankReply {
        // Two copies of one request can both pass Prepare; this insert on the writer's store
        // decides, and the second gets 403. Both clocks are read when the job runs, the real one
        // for the key and the calendar for the boards.
        if (!s.TakeRequestKey(key, tokenTime, RealNow(), keep)) return Refuse(403, "request key used before");
        return RankReply{200, apply(s, CalendarNow())};
    };
}

RankService::Prepared RankService::Control(const RankRequest& request) {
    // The address is compared as text, so other spellings of loopback, such as an IPv4-mapped one,
    // are refused too.
    if (request.remoteAddress != "127.0.0.1" && request.remoteAddress != "::1")
        return Now(Refuse(403, "control from loopback only"));
    const std::string what = request.path.substr(std::string(kControlPrefix).size());
    // An empty body counts as {}, so commands that take no arguments can be sent without one.
    Json body = request.body.empty() ? Json::object() : Json::parse(request.body, nullptr, false);
    if (body.is_discarded()) return Now(Refuse(400, "body is not JSON"));
    const Json ok{{"ok", "1"}};
    auto job = [](std::function<void(RankStore&)> run) {
        return Prepared{std::nullopt,
                        [run = std::move(run)](RankStore& s) {
                            // A transaction of its own is rolled back unless Commit is reached, so
                            // run has to finish first. If it joined one already open, the outer
                            // transaction decides.
                            RankStore::Transaction tx(s);
                            run(s);
                            tx.Commit();
                            return Reply(200, Json{{"ok", "1"}});
                        },
                        0};
    };
    if (what == "inject") {
        // The lock is held for the whole list, so no request sees only part of it. New injections
        // go behind those already there, and an entry with no members makes the next request on
        // either endpoint fail once with 500.
        std::lock_guard lock(mutex_);
        for (const Json& j : body.is_array() ? body : Json::array({body})) {
            Injection i;
            i.endpoint = j.value("endpoint", "*");
            i.key = j.value("key", "");
            i.value = j.contains("value") ? j["value"] : Json();
            i.action = j.value("action", "status");
            i.status = j.value("status", 500);
            i.body = j.value("body", "");
            i.delayMs = j.value("delayMs", 0);
            i.times = j.value("times", 1);
            injections_.push_back(std::move(i));
        }
        return Now(Reply(200, ok));
    }
    if (what == "clear") {
        std::lock_guard lock(mutex_);
        injections_.clear();
        log_.clear();
        return Now(Reply(200, ok));
    }
    if (what == "log") {
        std::lock_guard lock(mutex_);
        Json requests = Json::array();
        for (const Json& e : log_) requests.push_back(e);
        return Now(Reply(200, Json{{"requests", requests}}));
    }
    // Only the offset to the real clock is stored, so the calendar keeps running after it is set.
    // Advances add up: 86400 sent twice moves it two days. An empty body changes nothing and just
    // reports the time.
    if (what == "clock") {
        // {"now": T} or {"advance_seconds": S}: where the calendar stands; tokens keep the real clock.
        if (body.contains("now") && body["now"].is_number_integer())
            clockOffset_ = body["now"].get<int64_t>() - RealNow();
        else if (body.contains("advance_seconds") && body["advance_seconds"].is_number_integer())
            clockOffset_ += body["advance_seconds"].get<int64_t>();
        else if (!body.empty())
            return Now(Refuse(400, "clock takes \"now\" or \"advance_seconds\" (whole seconds)"));
        const int64_t now = CalendarNow();
        return Now(Reply(200, Json{{"now", now},
                                   {"season", SeasonCalendar::Number(now)},
                                   {"next_season_start", SeasonCalendar::Start(SeasonCalendar::Number(now) + 1)}}));
    }
    if (what == "seasons") {
        // This removes the fixed season keys, after which the seasons follow the calendar clock
        // again.
        if (body.value("calendar", false)) return job([](RankStore& s) { s.ClearSeasons(); });
        // Entries that are not texts are skipped. A list left out is empty, and since SetSeasons
        // replaces all past seasons, leaving it out clears them.
        auto list = [&](const char* key) {
            std::vector<std::string> out;
            if (body.contains(key))
                for (const Json& k : body[key])
                    if (k.is_string()) out.push_back(k.get<std::string>());
            return out;
        };
        return job([score = body.value("season_score", "season_1_score"),
                    integral = body.value("season_integral", "season_1_integral"), pastScore = list("past_score"),
                    pastIntegral = list("past_integral")](RankStore& s) {
            s.SetSeasons(score, integral, pastScore, pastIntegral);
        });
    }
    if (what == "seed") {
        nlohmann::json seed = nlohmann::json::parse(request.body, nullptr, false);
        return Prepared{std::nullopt,
                        [this, seed](RankStore& s) {
                            std::string error;
                            // The calendar is read when the job runs, so a clock command sent
                            // before it is taken into account.
                            if (!SeedRankStore(s, seed, CalendarNow(), &error)) return Refuse(400, error);
                            return Reply(200, Json{{"ok", "1"}});
                        },
                        0};
    }
    // Injections and the log are cleared at once, the store only when the writer runs the job. The
    // inner block releases the lock before that job is built. The clock offset stays as it was.
    if (what == "reset") {
        {
            std::lock_guard lock(mutex_);
            injections_.clear();
            log_.clear();
        }
        return job([](RankStore& s) { s.Reset(); });
    }
    if (what == "shutdown") {
        // The flag is set before the callback, so code woken by onShutdown already finds
        // ShutdownRequested true.
        shutdown_ = true;
        if (onShutdown) onShutdown();
        return Now(Reply(200, ok));
    }
    return Now(Refuse(404, "unknown control"));
}
