// Classic games one after another for 160 game-minutes, headless, through the executable's own start-up:
// a piece is dropped every 0.6 s across the box, and each game over goes home and into the next game by
// the windows' buttons. The resident memory is read every 10 game-minutes; prints "resident memory after
// 160 game-minutes - after 10: X MB" (the growth that must stay within 5 MB), the samples, and where the
// pages are (heap, file mappings, shared memory). `--minutes N` plays N game-minutes instead.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "boot/AppInit.h"
#include "boot/GameWiring.h"
#include "boot/Options.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/InputScript.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "home/Panel_Welcome.h"
#include "play/Panel_Lose.h"
#include "play/Panel_MainGame.h"
#include "play/Panel_PMMergeTip.h"
#include "ui/UIManager.h"

namespace {

constexpr float kFrameTime = 1.0f / 60;
constexpr double kDropEvery = 0.6;  // game seconds
constexpr double kSampleEvery = 600;

struct Memory {
    double rss = 0, anon = 0, file = 0, shmem = 0;  // MB
    double heapInUse = 0, heapFree = 0, mapped = 0;  // MB, as malloc sees its own
    int threads = 0;
    int nodes = 0;  // in the scene, prototypes left out
};

Memory ReadMemory() {
    Memory m;
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        const double mb = std::strtod(line.c_str() + line.find(':') + 1, nullptr) / 1024;
        if (line.starts_with("VmRSS:")) m.rss = mb;
        if (line.starts_with("RssAnon:")) m.anon = mb;
        if (line.starts_with("RssFile:")) m.file = mb;
        if (line.starts_with("RssShmem:")) m.shmem = mb;
        if (line.starts_with("Threads:")) m.threads = std::atoi(line.c_str() + 8);
    }
    const struct mallinfo2 mi = mallinfo2();
    m.heapInUse = static_cast<double>(mi.uordblks) / (1 << 20);
    m.heapFree = static_cast<double>(mi.fordblks) / (1 << 20);
    m.mapped = static_cast<double>(mi.hblkhd) / (1 << 20);
    return m;
}

// Presses a window's button as a finger would: down on its centre, up the next frame.
struct Finger {
    bool down = false;
    eng::Vec2 at;
    void Tap(eng::Vec2 p) {
        if (down) return;
        eng::Input::FeedPointerDown(0, p);
        at = p;
        down = true;
    }
    void Frame() {
        if (!down) return;
        eng::Input::FeedPointerUp(0, at);
        down = false;
    }
};

eng::Vec2 CentreOf(eng::Node& node) {
    auto* rt = node.GetComponent<eng::RectTransform>();
    if (!rt) return {540, 960};
    auto c = rt->GetWorldCorners();
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

struct Result {
    std::vector<std::pair<double, Memory>> samples;  // game minutes, memory
    int games = 0;
};

Result Play(double minutes) {
    Result result;
    const auto dataDir = std::filesystem::temp_directory_path() / ("plumora-longrun-" + std::to_string(getpid()));
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    Options options;
    options.headless = true;
    options.dataDir = dataDir.string();
    options.seed = 5;
    if (!GameWiring::PrepareProcess(options)) std::exit(1);
    auto renderer = GameWiring::CreateRenderer(true);
    if (!renderer) std::exit(1);
    auto scene = std::make_unique<eng::Scene>();
    eng::Handle<AppInit> init = GameWiring::BuildScene(*scene, *renderer, {.headless = true});
    auto naming = eng::InputScript::Parse("2.6 tap 540 971\n2.8 text Bench\n3.0 tap 540 793\n");
    Finger finger;
    double nextDrop = 4.0, nextSample = kSampleEvery, homeSince = -1;
    int step = 0;
    bool wasLost = false;
    while (scene->realtimeSinceStartup < minutes * 60) {
        const double now = scene->realtimeSinceStartup;
        naming->Advance(now);
        finger.Frame();
        Panel_PMMergeTip::CloseWithoutGrant();
        UIManager* ui = UIManager::InstanceNotAutoCreate();
        if (ui && init && init->Finished() && now >= nextDrop) {
            nextDrop = now + kDropEvery;
            BaseWindow* top = ui->GetCurrentTopWindow();
            auto* lose = ui->GetWindow<Panel_Lose>();
            auto* home = ui->GetWindow<Panel_Welcome>();
            const bool lost = lose && ui->IsWindowShown<Panel_Lose>();
            if (lost && top == lose) {
                if (!wasLost) ++result.games;
                if (eng::Node* b = lose->GetNode()->DeepFind("btn_Home")) finger.Tap(CentreOf(*b));
            } else if (home && ui->IsWindowShown<Panel_Welcome>() && !ui->IsWindowShown<Panel_MainGame>()) {
                // Home's guide and popups wait for taps the script does not give; the next game starts as
                // the Classic button starts it.
                if (homeSince < 0) homeSince = now;
                if (now - homeSince > 2) {
                    home->StartClassicGame();
                    homeSince = -1;
                }
            } else if (ui->IsWindowShown<Panel_MainGame>()) {
                homeSince = -1;
                finger.Tap({static_cast<float>(180 + (step++ * 137) % 720), 1000});
            }
            wasLost = lost;
        }
        scene->Tick(kFrameTime);
        if (scene->realtimeSinceStartup >= nextSample) {
            Memory m = ReadMemory();
            scene->Root().Visit([&m](eng::Node&) {
                ++m.nodes;
                return true;
            });
            result.samples.push_back({scene->realtimeSinceStartup / 60, m});
            nextSample += kSampleEvery;
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    return result;
}

double gMinutes = 160;
Result gResult;

void BM_LongRun(benchmark::State& state) {
    for (auto _ : state) gResult = Play(gMinutes);
    if (gResult.samples.size() >= 2) {
        state.counters["rss_growth_MB"] = gResult.samples.back().second.rss - gResult.samples.front().second.rss;
        state.counters["games"] = gResult.games;
    }
}
BENCHMARK(BM_LongRun)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--minutes") == 0) {
            gMinutes = std::atof(argv[i + 1]);
            for (int j = i; j + 2 <= argc; ++j) argv[j] = argv[j + 2];
            argc -= 2;
            break;
        }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    eng::Log::SetSink([](eng::LogLevel, std::string_view) {});
    benchmark::RunSpecifiedBenchmarks();
    for (const auto& [minute, m] : gResult.samples)
        std::printf(
            "after %5.0f game-minutes: %7.1f MB resident (private %.1f, files %.1f, shared %.1f); malloc: %.1f MB in use, "
            "%.1f free, %.1f in its own mappings; %d threads, %d nodes\n",
            minute, m.rss, m.anon, m.file, m.shmem, m.heapInUse, m.heapFree, m.mapped, m.threads, m.nodes);
    if (gResult.samples.size() >= 2) {
        const Memory& first = gResult.samples.front().second;
        const Memory& last = gResult.samples.back().second;
        std::printf("resident memory after %.0f game-minutes - after %.0f: %+.1f MB (%d games over)\n",
                    gResult.samples.back().first, gResult.samples.front().first, last.rss - first.rss, gResult.games);
    }
    benchmark::Shutdown();
    std::fflush(stdout);
    std::_Exit(0);  // the game's singletons outlive the scene
}
