/*
 * Serves HTTP through libmicrohttpd, whose threads call OnConnection, OnRequest and OnCompleted by
 * way of small C callbacks. A request is gathered in an Exchange, prepared by the service, and
 * answered at once or suspended until Finish stores its reply and resumes it. Beside the daemon
 * run a sweeper that cuts overdue connections, a thread for delayed replies and, with several
 * serving threads, an acceptor. Stop ends these in a fixed order, so that suspended requests are
 * given time to be answered before the daemon goes.
 */
#include "RankServer.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

// One per open connection, made and deleted by OnConnection. The daemon's threads update the two
// atomics without linksMutex_ while the sweeper reads them. The descriptor belongs to the daemon:
// the sweeper may shut it down but must not close it.
struct RankServer::Link {
    int fd = -1;
    std::atomic<int64_t> cycleStartMs{0};  // opened, or its previous reply sent
    std::atomic<bool> busy{false};         // a whole request is in and being answered
    bool cut = false;                      // shut down by the sweeper (under the links' mutex)
};

// One per request, made by the first OnRequest call and deleted by OnCompleted, so it outlives the
// suspension. While the request is suspended, another thread writes reply and then sets ready.
struct RankServer::Exchange {
    MHD_Connection* connection = nullptr;
    Link* link = nullptr;
    std::string method, path, body, remote;
    // Counts dropped body bytes too, which body.size() does not show.
    std::size_t received = 0;
    // Held back until the body has been read or dropped, unless the body passes discardBodyBytes.
    std::optional<RankReply> refusal;
    bool started = false;
    std::atomic<bool> ready{false};
    RankReply reply;
};

namespace {

// The steady clock keeps deadlines unaffected when the system time is set.
int64_t SteadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

RankReply Refusal(int status, const std::string& why) {
    return RankReply{status, nlohmann::json{{"error", why}}.dump()};
}

// Delivers no body and reports an error, on which the daemon closes the connection instead of
// ending the reply normally.
ssize_t DropAfterHeaders(void*, uint64_t, char*, size_t) { return MHD_CONTENT_READER_END_WITH_ERROR; }

// The body is copied because callers pass replies that die before the daemon has sent them.
// Destroying the response gives up our own reference; a queued response is kept alive by the
// daemon.
MHD_Result Queue(MHD_Connection* connection, const RankReply& reply) {
    MHD_Response* response =
        reply.dropAfterHeaders
            ? MHD_create_response_from_callback(MHD_SIZE_UNKNOWN, 1024, &DropAfterHeaders, nullptr, nullptr)
            : MHD_create_response_from_buffer(reply.body.size(), const_cast<char*>(reply.body.data()),
                                              MHD_RESPMEM_MUST_COPY);
    if (!response) return MHD_NO;
    MHD_add_response_header(response, "Content-Type", "application/json");
    const MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(reply.status), response);
    MHD_destroy_response(response);
    return queued;
}

// Gives an empty text when the address is unknown or of another family.
std::string Address(MHD_Connection* connection) {
    const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    if (!info || !info->client_addr) return {};
    char text[INET6_ADDRSTRLEN] = {};
    const sockaddr* sa = info->client_addr;
    if (sa->sa_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(sa)->sin_addr, text, sizeof text);
    else if (sa->sa_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(sa)->sin6_addr, text, sizeof text);
    return text;
}

// Counts the CPUs in the affinity mask, not those of the machine: a process pinned to 2 of 16 gets
// 2. If the mask cannot be read, the answer is 1.
int CpusAllowed() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    return std::max(1, CPU_COUNT(&set));
}

MHD_Result AccessHandler(void* cls, MHD_Connection* connection, const char* url, const char* method, const char*,
                         const char* uploadData, size_t* uploadSize, void** requestState) {
    return static_cast<MHD_Result>(
        static_cast<RankServer*>(cls)->OnRequest(connection, url, method, uploadData, uploadSize, requestState));
}

void Completed(void* cls, MHD_Connection* connection, void** requestState, MHD_RequestTerminationCode) {
    static_cast<RankServer*>(cls)->OnCompleted(connection, requestState);
}

void ConnectionEvent(void* cls, MHD_Connection* connection, void** socketState, MHD_ConnectionNotificationCode code) {
    static_cast<RankServer*>(cls)->OnConnection(connection, socketState, code == MHD_CONNECTION_NOTIFY_STARTED);
}

}  // namespace

