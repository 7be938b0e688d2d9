// rankd: a local ranking service speaking the game's ranking protocol over HTTP(S) with a SQLite store.
#include <httplib.h>

#include <CLI/CLI.hpp>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "KeyMaker.h"
#include "RankSeed.h"
#include "RankService.h"
#include "RankStore.h"
#include "TokenCheck.h"

namespace {
bool IsLoopback(const std::string& address) {
    return address == "localhost" || address == "::1" || address.starts_with("127.");
}
}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"rankd: the local ranking service (leaderboards, score posts, duel room numbers)."};
    int port = 0;
    std::string bind = "127.0.0.1", db, key, passFile, tlsCert, tlsKey, makeKeys;
    int idleExit = 0;
    int64_t window = 300;
    bool control = false;
    std::string seasonScore, seasonIntegral, seedFile;
    std::vector<std::string> pastScore, pastIntegral;
    app.add_option("--port", port,
                   "port to listen on; 0 picks a free one (printed as \"rankd listening on HOST:PORT\")")
        ->check(CLI::Range(0, 65535));
    app.add_option("--bind", bind, "address to listen on (plain HTTP only on loopback)");
    app.add_option("--db", db, "SQLite file of the boards (created when missing)");
    app.add_option("--key", key, "PEM file of the private key that opens request tokens");
    app.add_option("--pass-file", passFile, "file holding the request tokens' pass phrase");
    app.add_option("--tls-cert", tlsCert, "PEM certificate to serve HTTPS with");
    app.add_option("--tls-key", tlsKey, "PEM key of that certificate");
    app.add_option("--idle-exit", idleExit, "exit after this many seconds without a request (0: never)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--time-window", window, "seconds a token's time may differ from now")->check(CLI::PositiveNumber);
    app.add_flag("--control", control, "offer the test control path /_control/... (loopback callers only)");
    app.add_option("--make-keys", makeKeys, "write a new key pair and pass phrase into DIR and exit");
    app.add_option("--season-score", seasonScore, "key of the current score season (e.g. season_12_score)");
    app.add_option("--season-integral", seasonIntegral, "key of the current victory-point season");
    app.add_option("--past-score", pastScore, "keys of past score seasons, newest first")->delimiter(',');
    app.add_option("--seed", seedFile, "JSON file of other players and their boards, put in at start (see RankSeed.h)");
    app.add_option("--past-integral", pastIntegral, "keys of past victory-point seasons, newest first")->delimiter(',');
    CLI11_PARSE(app, argc, argv);

    if (!makeKeys.empty()) {
        std::string error;
        if (!MakeKeys(makeKeys, &error)) {
            std::fprintf(stderr, "rankd: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    if (db.empty() || key.empty() || passFile.empty()) {
        std::fprintf(stderr, "rankd: --db, --key and --pass-file are needed (see --help)\n");
        return 2;
    }
    const bool tls = !tlsCert.empty() || !tlsKey.empty();
    if (tls && (tlsCert.empty() || tlsKey.empty())) {
        std::fprintf(stderr, "rankd: --tls-cert and --tls-key go together\n");
        return 2;
    }
    if (!tls && !IsLoopback(bind)) {
        std::fprintf(stderr, "rankd: plain HTTP is served on loopback only; give --tls-cert and --tls-key\n");
        return 2;
    }
    std::ifstream passIn(passFile);
    std::stringstream passText;
    passText << passIn.rdbuf();
    std::string pass = passText.str();
    while (!pass.empty() && (pass.back() == '\n' || pass.back() == '\r' || pass.back() == ' ')) pass.pop_back();
    if (pass.empty()) {
        std::fprintf(stderr, "rankd: the pass file %s is empty or unreadable\n", passFile.c_str());
        return 2;
    }
    std::string error;
    auto tokens = TokenCheck::FromPemFile(key, pass, &error);
    if (!tokens) {
        std::fprintf(stderr, "rankd: %s\n", error.c_str());
        return 2;
    }
    auto store = RankStore::Open(db, &error);
    if (!store) {
        std::fprintf(stderr, "rankd: %s\n", error.c_str());
        return 2;
    }

    if (!seasonScore.empty() || !seasonIntegral.empty() || !pastScore.empty() || !pastIntegral.empty())
        store->SetSeasons(seasonScore.empty() ? store->CurrentSeason(true) : seasonScore,
                          seasonIntegral.empty() ? store->CurrentSeason(false) : seasonIntegral,
                          pastScore.empty() ? store->PastSeasons(true) : pastScore,
                          pastIntegral.empty() ? store->PastSeasons(false) : pastIntegral);

    if (!seedFile.empty()) {
        std::ifstream seedIn(seedFile);
        nlohmann::json seed = nlohmann::json::parse(seedIn, nullptr, false);
        if (!seedIn || seed.is_discarded()) {
            std::fprintf(stderr, "rankd: the seed file %s is not readable JSON\n", seedFile.c_str());
            return 2;
        }
        if (!SeedRankStore(*store, seed, static_cast<int64_t>(std::time(nullptr)), &error)) {
            std::fprintf(stderr, "rankd: seed file %s: %s\n", seedFile.c_str(), error.c_str());
            return 2;
        }
    }

    std::unique_ptr<httplib::Server> server;
    if (tls)
        server = std::make_unique<httplib::SSLServer>(tlsCert.c_str(), tlsKey.c_str());
    else
        server = std::make_unique<httplib::Server>();
    if (!server->is_valid()) {
        std::fprintf(stderr, "rankd: the TLS certificate or key cannot be used\n");
        return 2;
    }
    server->set_payload_max_length(64 * 1024);
    // Small request, small reply: no waiting for more bytes, and a game's connection may stay open.
    server->set_tcp_nodelay(true);
    server->set_keep_alive_max_count(1000);
    RankService service(*store, *tokens, RankService::Options{.timeWindowSeconds = window, .control = control});
    service.Mount(*server);

    if (port == 0) {
        port = server->bind_to_any_port(bind);
    } else if (!server->bind_to_port(bind, port)) {
        port = -1;
    }
    if (port <= 0) {
        std::fprintf(stderr, "rankd: cannot listen on %s\n", bind.c_str());
        return 1;
    }
    std::printf("rankd listening on %s:%d (%s)\n", bind.c_str(), port, tls ? "https" : "http");
    std::fflush(stdout);

    std::thread idle;
    std::atomic<bool> stopIdle{false};
    if (idleExit > 0) {
        idle = std::thread([&] {
            while (!stopIdle) {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                if (stopIdle) break;
                if (std::chrono::steady_clock::now() - service.LastActivity() > std::chrono::seconds(idleExit)) {
                    std::fprintf(stderr, "rankd: idle for %d s, exiting\n", idleExit);
                    server->stop();
                    break;
                }
            }
        });
    }
    server->listen_after_bind();
    stopIdle = true;
    if (idle.joinable()) idle.join();
    return 0;
}
