// rankd under signed score posts, against the floor of the same machine: the RSA-2048 OAEP private
// decryption that every signed post costs, measured here in the same run with OpenSSL's own call.
//   one core:  rankd pinned to one CPU, one keep-alive connection; its posts per CPU-second over the floor
//   all cores: rankd on every CPU this process may use, many connections; posts per second over cores x floor
//              (taken beside the posts) and over the all-core floor (the decryption on every CPU at once)
//   half load: posts paced at half of the all-core goal (0.35 x cores x floor); their p99
//   slow clients: 1,000 idle and 200 header-dripping connections from 127.0.0.1; posts from 127.0.0.2
// Each prints its ratio on a line of its own ("posts/s per core / RSA floor: X").
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Guid.h"
#include "engine/net/RsaPublicKey.h"
#include "ranking/ZelmorRankHelper.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// CPU seconds a process has used (user + system), from /proc; 0 when unreadable.
double CpuSeconds(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto close = stat.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(stat.substr(close + 2));
    std::string f;
    long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> f; ++i) {
        if (i == 14) utime = std::atoll(f.c_str());
        if (i == 15) stime = std::atoll(f.c_str());
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::vector<int> AllowedCpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    sched_getaffinity(0, sizeof set, &set);
    std::vector<int> cpus;
    for (int i = 0; i < CPU_SETSIZE; ++i)
        if (CPU_ISSET(i, &set)) cpus.push_back(i);
    return cpus;
}

double LoadAverage() {
    double load[1] = {0};
    getloadavg(load, 1);
    return load[0];
}

int Spawn(std::vector<std::string> args, int out) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (out >= 0) posix_spawn_file_actions_adddup2(&actions, out, 1);
    pid_t pid = -1;
    posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// The test keys, made once for the whole program.
struct Keys {
    fs::path dir;
    std::string pass;
    std::optional<eng::RsaPublicKey> publicKey;
};
const Keys& BenchKeys() {
    static Keys keys = [] {
        Keys k;
        k.dir = fs::temp_directory_path() / ("rankd-bench-" + eng::NewGuid());
        int pid = Spawn({PLUMORA_RANKD, "--make-keys", k.dir.string()}, -1);
        int status = 0;
        waitpid(pid, &status, 0);
        k.pass = ReadAll(k.dir / "pass_phrase.txt");
        k.pass.erase(k.pass.find_last_not_of("\n") + 1);
        k.publicKey = eng::RsaPublicKey::FromXml(ReadAll(k.dir / "public_key.xml"));
        return k;
    }();
    return keys;
}

// A rankd on a fresh store, optionally pinned to CPUs; stopped when the object goes.
class Rankd {
public:
    explicit Rankd(const std::string& cpus, std::vector<std::string> extra = {}) {
        const Keys& keys = BenchKeys();
        db_ = keys.dir / ("rank-" + eng::NewGuid() + ".db");
        std::vector<std::string> args;
        if (!cpus.empty()) args = {"taskset", "-c", cpus};
        for (std::string a :
             {std::string(PLUMORA_RANKD), std::string("--port"), std::string("0"), std::string("--db"), db_.string(),
              std::string("--key"), (keys.dir / "private_key.pem").string(), std::string("--pass-file"),
              (keys.dir / "pass_phrase.txt").string(), std::string("--idle-exit"), std::string("120")})
            args.push_back(a);
        args.insert(args.end(), extra.begin(), extra.end());
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = Spawn(args, fds[1]);
        close(fds[1]);
        char line[256] = {};
        ssize_t n = read(fds[0], line, sizeof line - 1);
        close(fds[0]);
        std::string text(line, n > 0 ? static_cast<size_t>(n) : 0);
        auto at = text.find("127.0.0.1:");
        if (at != std::string::npos) port_ = std::atoi(text.c_str() + at + 10);
    }
    ~Rankd() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
        std::error_code ec;
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(db_.string() + suffix, ec);
    }
    int Port() const { return port_; }
    int Pid() const { return pid_; }

private:
    fs::path db_;
    int pid_ = -1;
    int port_ = 0;
};