RankServer::RankServer(RankService& service, RankWriter& writer, RankServerOptions options)
    : service_(service), writer_(writer), options_(std::move(options)) {}

RankServer::~RankServer() { Stop(); }

bool RankServer::Start(std::string* error) {
    // Callers build the errno text before this runs, since close may change errno. No helper
    // thread has started on any failing path, so the socket is all there is to undo.
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        if (listenFd_ >= 0) close(listenFd_);
        listenFd_ = -1;
        return false;
    };
    const bool tls = !options_.tlsCert.empty();
    if (tls && MHD_is_feature_supported(MHD_FEATURE_TLS) != MHD_YES) return fail("this libmicrohttpd serves no HTTPS");

    // The listening socket is ours, so that its backlog is the one asked for.
    const std::string host = options_.bind == "localhost" ? "127.0.0.1" : options_.bind;
    sockaddr_storage address{};
    socklen_t length = 0;
    bool v6 = false;
    // Only literal addresses are taken, IPv4 tried first; no name is looked up apart from the
    // "localhost" replaced above.
    if (inet_pton(AF_INET, host.c_str(), &reinterpret_cast<sockaddr_in*>(&address)->sin_addr) == 1) {
        auto* a = reinterpret_cast<sockaddr_in*>(&address);
        a->sin_family = AF_INET;
        a->sin_port = htons(static_cast<uint16_t>(options_.port));
        length = sizeof(sockaddr_in);
    } else if (inet_pton(AF_INET6, host.c_str(), &reinterpret_cast<sockaddr_in6*>(&address)->sin6_addr) == 1) {
        auto* a = reinterpret_cast<sockaddr_in6*>(&address);
        a->sin6_family = AF_INET6;
        a->sin6_port = htons(static_cast<uint16_t>(options_.port));
        length = sizeof(sockaddr_in6);
        v6 = true;
    } else {
        return fail("cannot listen on " + options_.bind + ": not an IP address");
    }
    listenFd_ = socket(v6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) return fail(std::string("no socket: ") + std::strerror(errno));
    const int on = 1;
    // Lets a restarted service bind again while connections of the previous run linger in
    // TIME_WAIT.
    setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (bind(listenFd_, reinterpret_cast<sockaddr*>(&address), length) != 0)
        return fail("cannot listen on " + options_.bind + ": " + std::strerror(errno));
    if (listen(listenFd_, options_.backlog) != 0) return fail(std::string("cannot listen: ") + std::strerror(errno));
    sockaddr_storage bound{};
    socklen_t boundLength = sizeof bound;
    // With port 0 the kernel picks one, so the real number is read back for Port().
    getsockname(listenFd_, reinterpret_cast<sockaddr*>(&bound), &boundLength);
    port_ = ntohs(v6 ? reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port
                     : reinterpret_cast<sockaddr_in*>(&bound)->sin_port);

    const int threads = options_.threads > 0 ? options_.threads : CpusAllowed();
    // With several threads, connections are accepted here and handed to the daemon, which gives each thread
    // its share in turn; left to accept for themselves, the threads race for each new connection, and a burst
    // of them leaves some threads with many and others with few, idle while their few wait for replies.
    handsOut_ = threads > 1;
    // MHD_OPTION_ARRAY reads entries until MHD_OPTION_END, so that entry has to stay last. The key
    // and certificate entries point into options_, which must not change while the daemon runs.
    std::vector<MHD_OptionItem> items{
        {MHD_OPTION_CONNECTION_LIMIT, options_.maxConnections, nullptr},
        {MHD_OPTION_CONNECTION_MEMORY_LIMIT, static_cast<intptr_t>(options_.headerBufferBytes), nullptr},
        {MHD_OPTION_PER_IP_CONNECTION_LIMIT, options_.perAddressConnections, nullptr},
        {MHD_OPTION_CONNECTION_TIMEOUT, options_.idleSeconds, nullptr},
        {MHD_OPTION_NOTIFY_COMPLETED, reinterpret_cast<intptr_t>(&Completed), this},
        {MHD_OPTION_NOTIFY_CONNECTION, reinterpret_cast<intptr_t>(&ConnectionEvent), this},
    };
    // A single thread accepts for itself, so here the daemon gets the listening socket; otherwise
    // Accept reads from it.
    if (!handsOut_) items.push_back({MHD_OPTION_LISTEN_SOCKET, listenFd_, nullptr});
    if (threads > 1) items.push_back({MHD_OPTION_THREAD_POOL_SIZE, threads, nullptr});
    if (tls) {
        items.push_back({MHD_OPTION_HTTPS_MEM_KEY, 0, const_cast<char*>(options_.tlsKey.c_str())});
        items.push_back({MHD_OPTION_HTTPS_MEM_CERT, 0, const_cast<char*>(options_.tlsCert.c_str())});
    }
    items.push_back({MHD_OPTION_END, 0, nullptr});
    unsigned flags = MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_ALLOW_SUSPEND_RESUME | MHD_USE_TURBO;
    // Without a listening socket, the inter-thread channel is what wakes a polling thread when a
    // connection is added.
    if (handsOut_) flags |= MHD_USE_NO_LISTEN_SOCKET | MHD_USE_ITC;
    if (v6) flags |= MHD_USE_IPv6;
    if (tls) flags |= MHD_USE_TLS;
    daemon_ = MHD_start_daemon(flags, 0, nullptr, nullptr, &AccessHandler, this, MHD_OPTION_ARRAY, items.data(),
                               MHD_OPTION_END);
    if (!daemon_) return fail(tls ? "cannot serve HTTPS with this certificate and key" : "cannot start serving");
    // Started after the daemon because Accept passes connections to daemon_.
    if (handsOut_) acceptor_ = std::thread([this] { Accept(); });
    sweeper_ = std::thread([this] { Sweep(); });
    // Sends delayed replies in order of due time, the map's first entry being the next one due.
    // Once laterStopping_ is set it empties the map without waiting, then ends.
    laterThread_ = std::thread([this] {
        std::unique_lock lock(laterMutex_);
        for (;;) {
            if (later_.empty()) {
                if (laterStopping_) return;
                laterWake_.wait(lock);
                continue;
            }
            auto first = later_.begin();
            // Any wake before the due time goes round again, since an earlier reply may have come
            // in: with one due in 500 ms waiting, one due in 100 ms must go first. After a timeout
            // first is still valid, as inserts leave map iterators intact and only this thread
            // erases.
            if (!laterStopping_ && laterWake_.wait_until(lock, first->first) != std::cv_status::timeout) continue;
            auto [exchange, reply] = std::move(first->second);
            later_.erase(first);
            // Finish runs without the lock, so that threads calling Later are not held up.
            lock.unlock();
            Finish(exchange, std::move(reply));
            lock.lock();
        }
    });
    return true;
}

