// The real executable in its window at 60 frames per second, playing a scripted classic game, side by side
// with the least a window costs to show 60 new frames a second: the same SDL renderer uploading and
// presenting a full frame each time. Both run under X (Xvfb when there is no display); the CPU time of all
// their threads over the same stretch of wall time gives the cores they keep busy. Prints
// "cores / present floor: X" (min and median of the repetitions).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BenchProcess.h"

namespace {

// Wall seconds from the launch: the stretch measured, after the start-up and the naming of the player.
constexpr double kFrom = 12, kTo = 32;

struct Run {
    double game, floor;  // cores
};
std::vector<Run> gRuns;
std::unique_ptr<BenchDisplay> gDisplay;

// Names the player, then drops a piece every 0.6 s across the box until well past the measured stretch.
std::string ClassicScript() {
    std::string s = "2.6 tap 540 971\n2.8 text Bench\n3.0 tap 540 793\n";
    int step = 0;
    for (double t = 4.0; t < kTo + 4; t += 0.6, ++step)
        s += std::to_string(t) + " tap " + std::to_string(180 + (step * 137) % 720) + " 1000\n";
    return s + std::to_string(kTo + 5) + " quit\n";
}

std::optional<double> Cores(BenchProcess& p) {
    std::this_thread::sleep_until(p.Started() + std::chrono::duration_cast<BenchProcess::Clock::duration>(
                                                    std::chrono::duration<double>(kFrom)));
    const double cpu0 = p.CpuSeconds();
    const auto wall0 = BenchProcess::Clock::now();
    std::this_thread::sleep_until(p.Started() + std::chrono::duration_cast<BenchProcess::Clock::duration>(
                                                    std::chrono::duration<double>(kTo)));
    const double cpu1 = p.CpuSeconds();
    const double wall = std::chrono::duration<double>(BenchProcess::Clock::now() - wall0).count();
    if (cpu1 <= cpu0 || wall <= 0) return std::nullopt;
    return (cpu1 - cpu0) / wall;
}

void BM_WindowedClassic(benchmark::State& state) {
    if (gDisplay->Name().empty()) {
        state.SkipWithError("no X display (Xvfb is not installed)");
        return;
    }
    const std::vector<std::string> env = {gDisplay->Env()};
    for (auto _ : state) {
        auto floorProc = BenchProcess::Start({PLUMORA_SDL_FLOOR, "present", std::to_string(kTo + 2)}, env);
        std::optional<double> floor;
        if (floorProc) {
            floor = Cores(*floorProc);
            floorProc->Wait(30);
        }
        BenchDataDir data;
        const std::string script = data.Path() + "/classic.txt";
        std::ofstream(script) << ClassicScript();
        auto gameProc = BenchProcess::Start({PLUMORA_GAME, "--data-dir", data.Path(), "--seed", "5", "--script", script,
                                             kCountryLookupArg, kLoopbackCountryLookup},
                                            env);
        std::optional<double> game;
        if (gameProc) {
            game = Cores(*gameProc);
            gameProc->Wait(30);
        }
        if (!floor || !game) {
            state.SkipWithError("a run did not use the CPU it should");
            return;
        }
        state.SetIterationTime(*game);
        state.counters["game_cores"] = *game;
        state.counters["floor_cores"] = *floor;
        gRuns.push_back({*game, *floor});
    }
}
BENCHMARK(BM_WindowedClassic)->Iterations(1)->Repetitions(3)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    gDisplay = std::make_unique<BenchDisplay>();
    benchmark::RunSpecifiedBenchmarks();
    if (!gRuns.empty()) {
        std::vector<double> ratios, games, floors;
        for (const Run& r : gRuns) {
            ratios.push_back(r.game / r.floor);
            games.push_back(r.game);
            floors.push_back(r.floor);
        }
        for (auto* v : {&ratios, &games, &floors}) std::sort(v->begin(), v->end());
        const std::size_t mid = ratios.size() / 2;
        std::printf(
            "cores / present floor: %.2f (min; median %.2f) - game %.2f / %.2f cores, floor %.2f / %.2f cores (min / "
            "median of %zu)\n",
            ratios.front(), ratios[mid], games.front(), games[mid], floors.front(), floors[mid], gRuns.size());
    }
    benchmark::Shutdown();
    gDisplay.reset();
    return 0;
}
