#include "RankService.h"

#include <httplib.h>

#include <cmath>
#include <cstdio>
#include <thread>

#include "RankSeed.h"

namespace {

using Json = nlohmann::ordered_json;
constexpr int kBoardRows = 100;
constexpr int kMaxInjectedDelayMs = 30000;
constexpr const char* kRankPath = "/so-greyfen-user-upgrade";
constexpr const char* kRoomPath = "/so-greyfen-pvp";

int64_t UnixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string Dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

void Reply(httplib::Response& res, int status, const Json& body) {
    res.status = status;
    res.set_content(Dump(body), "application/json");
}

void Refuse(httplib::Response& res, int status, const std::string& why) { Reply(res, status, Json{{"error", why}}); }

// A member as text: texts as they are, whole numbers in decimal; empty when absent.
std::string Str(const Json& body, const char* key) {
    auto it = body.find(key);
    if (it == body.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return it->dump();
    return {};
}

std::optional<int64_t> Int(const Json& body, const char* key) {
    auto it = body.find(key);
    if (it == body.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<int64_t>();
}

Json Photo(const std::string& text) {
    Json j = Json::parse(text, nullptr, false);
    return j.is_object() ? j : Json::object();
}

bool IsDigits(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

bool IsGuid(const std::string& s) {
    if (s.size() != 36) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? s[i] != '-' : !std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    }
    return true;
}

// user_time_guid_count (the user part may itself hold '_').
bool IsRequestKey(const std::string& key) {
    auto c = key.rfind('_');
    if (c == std::string::npos || !IsDigits(key.substr(c + 1))) return false;
    auto g = key.rfind('_', c - 1);
    if (g == std::string::npos || !IsGuid(key.substr(g + 1, c - g - 1))) return false;
    auto t = key.rfind('_', g - 1);
    if (t == std::string::npos || t == 0 || !IsDigits(key.substr(t + 1, g - t - 1))) return false;
    return true;
}

bool IsSeconds(const std::string& s) {
    auto dot = s.find('.');
    return dot != std::string::npos && IsDigits(s.substr(0, dot)) && s.size() - dot - 1 == 3 &&
           IsDigits(s.substr(dot + 1));
}

Json RowJson(const RankStore::Row& row, const char* valueKey) {
    return Json{{"UserID", row.user},
                {"Username", row.name},
                {"Country", row.country},
                {"PhotoID", Photo(row.photo)},
                {valueKey, row.value}};
}

// Above, the player, below; an empty place has the rank "0".
Json Neighbours(const RankStore::Place& place, const char* valueKey, const char* rankKey, const char* countKey) {
    Json rows = Json::array();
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
    if (cap > 0 && p.self->place > cap) return "0";
    return std::to_string(p.self->place);
}

}  // namespace

RankService::RankService(RankStore& store, const TokenCheck& tokens, Options options)
    : store_(store), tokens_(tokens), options_(options), lastActivity_(0) {
    lastActivity_ = std::chrono::steady_clock::now().time_since_epoch().count();
}

RankService::~RankService() = default;

std::chrono::steady_clock::time_point RankService::LastActivity() const {
    return std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(lastActivity_.load()));
}

void RankService::Mount(httplib::Server& server) {
    server_ = &server;
    server.Post(kRankPath, [this](const httplib::Request& q, httplib::Response& r) { Handle("U", q, r); });
    server.Post(kRoomPath, [this](const httplib::Request& q, httplib::Response& r) { Handle("P", q, r); });
    if (options_.control)
        server.Post(R"(/_control/([a-z_]+))",
                    [this](const httplib::Request& q, httplib::Response& r) { Control(q, r); });
    server.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr ep) {
        std::string what = "internal error";
        try {
            if (ep) std::rethrow_exception(ep);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        Refuse(res, 500, what);
    });
}