// A second call, or one after a failed Start, returns here, so the destructor may call it
// regardless.
void RankServer::Stop() {
    if (!daemon_) return;
    if (handsOut_) {
        // A blocked accept returns once its socket is shut down.
        acceptStopping_ = true;
        shutdown(listenFd_, SHUT_RDWR);
        if (acceptor_.joinable()) acceptor_.join();
    } else if (MHD_quiesce_daemon(daemon_) == MHD_INVALID_SOCKET) {
        // A quiesced daemon leaves the listening socket to us; otherwise it closes the socket itself.
        listenFd_ = -1;
    }
    {
        std::lock_guard lock(laterMutex_);
        // Set under the mutex, so the thread cannot test the flag, miss the notice and then sleep
        // on. From here Later finishes replies directly.
        laterStopping_ = true;
    }
    laterWake_.notify_all();
    if (laterThread_.joinable()) laterThread_.join();
    // Every suspended exchange is answered before the daemon goes: the writer is still running.
    for (int i = 0; i < 500 && pending_.load() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The loop above gives up after about 500 x 10 ms = 5 s. A resumed request leaves pending_
    // before its reply is queued, so this pause gives the daemon's threads time to send it.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    {
        std::lock_guard lock(linksMutex_);
        stopping_ = true;
    }
    sweepWake_.notify_all();
    if (sweeper_.joinable()) sweeper_.join();
    // Stays after the joins above: the acceptor uses daemon_, and delayed replies resume its
    // connections.
    MHD_stop_daemon(daemon_);
    daemon_ = nullptr;
    if (listenFd_ >= 0) close(listenFd_);
    listenFd_ = -1;
}

