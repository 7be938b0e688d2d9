// rankd's writer alone, in process: the store's side of a signed score post without sockets or RSA on the
// clock (the tokens are opened before the timed part). CPU microseconds per post with a commit each (what a
// post costs rankd on one core beside its decryption) and handed over all at once, written in the batches the
// writer makes under load (what caps rankd on all cores, since one thread writes).
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "Callgrind.h"
#include "KeyMaker.h"
#include "RankService.h"
#include "RankStore.h"
#include "RankWriter.h"
#include "TokenCheck.h"
#include "engine/core/Guid.h"
#include "engine/net/RsaPublicKey.h"

namespace {

namespace fs = std::filesystem;

std::string FileText(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

int64_t UnixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// range(0): the posts handed to the writer together, one batch each; 1: a commit per post, written on the
// caller's thread as rankd does when the writer is idle.
void BM_RankdWriterScorePosts(benchmark::State& state) {
    const int together = static_cast<int>(state.range(0));
    const bool alone = together == 1;
    const fs::path dir = fs::temp_directory_path() / ("rankd-writer-bench-" + eng::NewGuid());
    std::string error;
    if (!MakeKeys(dir.string(), &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::string pass = FileText(dir / "pass_phrase.txt");
    pass.erase(pass.find_last_not_of('\n') + 1);
    const auto publicKey = eng::RsaPublicKey::FromXml(FileText(dir / "public_key.xml"));
    auto tokens = TokenCheck::FromPemFile((dir / "private_key.pem").string(), pass, &error);
    const std::string db = (dir / "rank.db").string();
    auto store = tokens && publicKey ? RankStore::Open(db, &error) : nullptr;
    if (!store) {
        state.SkipWithError(error.c_str());
        return;
    }
    RankService service(
        *tokens, [](const std::function<void(RankStore&)>&) {}, RankService::Options{});

    // 500 players posting rising scores, as the service benchmark's clients do.
    // RANKD_WRITER_BENCH_POSTS: fewer for a run under callgrind (the tokens are opened under it too).
    const char* asked = std::getenv("RANKD_WRITER_BENCH_POSTS");
    const int kPosts = asked ? std::max(500, std::atoi(asked)) : 6000;
    std::vector<RankService::Job> jobs(kPosts);
    std::atomic<int> refused{0};
    {
        const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
        std::vector<std::thread> openers;
        for (unsigned t = 0; t < threads; ++t)
            openers.emplace_back([&, t] {
                for (size_t i = t; i < jobs.size(); i += threads) {
                    const int score = 1000 + static_cast<int>(i);
                    const std::string user = "w-" + std::to_string(i % 500);
                    const int64_t now = UnixNow();
                    const std::string token = "key=" + pass + ",time=" + std::to_string(now) + ",requestkey=" + user +
                                              "_" + std::to_string(now) + "_" + eng::NewGuid() + "_" +
                                              std::to_string(i + 1) + ",vv=1.0.0,s=" + std::to_string(score);
                    nlohmann::ordered_json body{
                        {"UserID", user}, {"Username", "Bench"}, {"Score", score}, {"Country", "English"}};
                    body["inputs"] = {{"image2", *publicKey->EncryptOaepSha1Base64(token)}};
                    jobs[i] =
                        service.Prepare(RankRequest{"POST", "/so-greyfen-user-upgrade", body.dump(), "127.0.0.1"}).job;
                    if (!jobs[i]) ++refused;
                }
            });
        for (auto& t : openers) t.join();
    }
    if (refused > 0) {
        state.SkipWithError("a post was refused before the writer");
        return;
    }

    RankWriter writer(std::move(store), db);
    std::atomic<int> failed{0}, done{0};
    std::mutex doneMutex;
    std::condition_variable doneWake;
    double cpu = 0;
    for (auto _ : state) {
        const double before = ProcessCpuSeconds();
        CALLGRIND_TOGGLE_COLLECT;
        if (alone) {
            for (auto& job : jobs) {
                auto reply = writer.TryNow(job);
                if (!reply || reply->status != 200) ++failed;
            }
        } else {
            for (int first = 0; first < kPosts; first += together) {
                const int last = std::min(kPosts, first + together);
                for (int i = first; i < last; ++i)
                    writer.Submit(std::move(jobs[static_cast<size_t>(i)]), [&](RankReply reply) {
                        if (reply.status != 200) ++failed;
                        std::lock_guard lock(doneMutex);
                        ++done;
                        doneWake.notify_one();
                    });
                std::unique_lock lock(doneMutex);
                doneWake.wait(lock, [&] { return done.load() >= last; });
            }
        }
        CALLGRIND_TOGGLE_COLLECT;
        cpu = ProcessCpuSeconds() - before;
    }
    const double batches = static_cast<double>(writer.Batches());
    writer.Stop();
    std::error_code ec;
    fs::remove_all(dir, ec);
    const double perPost = cpu * 1e6 / kPosts;
    state.counters["cpu_us_per_post"] = perPost;
    state.counters["posts_per_batch"] = batches > 0 ? kPosts / batches : 0;
    state.counters["failed"] = failed.load();
    std::printf("writer CPU per post, %d handed over together: %.1f us (%.1f posts a batch)\n", together, perPost,
                batches > 0 ? kPosts / batches : 0);
}
BENCHMARK(BM_RankdWriterScorePosts)
    ->Arg(1)
    ->Arg(16)
    ->Arg(128)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
