// roomd: the local room service for duels between processes (ENet/UDP).
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>

#include <CLI/CLI.hpp>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/net/EnetRoomServer.h"

namespace {
// Set in the signal handler and read by the main loop; the handler does no more than this store,
// since little else is allowed inside one.
std::atomic<bool> stopRequested{false};
void OnSignal(int) { stopRequested = true; }

// This process's resident memory in kB (0 when the system does not say).
long ResidentKb() {
    std::ifstream status("/proc/self/status");
    // "VmRSS:     5120 kB" loses its first six characters; stol skips the blanks, stops before "
    // kB" and gives 5120. If the file cannot be opened, the loop does not run and 0 is returned.
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"roomd: the room service for duels (rooms of two, relay, clock) over ENet/UDP"};
    eng::EnetRoomServer::Options options;
    int idleExit = 0;
    // capture_default_str copies the value the variable holds at this moment into the help text,
    // so defaults must be set before the option is added.
    app.add_option("--host", options.bindHost, "address to listen on (an IP address)")->capture_default_str();
    app.add_option("--port", options.port, "UDP port (0: any free port, printed at start)")->capture_default_str();
    app.add_option("--max-rooms", options.core.maxRooms, "rooms open at once")
        ->capture_default_str()
        ->check(CLI::Range(1, 100000));
    app.add_option("--max-peers", options.core.maxPeers, "clients connected at once")
        ->capture_default_str()
        ->check(CLI::Range(1, 4000));
    app.add_option("--idle-exit", idleExit, "exit after this many seconds without clients (0: never)")
        ->capture_default_str()
        ->check(CLI::NonNegativeNumber);
    app.add_option("--app-version", options.core.appVersion,
                   "the only game version let in (empty: any; versions never share rooms)");
    app.add_option("--timeout-ms", options.core.disconnectTimeoutMs, "a silent client is dropped after this")
        ->capture_default_str()
        ->check(CLI::Range(500, 600000));
    int reportMs = 0;
    app.add_option("--report-ms", reportMs, "print a STATS line this often (0: never)")
        ->capture_default_str()
        ->check(CLI::Range(0, 600000));
    CLI11_PARSE(app, argc, argv);

    std::string error;
    auto server = eng::EnetRoomServer::Start(options, &error);
    if (!server) {
        std::fprintf(stderr, "roomd: %s\n", error.c_str());
        return 1;
    }
    // Installed only after a successful start; until then either signal simply ends the process.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    eng::Log::Info(eng::Format("roomd: listening on {0}:{1}", options.bindHost, server->Port()));
    // server->Port() gives the real port when 0 was asked for. Flushed so that a program reading
    // through a pipe sees the line at once.
    std::printf("roomd listening on %s:%u\n", options.bindHost.c_str(), server->Port());
    std::fflush(stdout);

    using Clock = std::chrono::steady_clock;
    // Starts at launch, so a server that no client ever joins also reaches the idle limit.
    auto idleSince = Clock::now();
    // Already due, so the first STATS line comes in the first round of the loop.
    auto reportAt = Clock::now();
    while (!stopRequested) {
        // stopRequested is read only between these calls, so a stop waits for the current one to
        // return.
        server->Service(5);
        if (reportMs > 0 && Clock::now() >= reportAt) {
            // Counted from now and not from the time that was due, so a late report is not
            // followed by a burst: with 1000 ms, one due at 5000 but printed at 5007 puts the next
            // at 6007.
            reportAt = Clock::now() + std::chrono::milliseconds(reportMs);
            std::printf(
                "STATS peers=%zu rooms=%zu handshakes=%llu refused_handshakes=%llu expired_handshakes=%llu "
                "rss_kb=%ld\n",
                server->Core().PeerCount(), server->Core().RoomCount(),
                static_cast<unsigned long long>(server->SeenHandshakes()),
                static_cast<unsigned long long>(server->RefusedHandshakes()),
                        static_cast<unsigned long long>(server->ExpiredHandshakes()), ResidentKb());
            std::fflush(stdout);
        }
        // Moves along while anyone is connected, so the idle time counts from the last round that
        // saw a client.
        if (server->Core().PeerCount() > 0) idleSince = Clock::now();
        if (idleExit > 0 && Clock::now() - idleSince > std::chrono::seconds(idleExit)) {
            eng::Log::Info("roomd: no clients for a while, exiting");
            break;
        }
    }
    // Reached after a signal and after the idle limit alike, so both ways out shut the server
    // down.
    server->Shutdown();
    eng::Log::Info("roomd: stopped");
    return 0;
}