void RankServer::Accept() {
    while (!acceptStopping_) {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        // The accepted socket is non-blocking because the daemon's threads serve many connections
        // each through epoll.
        const int fd = accept4(listenFd_, reinterpret_cast<sockaddr*>(&address), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            // These errors mean the listening socket is gone or shut down. Others, such as an
            // aborted connection or an interrupted call, are simply tried again.
            if (acceptStopping_ || errno == EBADF || errno == EINVAL || errno == ENOTSOCK) return;
            // Out of descriptors or memory: the backlog holds the rest a moment.
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        // The daemon closes it when it will not take it (the caps per address and in all).
        MHD_add_connection(daemon_, fd, reinterpret_cast<sockaddr*>(&address), length);
    }
}

// Called by the daemon once when a connection starts and once when it closes; socketState carries
// the Link between the two calls and on to OnRequest.
void RankServer::OnConnection(MHD_Connection* connection, void** socketState, bool opened) {
    if (opened) {
        auto* link = new Link();
        const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
        link->fd = info ? info->connect_fd : -1;
        // Set before the link is inserted: left at 0, it would look long overdue to the sweeper.
        link->cycleStartMs = SteadyMs();
        *socketState = link;
        std::lock_guard lock(linksMutex_);
        links_.insert(link);
        return;
    }
    auto* link = static_cast<Link*>(*socketState);
    if (!link) return;
    {
        std::lock_guard lock(linksMutex_);
        // Removed under the mutex before the delete, so Sweep, which holds the mutex while it
        // walks the set, cannot meet a freed link.
        links_.erase(link);
    }
    delete link;
    *socketState = nullptr;
}

// Looks about every 200 ms, so a connection is cut at most roughly that much after its deadline.
// The wait releases linksMutex_, letting connections come and go between rounds.
void RankServer::Sweep() {
    std::unique_lock lock(linksMutex_);
    while (!stopping_) {
        sweepWake_.wait_for(lock, std::chrono::milliseconds(200));
        // With a deadline of 10 s and the clock at 25000, this is 15000: a cycle begun at 15000 or
        // earlier is cut, one begun at 15001 stays.
        const int64_t cutBefore = SteadyMs() - int64_t{options_.requestDeadlineSeconds} * 1000;
        for (Link* link : links_) {
            // A busy link is passed over, because its client has sent everything and the wait is
            // on our side.
            if (link->cut || link->busy.load() || link->cycleStartMs.load() > cutBefore || link->fd < 0) continue;
            // The daemon sees the end of the stream and closes the connection itself.
            shutdown(link->fd, SHUT_RDWR);
            link->cut = true;
        }
    }
}

// The daemon calls this several times per request: first with the headers, then for each piece of
// body, then with an upload size of 0, and again after a resume. Returning MHD_YES without
// queueing a reply means carry on.
int RankServer::OnRequest(MHD_Connection* connection, const char* url, const char* method, const char* uploadData,
                          std::size_t* uploadSize, void** requestState) {
    auto* ex = static_cast<Exchange*>(*requestState);
    if (!ex) {
        ex = new Exchange();
        *requestState = ex;
        ex->connection = connection;
        ex->path = url ? url : "";
        ex->remote = Address(connection);
        if (const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT))
            ex->link = static_cast<Link*>(info->socket_context);
        const char* encoding = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "Transfer-Encoding");
        const char* length = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "Content-Length");
        ex->method = method;
        if (std::strcmp(method, "POST") != 0 && std::strcmp(method, "GET") != 0) {
            ex->refusal = Refusal(405, "only POST is served");
        } else if (encoding && strcasecmp(encoding, "identity") != 0) {
            ex->refusal = Refusal(411, "a body needs a Content-Length; chunked bodies are not taken");
        } else if (length) {
            char* end = nullptr;
            // strtoull reports overflow only through errno, so it is cleared first. "12x" is
            // caught by the character left at end.
            errno = 0;
            const unsigned long long n = std::strtoull(length, &end, 10);
            if (errno != 0 || end == length || *end != '\0')
                ex->refusal = Refusal(400, "Content-Length is not a number");
            else if (n > options_.maxBodyBytes)
                ex->refusal = Refusal(413, "body larger than " + std::to_string(options_.maxBodyBytes) + " bytes");
            // With the default limits, a body of 100000 bytes is over 65536 and is read and
            // dropped before its 413, while one of 20000000 is over 16777216 and is refused
            // without being read.
            if (n > options_.discardBodyBytes) return Queue(connection, *ex->refusal);
        }
        return MHD_YES;
    }
    if (*uploadSize > 0) {
        ex->received += *uploadSize;
        if (!ex->refusal) {
            // Tested before appending, so body stays within maxBodyBytes even when no
            // Content-Length was sent.
            if (ex->body.size() + *uploadSize > options_.maxBodyBytes)
                ex->refusal = Refusal(413, "body larger than " + std::to_string(options_.maxBodyBytes) + " bytes");
            else
                ex->body.append(uploadData, *uploadSize);
        }
        *uploadSize = 0;
        // Relies on maxBodyBytes being no larger than discardBodyBytes: a refusal is then set by
        // the time this limit is passed.
        if (ex->received > options_.discardBodyBytes) return Queue(connection, *ex->refusal);
        return MHD_YES;
    }
    // The whole request is in.
    if (ex->ready.load(std::memory_order_acquire)) return Queue(connection, ex->reply);
    // A call that comes before the reply is ready must not prepare the request a second time.
    if (ex->started) return MHD_YES;
    ex->started = true;
    // From here the sweeper leaves the connection alone until OnCompleted, however long the writer
    // takes.
    if (ex->link) ex->link->busy = true;
    if (ex->refusal) return Queue(connection, *ex->refusal);

    RankService::Prepared prepared;
    try {
        // The body is moved out, so ex->body must not be read afterwards. Exceptions are turned
        // into a 500 here because they must not pass through the C library that called us.
        prepared = service_.Prepare(RankRequest{ex->method, ex->path, std::move(ex->body), ex->remote});
    } catch (const std::exception& e) {
        return Queue(connection, Refusal(500, e.what()));
    }
    if (prepared.reply && prepared.reply->delayMs == 0) return Queue(connection, *prepared.reply);
    // A write without a delay is first tried on this thread; if that gives no reply, it goes to
    // the writer and the connection is suspended.
    if (!prepared.reply && prepared.delayMs == 0)
        if (std::optional<RankReply> written = writer_.TryNow(prepared.job)) return Queue(connection, *written);
    // Both steps come before the hand-over, since Finish may run on another thread straight away:
    // its resume needs a suspended connection, and its decrement a counted one.
    MHD_suspend_connection(connection);
    ++pending_;
    if (prepared.reply) {
        const auto at = std::chrono::steady_clock::now() + std::chrono::milliseconds(prepared.reply->delayMs);
        Later(at, ex, std::move(*prepared.reply));
    } else {
        const int delayMs = prepared.delayMs;
        // The raw ex stays valid because a suspended request is not completed before Finish
        // resumes it. A delay starts when the writer's reply arrives, not when the job is
        // submitted.
        writer_.Submit(std::move(prepared.job), [this, ex, delayMs](RankReply reply) {
            if (delayMs > 0)
                Later(std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs), ex, std::move(reply));
            else
                Finish(ex, std::move(reply));
        });
    }
    return MHD_YES;
}

