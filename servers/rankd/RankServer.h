#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_set>

#include "RankService.h"
#include "RankWriter.h"

struct MHD_Daemon;
struct MHD_Connection;

// How rankd treats connections, so that idle and slow clients cost little and cannot starve the others.
struct RankServerOptions {
    std::string bind = "127.0.0.1";
    int port = 0;  // 0: a free one
    // PEM texts; both or neither (plain HTTP).
    std::string tlsCert, tlsKey;
    // Threads serving connections (each opens tokens itself); 0: one per CPU this process may use.
    int threads = 0;
    int backlog = 1024;
    // Open connections from one source address; more are closed as they arrive.
    int perAddressConnections = 64;
    int maxConnections = 20000;
    // A connection with no byte for this long is closed.
    int idleSeconds = 10;
    // A request must be complete this long after its connection opened or answered the previous one;
    // clients that drip their headers are cut here.
    int requestDeadlineSeconds = 10;
    std::size_t maxBodyBytes = 64 * 1024;
    // Each connection's buffer for its request line and headers, and the reply's headers; a request whose
    // headers do not fit is refused (431). The HTTP library clears the whole buffer after every request, so
    // its default of 32 KB costs every post more than the headers of any client.
    std::size_t headerBufferBytes = 8 * 1024;
    // A larger body is read and dropped up to this size, so that its sender still reads the refusal.
    std::size_t discardBodyBytes = 16 * 1024 * 1024;
};

// rankd's HTTP(S) front over libmicrohttpd: event-driven threads (epoll) that read whole requests, refuse
// what does not fit (413 for a large body, 411 for a chunked one, 405 for other methods), hand the rest to
// the service and send its replies; writes wait (their connection suspended) until the writer's batch has
// committed.
class RankServer {
public:
    RankServer(RankService& service, RankWriter& writer, RankServerOptions options);
    ~RankServer();
    RankServer(const RankServer&) = delete;
    RankServer& operator=(const RankServer&) = delete;

    // Listens and serves; false with the reason when it cannot.
    bool Start(std::string* error);
    int Port() const { return port_; }
    // Stops taking connections, answers what is under way, and stops.
    void Stop();

    // Called by the daemon's threads.
    struct Exchange;
    struct Link;
    int OnRequest(MHD_Connection* connection, const char* url, const char* method, const char* uploadData,
                  std::size_t* uploadSize, void** requestState);
    void OnCompleted(MHD_Connection* connection, void** requestState);
    void OnConnection(MHD_Connection* connection, void** socketState, bool opened);

private:
    void Finish(Exchange* exchange, RankReply reply);
    void Sweep();
    // Takes new connections and hands them to the daemon (when it has several threads).
    void Accept();
    void Later(std::chrono::steady_clock::time_point at, Exchange* exchange, RankReply reply);

    RankService& service_;
    RankWriter& writer_;
    RankServerOptions options_;
    MHD_Daemon* daemon_ = nullptr;
    int listenFd_ = -1;
    bool handsOut_ = false;
    std::atomic<bool> acceptStopping_{false};
    std::thread acceptor_;
    int port_ = 0;

    std::mutex linksMutex_;
    std::unordered_set<Link*> links_;
    std::condition_variable sweepWake_;
    bool stopping_ = false;
    std::thread sweeper_;

    // Replies held back by a test injection.
    std::mutex laterMutex_;
    std::condition_variable laterWake_;
    bool laterStopping_ = false;
    std::multimap<std::chrono::steady_clock::time_point, std::pair<Exchange*, RankReply>> later_;
    std::thread laterThread_;
    std::atomic<int> pending_{0};  // suspended connections
};