// Signed score posts made ahead, as many clients would make them; only the service's side is measured.
std::vector<std::string> Bodies(int count, const std::string& tag) {
    const Keys& keys = BenchKeys();
    std::vector<std::string> bodies(static_cast<size_t>(count));
    const int makers = std::max(1, static_cast<int>(AllowedCpus().size()));
    std::vector<std::thread> threads;
    for (int m = 0; m < makers; ++m)
        threads.emplace_back([&, m] {
            for (int i = m; i < count; i += makers) {
                const int score = 1000 + i;
                const std::string user = tag + "-" + std::to_string(i % 500);
                const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                                     std::chrono::system_clock::now().time_since_epoch())
                                     .count();
                const std::string token = "key=" + keys.pass + ",time=" + std::to_string(now) + ",requestkey=" + user +
                                          "_" + std::to_string(now) + "_" + eng::NewGuid() + "_" +
                                          std::to_string(i + 1) + ",vv=1.0.0,s=" + std::to_string(score);
                nlohmann::ordered_json body{
                    {"UserID", user}, {"Username", "Bench"}, {"Score", score}, {"Country", "English"}};
                body["inputs"] = {{"image2", *keys.publicKey->EncryptOaepSha1Base64(token)}};
                bodies[static_cast<size_t>(i)] = body.dump();
            }
        });
    for (auto& t : threads) t.join();
    return bodies;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(static_cast<double>(v.size()) * p))];
}

// The service's private key set up for OAEP decryption, and a token to open: what every signed post costs.
// One per thread: a context is not shared.
class RsaDecryption {
public:
    RsaDecryption() {
        const Keys& keys = BenchKeys();
        const std::string pem = ReadAll(keys.dir / "private_key.pem");
        BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
        pkey_ = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
        BIO_free(bio);
        ctx_ = EVP_PKEY_CTX_new(pkey_, nullptr);
        EVP_PKEY_decrypt_init(ctx_);
        EVP_PKEY_CTX_set_rsa_padding(ctx_, RSA_PKCS1_OAEP_PADDING);
        EVP_PKEY_CTX_set_rsa_oaep_md(ctx_, EVP_sha1());
        EVP_PKEY_CTX_set_rsa_mgf1_md(ctx_, EVP_sha1());
        const std::string token = "key=" + keys.pass + ",time=1700000000,requestkey=floor,vv=1.0.0,s=900";
        const std::string b64 = *keys.publicKey->EncryptOaepSha1Base64(token);
        cipher_.resize(512);
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(cipher_.data()),
                        reinterpret_cast<const unsigned char*>(b64.data()), static_cast<int>(b64.size()));
        cipher_.resize(256);
    }
    ~RsaDecryption() {
        EVP_PKEY_CTX_free(ctx_);
        EVP_PKEY_free(pkey_);
    }
    RsaDecryption(const RsaDecryption&) = delete;
    RsaDecryption& operator=(const RsaDecryption&) = delete;
    void Once() {
        unsigned char out[512];
        size_t len = sizeof out;
        EVP_PKEY_decrypt(ctx_, out, &len, reinterpret_cast<const unsigned char*>(cipher_.data()), cipher_.size());
    }

private:
    EVP_PKEY* pkey_ = nullptr;
    EVP_PKEY_CTX* ctx_ = nullptr;
    std::string cipher_;
};

void PinThisThread(int cpu) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    sched_setaffinity(0, sizeof one, &one);
}

// Private decryptions per CPU-second of one thread pinned to one CPU: the floor every post stands on. Chunks
// of it can be taken between the posts of a run, so that both stand on the same machine state.
class RsaFloorMeter {
public:
    // `ops` decryptions on a thread pinned to `cpu`, added to the tally.
    void Run(int ops, int cpu) {
        std::thread pinned([&] {
            PinThisThread(cpu);
            const double start = ThreadCpuSeconds();
            for (int i = 0; i < ops; ++i) rsa_.Once();
            seconds_ += ThreadCpuSeconds() - start;
        });
        pinned.join();
        ops_ += ops;
    }
    double Rate() const { return seconds_ > 0 ? ops_ / seconds_ : 0; }

private:
    RsaDecryption rsa_;
    double ops_ = 0, seconds_ = 0;
};

