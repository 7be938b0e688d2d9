// rankd under signed score posts, against the floor of the same machine: the RSA-2048 OAEP private
// decryption that every signed post costs, measured here in the same run with OpenSSL's own call.
//   one core:  rankd pinned to one CPU, one keep-alive connection; its posts per CPU-second over the floor
//   all cores: rankd on every CPU this process may use, many connections; posts per second over cores x floor
//   half load: posts paced at half of the all-core goal (0.35 x cores x floor); their p99
//   slow clients: 1,000 idle and 200 header-dripping connections from 127.0.0.1; posts from 127.0.0.2
// Each prints its ratio on a line of its own ("posts/s per core / RSA floor: X").
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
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

// Private decryptions per CPU-second of one thread pinned to one CPU: the floor every post stands on. Chunks
// of it can be taken between the posts of a run, so that both stand on the same machine state.
class RsaFloorMeter {
public:
    RsaFloorMeter() {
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
    ~RsaFloorMeter() {
        EVP_PKEY_CTX_free(ctx_);
        EVP_PKEY_free(pkey_);
    }
    // `ops` decryptions on a thread pinned to `cpu`, added to the tally.
    void Run(int ops, int cpu) {
        std::thread pinned([&] {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(cpu, &one);
            sched_setaffinity(0, sizeof one, &one);
            unsigned char out[512];
            const double start = ThreadCpuSeconds();
            for (int i = 0; i < ops; ++i) {
                size_t len = sizeof out;
                EVP_PKEY_decrypt(ctx_, out, &len, reinterpret_cast<const unsigned char*>(cipher_.data()),
                                 cipher_.size());
            }
            seconds_ += ThreadCpuSeconds() - start;
        });
        pinned.join();
        ops_ += ops;
    }
    double Rate() const { return seconds_ > 0 ? ops_ / seconds_ : 0; }

private:
    EVP_PKEY* pkey_ = nullptr;
    EVP_PKEY_CTX* ctx_ = nullptr;
    std::string cipher_;
    double ops_ = 0, seconds_ = 0;
};

double RsaFloor() {
    static double floor = [] {
        RsaFloorMeter meter;
        meter.Run(3000, AllowedCpus().back());
        std::printf("RSA-2048 OAEP private decryptions per CPU-second on one core (floor): %.0f\n", meter.Rate());
        return meter.Rate();
    }();
    return floor;
}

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
    std::vector<std::string> bodies = Bodies(6000, "one");
    httplib::Client client("127.0.0.1", rankd.Port());
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    std::vector<double> micros;
    size_t next = 0, failed = 0;
    // A short warm-up: the store's pages and the threads' keys.
    for (int i = 0; i < 200; ++i) client.Post(ZelmorRankHelper::kRankPath, bodies[next++], "application/json");
    const double cpuBefore = CpuSeconds(rankd.Pid());
    for (auto _ : state) {
        if (next == bodies.size()) {
            state.SkipWithError("ran out of bodies");
            break;
        }
        auto start = Clock::now();
        auto res = client.Post(ZelmorRankHelper::kRankPath, bodies[next++], "application/json;charset=utf-8");
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        if (!res || res->status != 200) ++failed;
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

// Connections that each post their share one after another (closed loop), or paced to `rate` in all.
struct LoadResult {
    double seconds = 0;
    size_t posts = 0, failed = 0;
    std::vector<double> micros;
};
LoadResult Load(int port, const std::vector<std::string>& bodies, int connections, double rate) {
    LoadResult out;
    std::mutex mutex;
    std::atomic<size_t> next{0};
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (int c = 0; c < connections; ++c)
        threads.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            client.set_read_timeout(30);
            std::vector<double> mine;
            size_t failed = 0;
            for (size_t i; (i = next++) < bodies.size();) {
                if (rate > 0) {
                    // Post i is due at i / rate seconds from the start.
                    std::this_thread::sleep_until(start +
                                                  std::chrono::duration_cast<Clock::duration>(
                                                      std::chrono::duration<double>(static_cast<double>(i) / rate)));
                }
                const auto sent = Clock::now();
                auto res = client.Post(ZelmorRankHelper::kRankPath, bodies[i], "application/json");
                mine.push_back(std::chrono::duration<double, std::micro>(Clock::now() - sent).count());
                if (!res || res->status != 200) ++failed;
            }
            (void)c;
            std::lock_guard lock(mutex);
            out.micros.insert(out.micros.end(), mine.begin(), mine.end());
            out.failed += failed;
        });
    for (auto& t : threads) t.join();
    out.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    out.posts = out.micros.size();
    return out;
}

// Many players behind one address here: the per-address cap is lifted.
const std::vector<std::string> kManyClients{"--max-per-address", "4096"};

void BM_RankdAllCores(benchmark::State& state) {
    const double floor = RsaFloor();
    const int cores = static_cast<int>(AllowedCpus().size());
    Rankd rankd("", kManyClients);
    if (!rankd.Port()) {
        state.SkipWithError("rankd did not start");
        return;
    }
    const int posts = std::max(20000, static_cast<int>(floor * cores * 3));
    std::vector<std::string> bodies = Bodies(posts, "all");
    const double load = LoadAverage();
    LoadResult r;
    const double cpuBefore = CpuSeconds(rankd.Pid());
    for (auto _ : state) r = Load(rankd.Port(), bodies, 4 * cores, 0);
    const double rate = static_cast<double>(r.posts) / r.seconds;
    // How many cores rankd had while the posts ran, and what it did with each.
    const double cpuUsed = CpuSeconds(rankd.Pid()) - cpuBefore;
    state.counters["rankd_cores_used"] = cpuUsed / r.seconds;
    if (cpuUsed > 0) state.counters["posts_per_cpu_s"] = static_cast<double>(r.posts) / cpuUsed;
    state.counters["posts_per_s"] = rate;
    state.counters["ratio"] = rate / (cores * floor);
    state.counters["p99_us"] = Percentile(r.micros, 0.99);
    state.counters["failed"] = static_cast<double>(r.failed);
    std::printf(
        "posts/s on all %d cores / (%d x RSA floor): %.3f (%.0f / %.0f; rankd used %.1f cores, %.0f posts per "
        "CPU-second; load average %.1f before)\n",
        cores, cores, rate / (cores * floor), rate, cores * floor, cpuUsed / r.seconds,
        cpuUsed > 0 ? static_cast<double>(r.posts) / cpuUsed : 0.0, load);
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
    std::vector<std::string> bodies = Bodies(static_cast<int>(rate * 5), "half");
    LoadResult r;
    for (auto _ : state) r = Load(rankd.Port(), bodies, 8 * cores, rate);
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
