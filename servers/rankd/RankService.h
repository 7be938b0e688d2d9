#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "RankStore.h"
#include "TokenCheck.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

// The ranking protocol over HTTP: the leaderboard endpoint and the duel endpoint, every signed request's
// token checked (pass phrase, version, time window, request key used once, tail against the body), and,
// when enabled, a control path for tests ("/_control/..."): failure injection, the request log, season
// data, reset and shutdown.
class RankService {
public:
    struct Options {
        int64_t timeWindowSeconds = 300;
        bool control = false;
        size_t logLimit = 1000;
    };

    RankService(RankStore& store, const TokenCheck& tokens, Options options);
    ~RankService();

    // Installs the handlers on the server.
    void Mount(httplib::Server& server);

    // Steady time of the last request (for --idle-exit).
    std::chrono::steady_clock::time_point LastActivity() const;
    bool ShutdownRequested() const { return shutdown_; }

private:
    using Json = nlohmann::ordered_json;

    struct Injection {
        std::string endpoint;  // "U", "P" or "*"
        std::string key;       // a body member to match ("RankID"), empty: any request
        Json value;            // its value
        std::string action;    // status, close, delay, drip, body, oversize
        int status = 500;
        std::string body;
        int delayMs = 0;
        int times = 1;  // -1: sticky
    };

    void Handle(const std::string& endpoint, const httplib::Request& req, httplib::Response& res);
    // The first injection that matches the request, used up by one.
    std::optional<Injection> TakeInjection(const std::string& endpoint, const Json& body);
    // True when the injection answered the request (a delay only waits).
    bool Inject(const Injection& hit, httplib::Response& res);
    void Control(const httplib::Request& req, httplib::Response& res);
    Json Leaderboard(const Json& body, const Token* token, int& status, std::string& error);
    Json Duel(const Json& body, int& status, std::string& error);
    Json Board(RankStore::Kind kind, const std::string& period, const char* valueKey);
    void Log(const std::string& path, const Json& body, const Token* token, int status);

    RankStore& store_;
    const TokenCheck& tokens_;
    Options options_;
    std::mutex mutex_;  // guards injections_ and log_
    std::vector<Injection> injections_;
    std::deque<Json> log_;
    std::atomic<int64_t> lastActivity_;
    std::atomic<bool> shutdown_{false};
    httplib::Server* server_ = nullptr;
};
