#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "RankStore.h"
#include "TokenCheck.h"

// One HTTP exchange as the service sees it.
struct RankRequest {
    std::string method = "POST";
    std::string path;
    std::string body;
    std::string remoteAddress;
};
struct RankReply {
    int status = 200;
    std::string body;
    // Test injections: hold the reply back this long, or drop the connection after the headers.
    int delayMs = 0;
    bool dropAfterHeaders = false;
};

// The ranking protocol: the leaderboard endpoint and the duel endpoint. Every write carries a valid request
// token (pass phrase, version, time window, request key used once, tail against the body) and values in
// range; when enabled, a control path for tests ("/_control/..."): failure injection, the request log,
// seasons, the calendar clock, seeding, reset and shutdown. It also stands in for the game's country lookup
// (GET /json/), so that a local game needs no outside address.
//
// A request is handled in two steps so that no store or lock is held while a token is decrypted:
// Prepare runs on the connection's thread (parsing, the token, the value checks, reads through a read
// store) and answers at once, or hands back a Job that the writer runs inside its next batch transaction.
class RankService {
public:
    struct Options {
        int64_t timeWindowSeconds = 300;
        bool control = false;
        std::size_t logLimit = 1000;
        // What GET /json/ answers as "country_code": rankd stands in for the country lookup of the game.
        std::string countryCode = "JP";
    };
    // A write, run by the writer on its store inside the batch; its reply goes out after the batch commits.
    using Job = std::function<RankReply(RankStore&)>;
    struct Prepared {
        std::optional<RankReply> reply;  // answered at once
        Job job;                         // else: to run in a write batch
        int delayMs = 0;                 // hold the job's reply back (test injection)
    };
    // Read stores are borrowed for one request; the service never keeps one.
    using ReadStoreLease = std::function<void(const std::function<void(RankStore&)>&)>;

    RankService(const TokenCheck& tokens, ReadStoreLease reads, Options options);
    ~RankService();

    Prepared Prepare(const RankRequest& request);

    // Steady time of the last request (for --idle-exit).
    std::chrono::steady_clock::time_point LastActivity() const;
    // Set by /_control/shutdown.
    bool ShutdownRequested() const { return shutdown_; }
    std::function<void()> onShutdown;

    // Unix seconds of the calendar: the real clock moved by the control path's offset. Tokens are always
    // judged on the real clock.
    int64_t CalendarNow() const;
    static int64_t RealNow();

private:
    using Json = nlohmann::ordered_json;

    struct Injection {
        std::string endpoint;  // "U", "P" or "*"
        std::string key;       // a body member to match ("RankID"), empty: any request
        Json value;            // its value
        std::string action;    // status, close, delay, body, oversize
        int status = 500;
        std::string body;
        int delayMs = 0;
        int times = 1;  // -1: sticky
    };

    Prepared Endpoint(const std::string& endpoint, const RankRequest& request);
    // The first injection that matches the request, used up by one.
    std::optional<Injection> TakeInjection(const std::string& endpoint, const Json& body);
    Prepared Control(const RankRequest& request);
    Json Read(RankStore& store, const Json& body, int& status, std::string& error);
    // Checks a write's members; the job that stores it, or none with `error`.
    Job Write(const std::string& endpoint, const Json& body, const Token& token, int& status, std::string& error);
    void Log(const std::string& path, const Json& body, const Token* token, int status);

    const TokenCheck& tokens_;
    ReadStoreLease reads_;
    Options options_;
    std::mutex mutex_;  // guards injections_ and log_
    std::vector<Injection> injections_;
    std::deque<Json> log_;
    std::atomic<int64_t> lastActivity_;
    std::atomic<int64_t> clockOffset_{0};
    std::atomic<bool> shutdown_{false};
};