void RankServer::Later(std::chrono::steady_clock::time_point at, Exchange* exchange, RankReply reply) {
    {
        std::lock_guard lock(laterMutex_);
        if (!laterStopping_) {
            later_.emplace(at, std::make_pair(exchange, std::move(reply)));
            laterWake_.notify_all();
            return;
        }
    }
    // Reached only when stopping: the delay thread may already have ended, so a queued reply could
    // be left unsent.
    Finish(exchange, std::move(reply));
}

// The order matters. The reply is stored before ready is released, so the thread that sees ready
// also sees the whole reply. After the resume, OnCompleted may delete the exchange at any moment,
// so it is not touched again.
void RankServer::Finish(Exchange* exchange, RankReply reply) {
    exchange->reply = std::move(reply);
    exchange->ready.store(true, std::memory_order_release);
    MHD_resume_connection(exchange->connection);
    --pending_;
}

// Runs when a request ends, whether answered or broken off, and frees its Exchange.
void RankServer::OnCompleted(MHD_Connection*, void** requestState) {
    auto* ex = static_cast<Exchange*>(*requestState);
    if (!ex) return;
    if (ex->link) {
        // Restarts the clock before busy is cleared; the other way round, the sweeper could see an
        // idle link with its old start time and cut it.
        ex->link->cycleStartMs = SteadyMs();
        ex->link->busy = false;
    }
    delete ex;
    *requestState = nullptr;
}