void RankService::Log(const std::string& path, const Json& body, const Token* token, int status) {
    Json entry;
    entry["path"] = path;
    Json shown = body;
    if (shown.is_object() && shown.contains("inputs")) shown["inputs"] = Json{{"image2", "***"}};
    entry["body"] = Dump(shown);
    if (token) {
        std::string tail;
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
    auto it = std::find_if(injections_.begin(), injections_.end(), [&](const Injection& i) {
        if (i.endpoint != "*" && i.endpoint != endpoint) return false;
        if (i.key.empty()) return true;
        auto m = body.find(i.key);
        return m != body.end() && *m == i.value;
    });
    if (it == injections_.end()) return std::nullopt;
    Injection hit = *it;
    if (it->times > 0 && --it->times == 0) injections_.erase(it);
    return hit;
}

bool RankService::Inject(const Injection& hit, httplib::Response& res) {
    const int delay = std::clamp(hit.delayMs, 0, kMaxInjectedDelayMs);
    if (hit.action == "delay") {
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        return false;  // then answered as usual
    }
    if (hit.action == "status") {
        res.status = hit.status;
        res.set_content(hit.body.empty() ? std::string(R"({"error":"injected"})") : hit.body, "application/json");
    } else if (hit.action == "body") {
        res.status = 200;
        res.set_content(hit.body, "application/json");
    } else if (hit.action == "oversize") {
        res.status = 200;
        res.set_content(std::string(static_cast<size_t>(std::max(hit.status, 1)) << 20, ' '), "application/json");
    } else if (hit.action == "close") {
        // Headers go out, then the connection drops before the body ends.
        res.set_chunked_content_provider("application/json", [](size_t, httplib::DataSink&) { return false; });
    } else if (hit.action == "drip") {
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(delay);
        res.set_chunked_content_provider("application/json", [until](size_t, httplib::DataSink& sink) {
            if (std::chrono::steady_clock::now() >= until) {
                sink.done();
                return true;
            }
            sink.write(" ", 1);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            return true;
        });
    } else {
        return false;
    }
    return true;
}

void RankService::Handle(const std::string& endpoint, const httplib::Request& req, httplib::Response& res) {
    lastActivity_ = std::chrono::steady_clock::now().time_since_epoch().count();
    Json body = Json::parse(req.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        Log(req.path, Json(req.body.substr(0, 200)), nullptr, 400);
        return Refuse(res, 400, "body is not a JSON object");
    }
    const bool isRead = endpoint == "U" && body.contains("RankID");
    const bool isInfo = endpoint == "U" && Int(body, "PostID") == 5;
    const bool sign = !isRead && !isInfo;

    // The request key, the request's writes and the places read back go in one commit; the token is
    // decrypted before, so decrypting never holds the store.
    std::optional<RankStore::Transaction> tx;
    std::optional<Token> token;
    std::string why;
    if (sign) {
        auto inputs = body.find("inputs");
        if (inputs == body.end() || !inputs->is_object() || !inputs->contains("image2") ||
            !(*inputs)["image2"].is_string())
            why = "no token";
        else
            token = tokens_.Open((*inputs)["image2"].get<std::string>(), &why);
        if (token) {
            const int64_t now = UnixNow();
            if (token->version != "1.0.0")
                why = "unknown token version";
            else if (std::llabs(now - token->time) > options_.timeWindowSeconds)
                why = "token time outside the window";
            else if (!IsRequestKey(token->requestKey))
                why = "request key out of shape";
            else if (endpoint == "P" && token->tailName)
                why = "unexpected token tail";
            if (why.empty()) {
                tx.emplace(store_);
                if (!store_.TakeRequestKey(token->requestKey, now, 2 * options_.timeWindowSeconds))
                    why = "request key used before";
            }
            if (!why.empty()) token.reset();
        }
        if (!token) {
            if (tx) tx->Commit();
            tx.reset();
            Log(req.path, body, nullptr, 403);
            return Refuse(res, 403, why);
        }
    } else {
        tx.emplace(store_);
    }
    Log(req.path, body, token ? &*token : nullptr, 200);
    if (auto hit = TakeInjection(endpoint, body)) {
        // Injected waits and failures never hold the store.
        tx->Commit();
        tx.reset();
        if (Inject(*hit, res)) return;
        tx.emplace(store_);
    }

    int status = 200;
    std::string error;
    Json reply;
    try {
        reply =
            endpoint == "U" ? Leaderboard(body, token ? &*token : nullptr, status, error) : Duel(body, status, error);
        tx->Commit();
    } catch (...) {
        // The request is undone, but its key stays used.
        tx.reset();
        if (token) store_.TakeRequestKey(token->requestKey, UnixNow(), 2 * options_.timeWindowSeconds);
        throw;
    }
    tx.reset();
    if (status != 200) return Refuse(res, status, error);
    Reply(res, 200, reply);
}

Json RankService::Board(RankStore::Kind kind, const std::string& period, const char* valueKey) {
    Json rows = Json::array();
    for (const auto& row : store_.Top(kind, period, kBoardRows).top) rows.push_back(RowJson(row, valueKey));
    return rows;
}

Json RankService::Leaderboard(const Json& body, const Token* token, int& status, std::string& error) {
    using K = RankStore::Kind;
    const int64_t now = UnixNow();
    const std::string day = RankStore::DayKey(now), month = RankStore::MonthKey(now);
    const std::string user = Str(body, "UserID");
    auto bad = [&](const std::string& why) {
        status = 400;
        error = why;
        return Json();
    };
    if (body.contains("RankID")) {
        auto id = Int(body, "RankID");
        if (!id) return bad("RankID is not a whole number");
        switch (*id) {
            case 0: {
                auto d = store_.Around(K::Score, day, user), m = store_.Around(K::Score, month, user),
                     h = store_.Around(K::Score, "all", user);
                auto p = store_.PlayerRow(user);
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
            case 3:
                return Json{{"Rank", Board(K::Score, day, "Day_Score")},
                            {"RankTime", Board(K::Speed, day, "Day_Speed")}};
            case 4:
                return Json{{"Rank", Board(K::Score, month, "Month_Score")},
                            {"RankTime", Board(K::Speed, month, "Mon_Speed")}};
            case 5:
                return Json{{"Rank", Board(K::Score, "all", "History_Score")},
                            {"RankTime", Board(K::Speed, "all", "His_Speed")}};
            case 7:
                return Json{
                    {"RankDay", Neighbours(store_.Around(K::Score, day, user), "Day_Score", "RankDay", "RankDay_User")},
                    {"RankMonth",
                     Neighbours(store_.Around(K::Score, month, user), "Month_Score", "RankMonth", "RankMon_User")},
                    {"RankHis",
                     Neighbours(store_.Around(K::Score, "all", user), "History_Score", "RankHis", "RankHis_User")},
                    {"RankSpeedDay",
                     Neighbours(store_.Around(K::Speed, day, user), "Day_Speed", "RankSpeedDay", "RankSpeedDay_User")},
                    {"RankSpeedMonth", Neighbours(store_.Around(K::Speed, month, user), "Mon_Speed", "RankSpeedMon",
                                                  "RankSpeedMon_User")},
                    {"RankSpeedHis", Neighbours(store_.Around(K::Speed, "all", user), "His_Speed", "RankSpeedHis",
                                                "RankSpeedHis_User")}};
            case 8:
                return Json{{"Rank", Board(K::Points, "all", "Integral")}};
            case 9:
                return Json{{"Rank", Board(K::SeasonPoints, store_.CurrentSeason(false), "Integral")}};
            case 10:
                return Json{{"Rank", Board(K::SeasonScore, store_.CurrentSeason(true), "Week_Score")}};
            case 11:
            case 12: {
                const bool score = *id == 11;
                Json out = Json::object();
                for (const auto& key : store_.PastSeasons(score))
                    out[key] = Board(score ? K::SeasonScore : K::SeasonPoints, key, score ? "Week_Score" : "Integral");
                return out;
            }
            case 13:
                return Json{{"season_score", store_.CurrentSeason(true)},
                            {"season_integral", store_.CurrentSeason(false)}};
            case 14: {
                auto s = store_.Around(K::SeasonScore, store_.CurrentSeason(true), user);
                auto i = store_.Around(K::SeasonPoints, store_.CurrentSeason(false), user);
                auto p = store_.PlayerRow(user);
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
    if (user.empty()) return bad("no UserID");
    const std::string name = Str(body, "Username"), country = Str(body, "Country");
    if (auto post = Int(body, "PostID")) {
        switch (*post) {
            case 2: {
                if (!token || token->tailName != 'i' || (token->tailValue != "0" && token->tailValue != "1"))
                    return bad("duel outcome without its token tail");
                store_.TouchPlayer(user, name, country);
                store_.PostDuel(user, token->tailValue == "1");
                return Json{{"ok", "1"}};
            }
            case 3: {
                if (!token || token->tailName != 't' || !IsSeconds(token->tailValue))
                    return bad("top-piece time without its token tail");
                store_.TouchPlayer(user, name, country);
                store_.PostSpeed(user, std::stod(token->tailValue), now);
                return Json{{"ok", "1"}};
            }
            case 5: {
                std::string photo = Str(body, "PhotoID");
                if (!Photo(photo).is_object() || Json::parse(photo, nullptr, false).is_discarded()) photo = "{}";
                store_.SetPlayerInfo(user, name, country, photo);
                return Json{{"ok", "1"}};
            }
            default:
                return bad("unknown PostID");
        }
    }
    auto score = Int(body, "Score");
    if (!score) return bad("no Score");
    if (!token || token->tailName != 's' || token->tailValue != std::to_string(*score))
        return bad("score does not match its token");
    store_.TouchPlayer(user, name, country);
    store_.PostScore(user, *score, now);
    const auto [dayPlace, dayPlayers] = store_.PlaceOf(K::Score, day, user);
    const auto monthPlace = store_.PlaceOf(K::Score, month, user).first;
    const auto allPlace = store_.PlaceOf(K::Score, "all", user).first;
    return Json{{"Rank",
                 {{"Username", name},
                  {"Score", std::to_string(*score)},
                  {"RankDay", std::to_string(dayPlace)},
                  {"RankMonth", std::to_string(monthPlace)},
                  {"RankHis", std::to_string(allPlace)},
                  {"Rankfen", "0"},
                  {"RankDay_User", std::to_string(dayPlayers)}}}};
}

Json RankService::Duel(const Json& body, int& status, std::string& error) {
    auto bad = [&](const std::string& why) {
        status = 400;
        error = why;
        return Json();
    };
    const std::string user = Str(body, "UserID");
    if (user.empty()) return bad("no UserID");
    if (body.contains("PvpState")) {
        auto state = Int(body, "PvpState");
        if (state == 0) {
            const std::string guid = Str(body, "GUID");
            if (guid.empty()) return bad("no GUID");
            return Json::array({Json{{"RoomID", store_.RoomNumberFor(guid, user)}}});
        }
        if (state == 3) {
            auto guid = store_.RoomGuidOf(Str(body, "RoomID"));
            return guid ? Json::array({Json{{"GUID", *guid}}}) : Json::array();
        }
        return bad("unknown PvpState");
    }
    if (body.contains("RoomState")) {
        auto state = Int(body, "RoomState");
        if (!state || *state < 1 || *state > 5) return bad("unknown RoomState");
        auto match = Int(body, "MatchType");
        store_.AddRecord(user, Str(body, "GUID"), static_cast<int>(*state),
                         match ? std::optional<int>(static_cast<int>(*match)) : std::nullopt);
        return Json{{"ok", "1"}};
    }
    if (body.contains("RoomID")) {
        store_.ReleaseRoom(Str(body, "RoomID"));
        return Json{{"ok", "1"}};
    }
    return bad("unknown request");
}

void RankService::Control(const httplib::Request& req, httplib::Response& res) {
    if (req.remote_addr != "127.0.0.1" && req.remote_addr != "::1")
        return Refuse(res, 403, "control from loopback only");
    const std::string what = req.matches[1];
    Json body = req.body.empty() ? Json::object() : Json::parse(req.body, nullptr, false);
    if (body.is_discarded()) return Refuse(res, 400, "body is not JSON");
    if (what == "inject") {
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
        return Reply(res, 200, Json{{"ok", "1"}});
    }
    if (what == "clear") {
        std::lock_guard lock(mutex_);
        injections_.clear();
        log_.clear();
        return Reply(res, 200, Json{{"ok", "1"}});
    }
    if (what == "log") {
        std::lock_guard lock(mutex_);
        Json requests = Json::array();
        for (const Json& e : log_) requests.push_back(e);
        return Reply(res, 200, Json{{"requests", requests}});
    }
    if (what == "seasons") {
        auto list = [&](const char* key) {
            std::vector<std::string> out;
            if (body.contains(key))
                for (const Json& k : body[key])
                    if (k.is_string()) out.push_back(k.get<std::string>());
            return out;
        };
        store_.SetSeasons(body.value("season_score", "season_1_score"),
                          body.value("season_integral", "season_1_integral"), list("past_score"),
                          list("past_integral"));
        return Reply(res, 200, Json{{"ok", "1"}});
    }
    if (what == "seed") {
        std::string error;
        if (!SeedRankStore(store_, nlohmann::json::parse(req.body, nullptr, false), UnixNow(), &error))
            return Refuse(res, 400, error);
        return Reply(res, 200, Json{{"ok", "1"}});
    }
    if (what == "reset") {
        store_.Reset();
        std::lock_guard lock(mutex_);
        injections_.clear();
        log_.clear();
        return Reply(res, 200, Json{{"ok", "1"}});
    }
    if (what == "shutdown") {
        shutdown_ = true;
        Reply(res, 200, Json{{"ok", "1"}});
        if (server_) std::thread([s = server_] { s->stop(); }).detach();
        return;
    }
    Refuse(res, 404, "unknown control");
}
