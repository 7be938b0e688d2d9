// rankd: a local ranking service speaking the game's ranking protocol over HTTP(S) with a SQLite store.
#include <signal.h>
#include <sys/resource.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <mutex>
#include <sstream>
#include <vector>

#include "KeyMaker.h"
#include "RankSeed.h"
#include "RankServer.h"
#include "RankService.h"
#include "RankStore.h"
#include "RankWriter.h"
#include "TokenCheck.h"

namespace {

// Compares the text alone and resolves nothing, so a longer spelling such as "0:0:0:0:0:0:0:1"
// does not count and needs TLS.
bool IsLoopback(const std::string& address) {
    return address == "localhost" || address == "::1" || address.starts_with("127.");
}

// None when the file cannot be opened; an empty file gives an empty string.
std::optional<std::string> ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Read connections, opened as requests need them and kept for the next one.
class ReadStores {
public:
    explicit ReadStores(std::string file) : file_(std::move(file)) {}
    // Lends one connection to `run` for the length of the call. The list grows to the largest
    // number of calls that ran at once and does not shrink. If `run` throws, its connection is
    // destroyed instead of going back to the list.
    void Use(const std::function<void(RankStore&)>& run) {
        std::unique_ptr<RankStore> store;
        {
            // Held for the list alone, so opening a store or a slow `run` does not hold up other
            // threads.
            std::lock_guard lock(mutex_);
            if (!free_.empty()) {
                // The connection returned last is lent first, so under light load the same few are
                // used again.
                store = std::move(free_.back());
                free_.pop_back();
            }
        }
        if (!store) {
            std::string error;
            store = RankStore::Open(file_, &error, false);
            if (!store) throw std::runtime_error("rankd: " + error);
        }
        run(*store);
        std::lock_guard lock(mutex_);
        free_.push_back(std::move(store));
    }

private:
    std::string file_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<RankStore>> free_;
};

// Every connection costs a descriptor: take all the process may have.
void RaiseDescriptorLimit() {
    rlimit limit{};
    // A process may raise its soft limit to the hard one without privileges. If a call fails,
    // rankd goes on with the limit it had.
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

}  // namespace

// Checks the options, prepares the store while there is only this thread, then starts the writer
// and the server and waits for a reason to stop. Bad settings, keys, stores or seeds return 2; a
// failed key making or server start returns 1.
int main(int argc, char** argv) {
    CLI::App app{"rankd: the local ranking service (leaderboards, score posts, duel room numbers)."};
    int port = 0;
    std::string bind = "127.0.0.1", db, key, passFile, tlsCert, tlsKey, makeKeys;
    int idleExit = 0;
    int64_t window = 300;
    bool control = false;
    std::string seasonScore, seasonIntegral, seedFile;
    std::vector<std::string> pastScore, pastIntegral;
    // The serving options below write straight into this struct, so one not given on the command
    // line keeps the struct's own default.
    RankServerOptions serving;
    std::string countryCode = "JP";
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
    app.add_option("--season-score", seasonScore,
                   "fix the key of the current score season (e.g. season_12_score); default: the weekly calendar");
    app.add_option("--season-integral", seasonIntegral, "fix the key of the current victory-point season");
    app.add_option("--past-score", pastScore, "fixed keys of past score seasons, newest first")->delimiter(',');
    app.add_option("--seed", seedFile, "JSON file of other players and their boards, put in at start (see RankSeed.h)");
    app.add_option("--past-integral", pastIntegral, "fixed keys of past victory-point seasons, newest first")
        ->delimiter(',');
    app.add_option("--threads", serving.threads, "threads serving connections (0: one per CPU it may use)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--backlog", serving.backlog, "connections the listening socket queues")->check(CLI::PositiveNumber);
    app.add_option("--max-per-address", serving.perAddressConnections, "open connections one source address may hold")
        ->check(CLI::PositiveNumber);
    app.add_option("--idle-timeout", serving.idleSeconds, "seconds without a byte before a connection is closed")
        ->check(CLI::PositiveNumber);
    app.add_option("--request-deadline", serving.requestDeadlineSeconds,
                   "seconds a request may take to arrive whole, from its connection's start or previous reply")
        ->check(CLI::PositiveNumber);
    app.add_option("--country-code", countryCode,
                   "what GET /json/ answers as \"country_code\" (the game's country lookup)");
    // Returns from main by itself after --help or a bad option, with the library's exit code.
    CLI11_PARSE(app, argc, argv);

    // Comes before the check for needed options, so that keys can be made without --db, --key or
    // --pass-file.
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
    // Either option alone counts as asking for TLS, so a forgotten second one ends in an error and
    // not in plain HTTP.
    const bool tls = !tlsCert.empty() || !tlsKey.empty();
    if (tls && (tlsCert.empty() || tlsKey.empty())) {
        std::fprintf(stderr, "rankd: --tls-cert and --tls-key go together\n");
        return 2;
    }
    if (!tls && !IsLoopback(bind)) {
        std::fprintf(stderr, "rankd: plain HTTP is served on loopback only; give --tls-cert and --tls-key\n");
        return 2;
    }
    if (tls) {
        auto cert = ReadFile(tlsCert), certKey = ReadFile(tlsKey);
        if (!cert || !certKey) {
            std::fprintf(stderr, "rankd: the TLS certificate or key cannot be read\n");
            return 2;
        }
        serving.tlsCert = *cert;
        serving.tlsKey = *certKey;
    }
    // A missing file becomes an empty text and shares the error below. Line ends and spaces are
    // trimmed from the end because TokenCheck compares the whole phrase: one newline left by an
    // editor would make every token fail.
    std::string pass = ReadFile(passFile).value_or("");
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
    // From here to the writer's construction this thread alone uses the store, so the seasons and
    // the seed are put in directly and not as jobs.
    auto store = RankStore::Open(db, &error);
    if (!store) {
        std::fprintf(stderr, "rankd: %s\n", error.c_str());
        return 2;
    }
    // Taken once, so the seasons and the seed are worked out for the same moment, even when a week
    // ends during the start.
    const int64_t now = RankService::RealNow();
    // SetSeasons wants all four values, so those not given are filled with what the store reports
    // for `now`. With --season-score alone, the other three come from CurrentSeason and
    // PastSeasons. With none of the four, the call is left out.
    if (!seasonScore.empty() || !seasonIntegral.empty() || !pastScore.empty() || !pastIntegral.empty())
        store->SetSeasons(seasonScore.empty() ? store->CurrentSeason(true, now) : seasonScore,
                          seasonIntegral.empty() ? store->CurrentSeason(false, now) : seasonIntegral,
                          pastScore.empty() ? store->PastSeasons(true, now) : pastScore,
                          pastIntegral.empty() ? store->PastSeasons(false, now) : pastIntegral);
    if (!seedFile.empty()) {
        std::ifstream seedIn(seedFile);
        // The last argument turns exceptions off; broken JSON then comes back as a discarded
        // value, tested below.
        nlohmann::json seed = nlohmann::json::parse(seedIn, nullptr, false);
        if (!seedIn || seed.is_discarded()) {
            std::fprintf(stderr, "rankd: the seed file %s is not readable JSON\n", seedFile.c_str());
            return 2;
        }
        if (!SeedRankStore(*store, seed, now, &error)) {
            std::fprintf(stderr, "rankd: seed file %s: %s\n", seedFile.c_str(), error.c_str());
            return 2;
        }
    }

    // The signals that end rankd are taken by the main thread alone, which then stops the service in order.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // Must come before the first thread is started, which RankWriter's constructor does: new
    // threads inherit this mask. A thread without it could receive SIGTERM, whose default action
    // ends the process with no orderly stop.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the client has closed would otherwise raise SIGPIPE and end the
    // process; ignored, the write just returns an error.
    signal(SIGPIPE, SIG_IGN);
    RaiseDescriptorLimit();

    // The service's callback below holds this object by reference, so it is declared first and
    // destroyed after the service.
    ReadStores reads(db);
    // The writer takes the store over, and `store` is null from here on. Reads go through
    // connections of their own, opened from the same file.
    RankWriter writer(std::move(store), db);
    RankService service(
        *tokens, [&reads](const std::function<void(RankStore&)>& run) { reads.Use(run); },
        RankService::Options{.timeWindowSeconds = window, .control = control, .countryCode = countryCode});
    serving.bind = bind;
    serving.port = port;
    RankServer server(service, writer, serving);
    // When this fails, returning runs the writer's destructor, which stops and joins its threads.
    if (!server.Start(&error)) {
        std::fprintf(stderr, "rankd: %s\n", error.c_str());
        return 1;
    }
    // Prints server.Port() and not `port`, which may be 0. The flush matters when stdout is a
    // pipe: a program waiting for this line would otherwise not see it while it sits in the
    // buffer.
    std::printf("rankd listening on %s:%d (%s)\n", bind.c_str(), server.Port(), tls ? "https" : "http");
    std::fflush(stdout);

    for (;;) {
        timespec tick{0, 200'000'000};
        // A blocked signal that arrives ends the wait at once. Without one it returns -1 after 200
        // ms, so a shutdown request or the idle limit is noticed within about that time.
        const int signal = sigtimedwait(&stopSignals, nullptr, &tick);
        if (signal == SIGTERM || signal == SIGINT) break;
        if (service.ShutdownRequested()) break;
        // The steady clock keeps changes of the system time out of this. With --idle-exit 60,
        // rankd leaves at the first tick more than 60 s after the last activity, so at about 60.2
        // s at the latest.
        if (idleExit > 0 &&
            std::chrono::steady_clock::now() - service.LastActivity() > std::chrono::seconds(idleExit)) {
            std::fprintf(stderr, "rankd: idle for %d s, exiting\n", idleExit);
            break;
        }
    }
    // The server goes first, so that the writer is not stopped under running requests. Stop then
    // writes and answers what is still queued; a job submitted later would get a 503.
    server.Stop();
    writer.Stop();
    return 0;
}