// The decryption on every CPU this process may use at once, one pinned thread each: what the machine can do
// with all its cores, which on a VM or with shared cores can be well under cores x the one-core floor.
struct AllCoreFloor {
    double perSecond = 0;     // decryptions per wall-clock second, all threads together
    double perCpuSecond = 0;  // per CPU-second of those threads
};
AllCoreFloor MeasureAllCoreFloor(std::chrono::milliseconds length) {
    const std::vector<int> cpus = AllowedCpus();
    std::vector<std::unique_ptr<RsaDecryption>> keys;
    for (size_t i = 0; i < cpus.size(); ++i) keys.push_back(std::make_unique<RsaDecryption>());
    std::atomic<int> ready{0};
    std::atomic<bool> go{false}, stop{false};
    std::vector<double> ops(cpus.size()), cpuSeconds(cpus.size());
    std::vector<std::thread> threads;
    for (size_t i = 0; i < cpus.size(); ++i)
        threads.emplace_back([&, i] {
            PinThisThread(cpus[i]);
            ++ready;
            while (!go) std::this_thread::yield();
            const double start = ThreadCpuSeconds();
            while (!stop) {
                keys[i]->Once();
                ++ops[i];
            }
            cpuSeconds[i] = ThreadCpuSeconds() - start;
        });
    while (ready < static_cast<int>(cpus.size())) std::this_thread::yield();
    const auto start = Clock::now();
    go = true;
    std::this_thread::sleep_for(length);
    stop = true;
    for (auto& t : threads) t.join();
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    double allOps = 0, allCpu = 0;
    for (size_t i = 0; i < cpus.size(); ++i) {
        allOps += ops[i];
        allCpu += cpuSeconds[i];
    }
    return AllCoreFloor{allOps / wall, allCpu > 0 ? allOps / allCpu : 0};
}

double RsaFloor() {
    static double floor = [] {
        RsaFloorMeter meter;
        meter.Run(3000, AllowedCpus().back());
        std::printf("RSA-2048 OAEP private decryptions per CPU-second on one core (floor): %.0f\n", meter.Rate());
        return meter.Rate();
    }();
    return floor;
}

// The whole request of a post, made ahead: the load's clients only copy bytes.
std::string RequestBytes(const std::string& body) {
    return std::string("POST ") + ZelmorRankHelper::kRankPath +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::vector<std::string> Requests(const std::vector<std::string>& bodies) {
    std::vector<std::string> out;
    out.reserve(bodies.size());
    for (const std::string& b : bodies) out.push_back(RequestBytes(b));
    return out;
}

// A connection to rankd on loopback from the source address `from`; -1 when it cannot be made.
int ConnectFrom(const char* from, int port) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in source{}, target{};
    source.sin_family = target.sin_family = AF_INET;
    inet_pton(AF_INET, from, &source.sin_addr);
    inet_pton(AF_INET, "127.0.0.1", &target.sin_addr);
    target.sin_port = htons(static_cast<uint16_t>(port));
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0 ||
        connect(fd, reinterpret_cast<sockaddr*>(&target), sizeof target) != 0) {
        if (fd >= 0) close(fd);
        return -1;
    }
    return fd;
}

// The status of the reply at the head of `in` once it is whole, taken out of `in`; 0 while it is not.
int TakeReply(std::string& in) {
    const size_t headEnd = in.find("\r\n\r\n");
    if (headEnd == std::string::npos) return 0;
    size_t length = 0;
    for (const char* name : {"\r\nContent-Length:", "\r\ncontent-length:"})
        if (size_t at = in.find(name); at != std::string::npos && at < headEnd)
            length = std::strtoull(in.c_str() + at + std::strlen(name), nullptr, 10);
    if (in.size() < headEnd + 4 + length) return 0;
    const int status = in.starts_with("HTTP/1.1 ") ? std::atoi(in.c_str() + 9) : 500;
    in.erase(0, headEnd + 4 + length);
    return status;
}

// One keep-alive connection that writes each request whole, in one send, as the game's HTTP client does with a
// score post, and waits for its reply.
class KeepAliveClient {
public:
    explicit KeepAliveClient(int port) {
        fd_ = ConnectFrom("127.0.0.1", port);
        if (fd_ < 0) return;
        const int on = 1;
        setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        timeval timeout{30, 0};
        setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    }
    ~KeepAliveClient() {
        if (fd_ >= 0) close(fd_);
    }
    KeepAliveClient(const KeepAliveClient&) = delete;
    KeepAliveClient& operator=(const KeepAliveClient&) = delete;

