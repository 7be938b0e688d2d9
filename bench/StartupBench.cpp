// The real executable from its launch to its first interactive frame (a fresh data folder, files warm),
// side by side with the least an SDL program pays to show its first frame the same way: an off-screen
// surface headless, a window under X (Xvfb when there is no display). Each repetition runs the floor, then
// the game. Prints "first interactive frame / SDL floor: X headless" (and windowed), min and median.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchProcess.h"

namespace {

constexpr double kTimeoutSeconds = 60;

struct Pair {
    double game, floor;
};
std::map<std::string, std::vector<Pair>> gRuns;
std::unique_ptr<BenchDisplay> gDisplay;

std::optional<double> TimeToLine(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                                 const std::string& marker) {
    auto p = BenchProcess::Start(argv, env);
    if (!p) return std::nullopt;
    std::optional<double> t = p->WaitForLine(marker, kTimeoutSeconds);
    p->Wait(kTimeoutSeconds);
    return t;
}

std::optional<Pair> OneRun(bool headless) {
    std::vector<std::string> env;
    if (!headless) env.push_back(gDisplay->Env());
    auto floor = TimeToLine({PLUMORA_SDL_FLOOR, "first-frame", headless ? "headless" : "windowed"}, env,
                            "sdl_floor: first frame");
    BenchDataDir data;
    std::vector<std::string> game = {PLUMORA_GAME, "--data-dir",          data.Path(),       "--seed",
                                     "5",          "--until-interactive", kCountryLookupArg, kLoopbackCountryLookup};
    if (headless) game.insert(game.begin() + 1, "--headless");
    auto ours = TimeToLine(game, env, "plumora: interactive after");
    if (!floor || !ours) return std::nullopt;
    return Pair{*ours, *floor};
}

void BM_Startup(benchmark::State& state) {
    const bool headless = state.range(0) == 0;
    const std::string mode = headless ? "headless" : "windowed";
    if (!headless && gDisplay->Name().empty()) {
        state.SkipWithError("no X display (Xvfb is not installed)");
        return;
    }
    for (auto _ : state) {
        std::optional<Pair> run = OneRun(headless);
        if (!run) {
            state.SkipWithError("a run did not reach its first frame");
            return;
        }
        state.SetIterationTime(run->game);
        state.counters["floor_ms"] = run->floor * 1000;
        state.counters["ratio"] = run->game / run->floor;
        gRuns[mode].push_back(*run);
    }
}
BENCHMARK(BM_Startup)
    ->ArgName("windowed")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    gDisplay = std::make_unique<BenchDisplay>();
    // Files warm, as a player's second start finds them.
    for (bool headless : {true, false})
        if (headless || !gDisplay->Name().empty()) OneRun(headless);
    benchmark::RunSpecifiedBenchmarks();
    for (const auto& [mode, runs] : gRuns) {
        std::vector<double> games, floors, ratios;
        for (const Pair& r : runs) {
            games.push_back(r.game * 1000);
            floors.push_back(r.floor * 1000);
            ratios.push_back(r.game / r.floor);
        }
        std::printf(
            "first interactive frame / SDL floor: %.1f %s (min; median %.1f) - game %.0f / %.0f ms, floor %.0f / %.0f "
            "ms (min / median of %zu)\n",
            *std::min_element(ratios.begin(), ratios.end()), mode.c_str(), Median(ratios),
            *std::min_element(games.begin(), games.end()), Median(games),
            *std::min_element(floors.begin(), floors.end()), Median(floors), runs.size());
    }
    benchmark::Shutdown();
    gDisplay.reset();
    return 0;
}
