// rankd under signed score posts: one keep-alive loopback connection, the service pinned to one core.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Guid.h"
#include "engine/net/RsaPublicKey.h"
#include "ranking/ZelmorRankHelper.h"

extern char** environ;

namespace {

std::string ReadAll(const std::filesystem::path& p) {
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
    // After the name: state is field 3, utime field 14, stime field 15.
    for (int i = 3; i <= 15 && fields >> f; ++i) {
        if (i == 14) utime = std::atoll(f.c_str());
        if (i == 15) stime = std::atoll(f.c_str());
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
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

void BM_RankdSignedScorePosts(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("rankd-bench-" + eng::NewGuid());
    int pid = Spawn({PLUMORA_RANKD, "--make-keys", dir.string()}, -1);
    int status = 0;
    waitpid(pid, &status, 0);
    std::string pass = ReadAll(dir / "pass_phrase.txt");
    pass.erase(pass.find_last_not_of("\n") + 1);
    auto key = eng::RsaPublicKey::FromXml(ReadAll(dir / "public_key.xml"));
    if (!key) {
        state.SkipWithError("no key");
        return;
    }
    int fds[2];
    if (pipe(fds) != 0) return;
    pid = Spawn(
        {"taskset", "-c", "1", PLUMORA_RANKD, "--port", "0", "--db", (dir / "rank.db").string(), "--key",
         (dir / "private_key.pem").string(), "--pass-file", (dir / "pass_phrase.txt").string(), "--idle-exit", "60"},
        fds[1]);
    close(fds[1]);
    char line[256] = {};
    ssize_t n = read(fds[0], line, sizeof line - 1);
    close(fds[0]);
    std::string text(line, n > 0 ? static_cast<size_t>(n) : 0);
    auto at = text.find("127.0.0.1:");
    if (at == std::string::npos) {
        state.SkipWithError("rankd did not start");
        return;
    }
    const int port = std::atoi(text.c_str() + at + 10);

    // Bodies are made ahead, as many clients would; only the service's side is timed.
    const int kBodies = 20000;
    std::vector<std::string> bodies;
    bodies.reserve(kBodies);
    for (int i = 0; i < kBodies; ++i) {
        const int score = 1000 + i;
        const std::string user = "bench-" + std::to_string(i % 500);
        const std::string token = "key=" + pass + ",time=" +
                                  std::to_string(std::chrono::duration_cast<std::chrono::seconds>(
                                                     std::chrono::system_clock::now().time_since_epoch())
                                                     .count()) +
                                  ",requestkey=" + user + "_1_" + eng::NewGuid() + "_" + std::to_string(i + 1) +
                                  ",vv=1.0.0,s=" + std::to_string(score);
        nlohmann::ordered_json body{{"UserID", user}, {"Username", "Bench"}, {"Score", score}, {"Country", "English"}};
        body["inputs"] = {{"image2", *key->EncryptOaepSha1Base64(token)}};
        bodies.push_back(body.dump());
    }
    httplib::Client client("127.0.0.1", port);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    std::vector<double> micros;
    size_t next = 0, failed = 0;
    const double cpuBefore = CpuSeconds(pid);
    for (auto _ : state) {
        if (next == bodies.size()) {
            state.SkipWithError("ran out of bodies");
            break;
        }
        auto start = std::chrono::steady_clock::now();
        auto res = client.Post(ZelmorRankHelper::kRankPath, bodies[next++], "application/json;charset=utf-8");
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        if (!res || res->status != 200) {
            if (failed++ == 0) state.SetLabel(res ? std::to_string(res->status) + " " + res->body : "no reply");
        }
    }
    const double cpuUsed = CpuSeconds(pid) - cpuBefore;
    kill(pid, SIGTERM);
    waitpid(pid, &status, 0);
    fs::remove_all(dir);
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["p50_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    }
    state.counters["failed"] = static_cast<double>(failed);
    // The service's own CPU per post: what one core sustains, whatever else the machine runs meanwhile.
    if (cpuUsed > 0 && !micros.empty()) {
        state.counters["cpu_us_per_post"] = cpuUsed * 1e6 / static_cast<double>(micros.size());
        state.counters["posts_per_cpu_s"] = static_cast<double>(micros.size()) / cpuUsed;
    }
    state.counters["posts_per_s"] = benchmark::Counter(static_cast<double>(micros.size()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RankdSignedScorePosts)->Iterations(10000)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