    // The reply's status; 0 when the connection broke or no reply came within 30 s.
    int Post(const std::string& request) {
        if (fd_ < 0) return 0;
        for (size_t written = 0; written < request.size();) {
            const ssize_t n = send(fd_, request.data() + written, request.size() - written, MSG_NOSIGNAL);
            if (n <= 0) return 0;
            written += static_cast<size_t>(n);
        }
        char buffer[8192];
        for (;;) {
            if (const int status = TakeReply(in_)) return status;
            const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0) return 0;
            in_.append(buffer, static_cast<size_t>(n));
        }
    }

private:
    int fd_ = -1;
    std::string in_;
};

void BM_RsaFloor(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(RsaFloor());
    state.counters["decrypts_per_cpu_s"] = RsaFloor();
}
BENCHMARK(BM_RsaFloor)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_RankdOneCore(benchmark::State& state) {
    // rankd and the floor's chunks take turns on the same CPU.
    const int cpu = AllowedCpus().back();
    RsaFloorMeter floorMeter;
    Rankd rankd(std::to_string(cpu));
    if (!rankd.Port()) {
        state.SkipWithError("rankd did not start");
        return;
    }
    const std::vector<std::string> requests = Requests(Bodies(6000, "one"));
    KeepAliveClient client(rankd.Port());
    std::vector<double> micros;
    size_t next = 0, failed = 0;
    // A short warm-up: the store's pages and the threads' keys.
    for (int i = 0; i < 200; ++i) client.Post(requests[next++]);
    const double cpuBefore = CpuSeconds(rankd.Pid());
    for (auto _ : state) {
        if (next == requests.size()) {
            state.SkipWithError("ran out of bodies");
            break;
        }
        auto start = Clock::now();
        const int status = client.Post(requests[next++]);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        if (status != 200) ++failed;
        if (micros.size() % 50 == 0) {
            state.PauseTiming();
            floorMeter.Run(20, cpu);
            state.ResumeTiming();
        }
    }
    const double cpuUsed = CpuSeconds(rankd.Pid()) - cpuBefore;
    const double floor = floorMeter.Rate();
    state.counters["p50_us"] = Percentile(micros, 0.5);
    state.counters["p99_us"] = Percentile(micros, 0.99);
    state.counters["failed"] = static_cast<double>(failed);
    if (cpuUsed > 0) {
        const double perCore = static_cast<double>(micros.size()) / cpuUsed;
        state.counters["posts_per_cpu_s"] = perCore;
        state.counters["floor_per_cpu_s"] = floor;
        state.counters["ratio"] = perCore / floor;
        std::printf("posts/s per core / RSA floor: %.3f (%.0f / %.0f; load average %.1f)\n", perCore / floor, perCore,
                    floor, LoadAverage());
    }
}
BENCHMARK(BM_RankdOneCore)->Iterations(5000)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Keep-alive connections that each post their share one after another (closed loop), or paced to `rate` in
// all; a few threads with one epoll set each carry all of them, so that the clients take little of the CPUs
// that rankd is measured on.
struct LoadResult {
    double seconds = 0;
    size_t posts = 0, failed = 0;
    std::vector<double> micros;
};

class LoadClients {
public:
    LoadClients(int port, const std::vector<std::string>& requests, double rate, Clock::time_point start,
                std::atomic<size_t>& next)
        : port_(port), requests_(requests), rate_(rate), start_(start), next_(next) {}

    // Carries `connections` until every request is answered; its latencies and failures go into `out`.
    void Run(int connections, LoadResult& out, std::mutex& outMutex) {
        epoll_ = epoll_create1(EPOLL_CLOEXEC);
        conns_.resize(static_cast<size_t>(connections));
        for (size_t c = 0; c < conns_.size(); ++c) Open(c);
        std::vector<size_t> idle;
        for (size_t c = 0; c < conns_.size(); ++c)
            if (conns_[c].fd >= 0) idle.push_back(c);
        // A post taken and waiting for its time (paced) or for an idle connection.
        size_t due = 0;
        bool haveDue = false, drained = false;
        epoll_event events[64];
        for (;;) {
            while (!idle.empty()) {
                if (!haveDue && !drained) {
                    due = next_++;
                    haveDue = due < requests_.size();
                    drained = !haveDue;
                }
                if (!haveDue || (rate_ > 0 && Clock::now() < DueAt(due))) break;
                const size_t c = idle.back();
                idle.pop_back();
                Send(c, due);
                haveDue = false;
            }
            if ((drained && idle.size() == Usable()) || Usable() == 0) break;
            int timeoutMs = -1;
            if (haveDue && !idle.empty()) {
                const auto wait = DueAt(due) - Clock::now();
                timeoutMs =
                    std::max<int>(0, static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(wait).count()));
            }
            const int n = epoll_wait(epoll_, events, 64, timeoutMs);
            for (int e = 0; e < n; ++e) {
                const size_t c = events[e].data.u64;
                Conn& conn = conns_[c];
                if (events[e].events & EPOLLOUT) Flush(c);
                if (!(events[e].events & (EPOLLIN | EPOLLERR | EPOLLHUP))) continue;
                const int status = Receive(c);
                if (status == 0) continue;  // the reply is not whole yet
                if (!conn.busy) {
                    // rankd closed a connection between posts: it is opened again, or left out.
                    Open(c);
                    if (conns_[c].fd < 0) idle.erase(std::find(idle.begin(), idle.end(), c));
                    continue;
                }
                conn.busy = false;
                mine_.push_back(std::chrono::duration<double, std::micro>(Clock::now() - conn.sent).count());
                if (status != 200) ++failed_;
                if (status < 0) Open(c);  // the connection broke: a new one for the rest
                if (conns_[c].fd >= 0) idle.push_back(c);
            }
        }
        for (Conn& conn : conns_)
            if (conn.fd >= 0) close(conn.fd);
        close(epoll_);
        std::lock_guard lock(outMutex);
        out.micros.insert(out.micros.end(), mine_.begin(), mine_.end());
        out.failed += failed_;
    }

private:
    struct Conn {
        int fd = -1;
        size_t request = 0, written = 0;
        bool busy = false;  // a post is out and its reply not yet whole
        std::string in;
        Clock::time_point sent;
    };

    Clock::time_point DueAt(size_t i) const {
        return start_ + std::chrono::duration_cast<Clock::duration>(
                            std::chrono::duration<double>(static_cast<double>(i) / rate_));
    }
    size_t Usable() const {
        return static_cast<size_t>(
            std::count_if(conns_.begin(), conns_.end(), [](const Conn& c) { return c.fd >= 0; }));
    }

    void Open(size_t c) {
        Conn& conn = conns_[c];
        if (conn.fd >= 0) {
            epoll_ctl(epoll_, EPOLL_CTL_DEL, conn.fd, nullptr);
            close(conn.fd);
        }
        conn = Conn{};
        const int fd = ConnectFrom("127.0.0.1", port_);
        if (fd < 0) return;
        const int on = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        epoll_event ev{};
        ev.events = EPOLLIN;
        ev.data.u64 = c;
        epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &ev);
        conn.fd = fd;
    }

    void Send(size_t c, size_t i) {
        Conn& conn = conns_[c];
        conn.request = i;
        conn.written = 0;
        conn.busy = true;
        conn.sent = Clock::now();
        Flush(c);
    }

    // Writes what the socket takes; the rest when it says it has room.
    void Flush(size_t c) {
        Conn& conn = conns_[c];
        const std::string& request = requests_[conn.request];
        while (conn.written < request.size()) {
            const ssize_t n = send(conn.fd, request.data() + conn.written, request.size() - conn.written, MSG_NOSIGNAL);
            if (n <= 0) break;
            conn.written += static_cast<size_t>(n);
        }
        epoll_event ev{};
        ev.events = EPOLLIN | (conn.written < request.size() ? EPOLLOUT : 0u);
        ev.data.u64 = c;
        epoll_ctl(epoll_, EPOLL_CTL_MOD, conn.fd, &ev);
    }

    // The reply's status once it is whole, 0 while it is not, -1 when the connection broke.
    int Receive(size_t c) {
        Conn& conn = conns_[c];
        char buffer[8192];
        for (;;) {
            const ssize_t n = recv(conn.fd, buffer, sizeof buffer, 0);
            if (n > 0) {
                conn.in.append(buffer, static_cast<size_t>(n));
                continue;
            }
            if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) return -1;
            break;
        }
        return TakeReply(conn.in);
    }

    int port_;
    const std::vector<std::string>& requests_;
    double rate_;
    Clock::time_point start_;
    std::atomic<size_t>& next_;
    int epoll_ = -1;
    std::vector<Conn> conns_;
    std::vector<double> mine_;
    size_t failed_ = 0;
};

LoadResult Load(int port, const std::vector<std::string>& requests, int connections, double rate,
                int clientThreads = 2) {
    LoadResult out;
    std::mutex mutex;
    std::atomic<size_t> next{0};
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (int t = 0; t < clientThreads; ++t)
        threads.emplace_back([&, t] {
            LoadClients clients(port, requests, rate, start, next);
            clients.Run(connections / clientThreads + (t < connections % clientThreads ? 1 : 0), out, mutex);
        });
    for (auto& t : threads) t.join();
    out.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    out.posts = out.micros.size();
    return out;
}

// Many players behind one address here: the per-address cap is lifted.
const std::vector<std::string> kManyClients{"--max-per-address", "4096"};

void BM_RankdAllCores(benchmark::State& state) {
    const double startFloor = RsaFloor();
    const int cores = static_cast<int>(AllowedCpus().size());
    Rankd rankd("", kManyClients);
    if (!rankd.Port()) {
        state.SkipWithError("rankd did not start");
        return;
    }
    const int posts = std::max(20000, static_cast<int>(startFloor * cores * 3));
    const std::vector<std::string> requests = Requests(Bodies(posts, "all"));
    const double load = LoadAverage();
    // Both floors just before and just after the posts, so that they see the machine the posts saw: a figure
    // taken once at the start can fall in a moment the machine was slower or faster than while they ran.
    RsaFloorMeter oneCore;
    oneCore.Run(600, AllowedCpus().back());
    const AllCoreFloor before = MeasureAllCoreFloor(std::chrono::milliseconds(1500));
    LoadResult r;
    const double cpuBefore = CpuSeconds(rankd.Pid()), clientsBefore = CpuSeconds(getpid());
    for (auto _ : state) r = Load(rankd.Port(), requests, 4 * cores, 0);
    const double cpuUsed = CpuSeconds(rankd.Pid()) - cpuBefore;
    const double clientsUsed = CpuSeconds(getpid()) - clientsBefore;
    const AllCoreFloor after = MeasureAllCoreFloor(std::chrono::milliseconds(1500));
    oneCore.Run(600, AllowedCpus().back());
    const double floor = oneCore.Rate();
    const double allFloor = (before.perSecond + after.perSecond) / 2;
    const double allFloorPerCpu = (before.perCpuSecond + after.perCpuSecond) / 2;
    const double rate = static_cast<double>(r.posts) / r.seconds;
    // How many cores rankd had while the posts ran, and what it did with each.
    state.counters["rankd_cores_used"] = cpuUsed / r.seconds;
    state.counters["client_cores_used"] = clientsUsed / r.seconds;
    if (cpuUsed > 0) state.counters["posts_per_cpu_s"] = static_cast<double>(r.posts) / cpuUsed;
    state.counters["posts_per_s"] = rate;
    state.counters["ratio"] = rate / (cores * floor);
    state.counters["all_core_floor_per_s"] = allFloor;
    state.counters["ratio_all_core_floor"] = rate / allFloor;
    state.counters["p99_us"] = Percentile(r.micros, 0.99);
    state.counters["failed"] = static_cast<double>(r.failed);
    state.counters["floor_per_cpu_s"] = floor;
    std::printf(
        "posts/s on all %d cores / (%d x RSA floor): %.3f (%.0f / %.0f; rankd used %.1f cores, %.0f posts per "
        "CPU-second, the clients %.1f cores; the floor beside the posts %.0f, at the start %.0f; load average "
        "%.1f before)\n",
        cores, cores, rate / (cores * floor), rate, cores * floor, cpuUsed / r.seconds,
        cpuUsed > 0 ? static_cast<double>(r.posts) / cpuUsed : 0.0, clientsUsed / r.seconds, floor, startFloor, load);
    std::printf(
        "posts/s on all %d cores / all-core RSA floor: %.3f (%.0f / %.0f; the floor on %d threads at once: %.0f "
        "per CPU-second, %.2f x the one-core floor; before %.0f, after %.0f)\n",
        cores, rate / allFloor, rate, allFloor, cores, allFloorPerCpu, allFloor / (cores * floor), before.perSecond,
        after.perSecond);
}
BENCHMARK(BM_RankdAllCores)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_RankdHalfLoadLatency(benchmark::State& state) {
    const double floor = RsaFloor();
    const int cores = static_cast<int>(AllowedCpus().size());
    Rankd rankd("", kManyClients);
    if (!rankd.Port()) {
        state.SkipWithError("rankd did not start");
        return;
    }
    const double rate = 0.35 * cores * floor;
    const std::vector<std::string> requests = Requests(Bodies(static_cast<int>(rate * 5), "half"));
    LoadResult r;
    for (auto _ : state) r = Load(rankd.Port(), requests, 8 * cores, rate);
    const double p99 = Percentile(r.micros, 0.99) / 1000.0;
    state.counters["target_posts_per_s"] = rate;
    state.counters["posts_per_s"] = static_cast<double>(r.posts) / r.seconds;
    state.counters["p50_ms"] = Percentile(r.micros, 0.5) / 1000.0;
    state.counters["p99_ms"] = p99;
    state.counters["failed"] = static_cast<double>(r.failed);
    std::printf("p99 at %.0f posts/s (0.35 x %d x RSA floor): %.1f ms (load average %.1f)\n", rate, cores, p99,
                LoadAverage());
}
BENCHMARK(BM_RankdHalfLoadLatency)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// One POST on a connection of its own from `from`; the reply's status (0: none within 30 s).
int PostFrom(const char* from, int port, const std::string& body) {
    int fd = ConnectFrom(from, port);
    if (fd < 0) return 0;
    const std::string request = std::string("POST ") + ZelmorRankHelper::kRankPath +
                                " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + std::to_string(body.size()) +
                                "\r\nConnection: close\r\n\r\n" + body;
    timeval timeout{30, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    std::string reply;
    if (send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
        char buffer[4096];
        for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;) reply.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    return reply.starts_with("HTTP/1.1 ") ? std::atoi(reply.c_str() + 9) : 0;
}

void BM_RankdSlowClients(benchmark::State& state) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
    Rankd rankd("");
    if (!rankd.Port()) {
        state.SkipWithError("rankd did not start");
        return;
    }
    std::vector<std::string> bodies = Bodies(1000, "slow");
    std::vector<int> held;
    for (int i = 0; i < 1000; ++i)
        if (int fd = ConnectFrom("127.0.0.1", rankd.Port()); fd >= 0) held.push_back(fd);
    const std::string start = std::string("POST ") + ZelmorRankHelper::kRankPath + " HTTP/1.1\r\nHost: x\r\n";
    std::vector<int> dripping;
    for (int i = 0; i < 200; ++i)
        if (int fd = ConnectFrom("127.0.0.1", rankd.Port()); fd >= 0) {
            send(fd, start.data(), start.size(), MSG_NOSIGNAL);
            dripping.push_back(fd);
        }
    std::atomic<bool> running{true};
    std::thread drip([&] {
        for (int line = 0; line < 120 && running; ++line) {
            for (int fd : dripping) send(fd, "X-Slow: 1\r\n", 11, MSG_NOSIGNAL);
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
    });
    // Posts from another address, each on a connection of its own: what a newcomer sees.
    std::vector<double> micros;
    size_t failed = 0, next = 0;
    for (auto _ : state) {
        const auto sent = Clock::now();
        micros.push_back(0);
        if (PostFrom("127.0.0.2", rankd.Port(), bodies[next++ % bodies.size()]) != 200) ++failed;
        micros.back() = std::chrono::duration<double, std::micro>(Clock::now() - sent).count();
    }
    running = false;
    drip.join();
    for (int fd : held) close(fd);
    for (int fd : dripping) close(fd);
    const double p99 = Percentile(micros, 0.99) / 1000.0;
    state.counters["p50_ms"] = Percentile(micros, 0.5) / 1000.0;
    state.counters["p99_ms"] = p99;
    state.counters["failed"] = static_cast<double>(failed);
    std::printf("p99 of posts from 127.0.0.2 beside 1000 idle and 200 dripping connections: %.1f ms (%zu failed)\n",
                p99, failed);
}
BENCHMARK(BM_RankdSlowClients)->Iterations(800)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
