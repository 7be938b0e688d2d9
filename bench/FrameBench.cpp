// A classic game in progress (about 60 pieces, the classic window's UI, a merge burst), drawn through our
// renderer and, side by side, through a bare SDL floor: a clear plus one unscaled alpha blit per textured
// command, of textures already scaled to their on-screen size. Prints, per output size,
// "frame/floor ratio: X", then "headless game speed: N x real time" for the scripted game that made the frame
// (no pictures), the time to the first interactive window (with PLUMORA_STEP_TRACE set, per start-up step),
// the heap allocations per frame in steady play, the logic's and the draw list's apart (with
// PLUMORA_ALLOC_TRACE set, the call stacks that made them, for addr2line), and the cost of the duel's
// mirrored box drawn by its camera. Under valgrind --tool=callgrind --collect-atstart=no, only the scripted
// game's interactive frames are collected (dumped as "frames"), then one replay of its physics ("physics").
// PLUMORA_FRAMES_ONLY=1 ends the run after those frames.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "boot/AppInit.h"
#include "boot/GameWiring.h"
#include "boot/Options.h"
#include "duel/PMLocal.h"
#include "duel/Panel_Box.h"
#include "duel/ShowBoxGroup.h"
#include "duel/ShowBoxView.h"
#include "duel/templates/ShowBoxTemplate.h"
#include "engine/canvas/Camera.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/RawImage.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/InputScript.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "play/Panel_PMMergeTip.h"
#include "play/Plumora.h"
#include "Callgrind.h"
#include "PhysicsJournal.h"

// The counting operator new below hands out malloc memory, so free is the matching release.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long long> gAllocations{0};
// Only the thread that runs the frames counts: the pictures streamed in on worker threads after the start-up
// are no frame's allocations.
thread_local bool tFrameThread = false;

// With PLUMORA_ALLOC_TRACE set, each counted allocation's call stack is kept (in fixed storage, so the
// trace itself allocates nothing) and the most frequent stacks are printed for addr2line.
constexpr int kTraceDepth = 14;
constexpr int kTraceCapacity = 1 << 16;
struct TracedStack {
    void* frames[kTraceDepth];
    int depth;
};
bool gTracing = false;
TracedStack gTrace[kTraceCapacity];
std::atomic<int> gTraced{0};

void TraceAllocation() {
    int i = gTraced.fetch_add(1, std::memory_order_relaxed);
    if (i < kTraceCapacity) gTrace[i].depth = backtrace(gTrace[i].frames, kTraceDepth);
}
}  // namespace

void* operator new(std::size_t n) {
    if (tFrameThread && gCounting.load(std::memory_order_relaxed)) {
        gAllocations.fetch_add(1, std::memory_order_relaxed);
        if (gTracing) TraceAllocation();
    }
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr float kFrameTime = 1.0f / 60;
// Drops merge into big pieces: a box in play holds 15 to 30; small ones are then added above the pile until
// the frame holds about kFramePieces, as a box late in a game does.
constexpr int kWantedPieces = 16;
constexpr int kFramePieces = 60;
constexpr double kGameSeconds = 120;  // the script's length; the run stops earlier once the box is full enough

struct Game {
    std::filesystem::path dataDir;
    std::unique_ptr<eng::Renderer> renderer;
    std::unique_ptr<eng::Scene> scene;
    eng::DrawList frame;  // the classic frame the benchmarks draw
    int pieces = 0;
    double gameSeconds = 0, wallSeconds = 0;
    double logicAllocsPerFrame = 0, buildAllocsPerFrame = 0;  // the draw list's own, apart from the logic
    // The duel's mirrored box (30 pieces) drawn every frame by its camera into the texture it keeps, and the
    // same drawn into a new texture each frame: heap allocations and milliseconds per frame drawn.
    double cameraAllocsPerFrame = 0, freshAllocsPerFrame = 0, cameraMsPerFrame = 0, freshMsPerFrame = 0;
    double startupSeconds = -1;  // wall time from an empty scene to the first interactive window
    long long startupFrames = 0;
    double startupCpuSeconds = 0;  // of the main thread: the work, without waits on the disk
    // The scripted game once interactive: its frames' thread CPU time, and its physics as the journal saw it.
    double playCpuSeconds = 0;
    long long playFrames = 0;
    double clockSeconds = 0;  // what the bench's own clock reads added to playCpuSeconds, taken off it
    PhysicsJournal journal;
};

double MainThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Names the player in the name editor, then drops a piece every 0.6 s, sweeping across the box.
std::string ClassicScript() {
    std::string s = "2.6 tap 540 971\n2.8 text Bench\n3.0 tap 540 793\n";
    int step = 0;
    for (double t = 4.0; t < kGameSeconds; t += 0.6, ++step) {
        int x = 180 + (step * 137) % 720;
        s += std::to_string(t) + " tap " + std::to_string(x) + " 1000\n";
    }
    return s;
}

int CountPieces() { return static_cast<int>(eng::Scene::Current().FindComponents<Plumora>().size()); }

// Rows of small pieces of alternating levels in the free space above the pile, apart so none touch yet.
void FillAbovePile(int wanted) {
    IPlumoraCreater* creater = nullptr;
    for (Plumora* pm : eng::Scene::Current().FindComponents<Plumora>())
        if (pm->plumoraCreater) creater = pm->plumoraCreater;
    if (!creater) return;
    auto inBox = creater->GetAllPMs_InContainer();
    if (inBox.empty()) return;
    eng::Node* parent = inBox.front()->node().GetParent();
    float left = 1e9f, right = -1e9f;
    std::vector<float> heights;
    for (Plumora* pm : inBox) {
        eng::Vec3 p = pm->node().GetLocalPosition();
        left = std::min(left, p.x), right = std::max(right, p.x);
        heights.push_back(p.y);
    }
    // The highest piece may still be falling: the pile's top is the next one.
    std::sort(heights.begin(), heights.end());
    const float top = heights.size() > 1 ? heights[heights.size() - 2] : heights.back();
    const float step = (right - left) / 7;
    int have = static_cast<int>(inBox.size());
    for (int row = 0; have < wanted && row < 6; ++row) {
        for (int col = 0; col <= 7 && have < wanted; ++col, ++have) {
            Plumora* pm = creater->GetANewPM(parent);
            if (!pm) return;
            pm->node().SetLocalPosition({left + col * step, top + (row + 1.2f) * step, 0});
            pm->SetPlumora(1 + (col + row) % 3, false);
            pm->EnablePlumora({0, 0});
        }
    }
}

void PrintTracedStacks(const char* title, int frames) {
    int n = std::min<int>(gTraced.load(), kTraceCapacity);
    std::map<std::vector<void*>, int> counts;
    for (int i = 0; i < n; ++i) ++counts[std::vector<void*>(gTrace[i].frames + 1, gTrace[i].frames + gTrace[i].depth)];
    std::vector<std::pair<int, const std::vector<void*>*>> order;
    for (const auto& [stack, count] : counts) order.emplace_back(count, &stack);
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::fprintf(stderr, "== %s: %d traced allocations over %d frames\n", title, n, frames);
    for (const auto& [count, stack] : order) {
        std::fprintf(stderr, "-- %.2f per frame\n", static_cast<double>(count) / frames);
        backtrace_symbols_fd(stack->data(), static_cast<int>(stack->size()), 2);
    }
}

struct FrameAllocations {
    double logic = 0, drawList = 0;  // per frame
};

// Steady play: the logic as headless runs it, and the draw list built after each frame, counted apart.
FrameAllocations AllocationsOver(int frames, eng::Scene& scene, eng::InputScript& script) {
    auto& canvas = scene.GetSystem<eng::CanvasSystem>();
    // The list a drawn game keeps from frame to frame: built once before counting, as every frame before
    // this one has built it, so its storage is the frame's and not a first build's.
    eng::DrawList list;
    canvas.BuildDrawList(list);
    gTracing = std::getenv("PLUMORA_ALLOC_TRACE") != nullptr;
    if (gTracing) {
        void* warm[1];
        backtrace(warm, 1);  // loads the unwinder before counting starts
    }
    gTraced = 0;
    long long logic = 0, drawList = 0;
    for (int i = 0; i < frames; ++i) {
        script.Advance(scene.realtimeSinceStartup);
        gAllocations = 0;
        gCounting = true;
        scene.Tick(kFrameTime);
        gCounting = false;
        logic += gAllocations.load();
        list.Clear();
        gAllocations = 0;
        gCounting = true;
        canvas.BuildDrawList(list);
        gCounting = false;
        drawList += gAllocations.load();
    }
    if (gTracing) PrintTracedStacks("steady play", frames);
    return {static_cast<double>(logic) / frames, static_cast<double>(drawList) / frames};
}

void MeasureMirror(Game& game, eng::Scene& scene, eng::Renderer& renderer) {
    eng::Canvas* screen = nullptr;
    for (eng::Canvas* c : scene.FindComponents<eng::Canvas>())
        if (c->IsRootCanvas()) screen = c;
    if (!screen) return;
    eng::Node* frame = eng::Node::Create("bench_mirror", screen->GetNode());
    auto* frameRect = frame->AddComponent<eng::RectTransform>();
    frameRect->SetSizeDelta({230, 190});
    frameRect->SetAnchoredPosition({405, 665});
    auto* picture = frame->AddComponent<eng::RawImage>();
    ShowBoxGroup* group = BuildShowBoxRig(frame, nullptr);
    ShowBoxView* view = group->First()->showBoxViews.Get();
    view->Layout({6, 7}, 18);
    static PMEvent hub;
    group->Init(&hub, MatchData{});
    for (int i = 0; i < 30; ++i) {
        PlumoraData piece;
        piece.Init(1000 + i, 1 + i % 5, {0.5f + static_cast<float>(i % 6), 0.5f + static_cast<float>(i / 6)}, {0, 0},
                   true);
        view->OnPlumoraGenerate(piece, false);
    }
    auto* camera = group->GetNode()->GetParent()->GetComponent<eng::Camera>();
    picture->SetTexture(camera->TargetTexture());
    auto& canvas = scene.GetSystem<eng::CanvasSystem>();
    for (int i = 0; i < 60; ++i) scene.Tick(kFrameTime);
    eng::DrawList list, copy;
    constexpr int kFrames = 60;
    auto run = [&](bool fresh, double& allocs, double& ms) {
        long long total = 0;
        double seconds = 0;
        for (int i = 0; i < kFrames; ++i) {
            scene.Tick(kFrameTime);
            auto begin = std::chrono::steady_clock::now();
            gAllocations = 0;
            gCounting = true;
            if (fresh) {
                const eng::Rect v = camera->ViewRect();
                copy.Clear();
                copy.canvasSize = v.size();
                copy.clearColor = {0, 0, 0, 0};
                eng::CanvasSystem::DrawOptions o;
                o.subtreeRoot = camera->GetNode();
                o.transform = eng::Affine2{1, 0, 0, 1, -v.x, -v.y};
                canvas.BuildDrawList(copy, o);
                picture->SetTexture(
                    renderer.RenderToTexture(copy, static_cast<int>(v.width), static_cast<int>(v.height)));
            } else {
                canvas.RenderCameras();
            }
            list.Clear();
            canvas.BuildDrawList(list);
            renderer.Draw(list);
            gCounting = false;
            total += gAllocations.load();
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        }
        allocs = static_cast<double>(total) / kFrames;
        ms = seconds * 1000 / kFrames;
    };
    run(false, game.cameraAllocsPerFrame, game.cameraMsPerFrame);
    run(true, game.freshAllocsPerFrame, game.freshMsPerFrame);
    eng::Node::Destroy(frame);
}

// The real start-up and a scripted classic game, headless and without pictures, until the box holds about
// 30 pieces and a merge has just burst; that frame's draw list is kept.
std::unique_ptr<Game> PlayClassic() {
    auto game = std::make_unique<Game>();
    game->dataDir = std::filesystem::temp_directory_path() / ("plumora-framebench-" + std::to_string(getpid()));
    std::filesystem::remove_all(game->dataDir);
    std::filesystem::create_directories(game->dataDir);
    // The executable's own wiring, as `plumora --headless --seed 5 --data-dir DIR` has it.
    Options options;
    options.headless = true;
    options.dataDir = game->dataDir.string();
    options.seed = 5;
    if (!GameWiring::PrepareProcess(options)) std::exit(1);
    game->renderer = GameWiring::CreateRenderer(true);
    if (!game->renderer) std::exit(1);

    game->scene = std::make_unique<eng::Scene>();
    eng::Scene& scene = *game->scene;
    auto startupBegin = std::chrono::steady_clock::now();
    double startupCpuBegin = MainThreadCpuSeconds();
    eng::Handle<AppInit> init = GameWiring::BuildScene(scene, *game->renderer, {.headless = true});
    auto& renderSystem = scene.GetSystem<eng::RenderSystem>();
    auto lastStep = std::chrono::steady_clock::now();
    long long lastFrame = 0;
    auto stepTrace = AppInit::onStep.Subscribe([&](int step, const std::string& name) {
        if (!std::getenv("PLUMORA_STEP_TRACE")) return;
        auto now = std::chrono::steady_clock::now();
        std::fprintf(stderr, "%2d %-45s %7.1f ms %3lld frames\n", step, name.c_str(),
                     std::chrono::duration<double, std::milli>(now - lastStep).count(), scene.frameCount - lastFrame);
        lastStep = now;
        lastFrame = scene.frameCount;
    });
    auto script = eng::InputScript::Parse(ClassicScript());
    int lastCount = 0, sinceMerge = -1;
    auto start = std::chrono::steady_clock::now();
    while (scene.realtimeSinceStartup < kGameSeconds) {
        script->Advance(scene.realtimeSinceStartup);
        const bool interactive = game->startupSeconds >= 0;
        const double tickBegin = interactive ? PhysicsJournal::ThreadSeconds() : 0;
        if (interactive) CALLGRIND_TOGGLE_COLLECT;
        scene.Tick(kFrameTime);
        if (interactive) CALLGRIND_TOGGLE_COLLECT;
        if (interactive) {
            game->playCpuSeconds += PhysicsJournal::ThreadSeconds() - tickBegin;
            ++game->playFrames;
        }
        // The big-piece offer would stop the scripted drops: it is turned down as a player would.
        Panel_PMMergeTip::CloseWithoutGrant();
        if (game->startupSeconds < 0 && init && init->Finished()) {
            game->startupSeconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - startupBegin).count();
            game->startupFrames = scene.frameCount;
            game->startupCpuSeconds = MainThreadCpuSeconds() - startupCpuBegin;
            game->journal.Start();
        }
        int count = CountPieces();
        if (sinceMerge >= 0) ++sinceMerge;
        if (count >= kWantedPieces && count < lastCount) sinceMerge = 0;
        lastCount = count;
        if (sinceMerge == 4) break;  // the burst is on screen
    }
    game->journal.Stop();
    CALLGRIND_DUMP_STATS_AT("frames");
    // For a sampling profiler: nothing after the scripted game's frames runs.
    if (std::getenv("PLUMORA_FRAMES_ONLY")) std::_Exit(0);
    game->playCpuSeconds -= game->journal.OwnSeconds();
    // Each timed window (a frame, a journal callback inside one) adds about one clock read to the frames.
    game->clockSeconds = PhysicsJournal::ClockReadSeconds() *
                         static_cast<double>(game->playFrames + game->journal.TimedCallbacks());
    game->playCpuSeconds -= game->clockSeconds;
    game->journal.TakeLayerMatrix(eng::Physics2D::System());
    game->wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    game->gameSeconds = scene.realtimeSinceStartup;
    FillAbovePile(kFramePieces);
    scene.Tick(kFrameTime);
    game->pieces = CountPieces();
    game->frame = renderSystem.LastFrameList();
    if (const char* dir = std::getenv("PLUMORA_SCREENSHOT_DIR")) {
        game->renderer->Draw(game->frame);
        game->renderer->SaveScreenshot((std::filesystem::path(dir) / "framebench.png").string());
    }

    // Steady play from here on: the logic as headless runs it, and the draw list built after each frame.
    FrameAllocations allocations = AllocationsOver(240, scene, *script);
    game->logicAllocsPerFrame = allocations.logic;
    game->buildAllocsPerFrame = allocations.drawList;
    MeasureMirror(*game, scene, *game->renderer);
    GameWiring::ReleaseScene(scene);
    return game;
}

Game* gGame = nullptr;

void BM_Frame_Renderer(benchmark::State& state) {
    int w = static_cast<int>(state.range(0)), h = w * 16 / 9;
    auto renderer = eng::Renderer::CreateHeadless(w, h);
    for (auto _ : state) {
        renderer->Draw(gGame->frame);
        renderer->Present();
    }
    state.counters["commands"] = static_cast<double>(gGame->frame.commands.size());
}
BENCHMARK(BM_Frame_Renderer)->Arg(1080)->Arg(540)->Unit(benchmark::kMillisecond)->UseRealTime();

// The canvas walk that turns the classic window into its draw list, as every drawn frame starts.
void BM_Frame_BuildDrawList(benchmark::State& state) {
    eng::Scene::SetCurrent(gGame->scene.get());
    auto& canvas = gGame->scene->GetSystem<eng::CanvasSystem>();
    eng::DrawList list;
    for (auto _ : state) {
        list.Clear();
        canvas.BuildDrawList(list);
        benchmark::DoNotOptimize(list.commands.data());
    }
    state.counters["commands"] = static_cast<double>(list.commands.size());
    eng::Scene::SetCurrent(nullptr);
}
BENCHMARK(BM_Frame_BuildDrawList)->Unit(benchmark::kMicrosecond);

// The least any SDL software path pays for this frame: its textured commands as pre-scaled sprites.
void BM_Frame_SdlFloor(benchmark::State& state) {
    int w = static_cast<int>(state.range(0)), h = w * 16 / 9;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    eng::Letterbox box = eng::Letterbox::Fit(w, h, gGame->frame.canvasSize);
    struct Sprite {
        SDL_Texture* texture;
        SDL_Rect at;
    };
    std::vector<Sprite> sprites;
    std::map<const eng::Texture*, SDL_Surface*> sources;
    for (const eng::DrawCommand& c : gGame->frame.commands) {
        if (c.kind != eng::DrawCommand::Kind::Triangles || !c.texture || c.vertices.empty()) continue;
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const eng::DrawVertex& v : c.vertices) {
            eng::Vec2 p = box.CanvasToPixel(v.pos);
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        SDL_Rect at{static_cast<int>(x0), static_cast<int>(y0), std::max(1, static_cast<int>(x1 - x0)),
                    std::max(1, static_cast<int>(y1 - y0))};
        SDL_Surface*& src = sources[c.texture.get()];
        if (!src) {
            src = SDL_CreateRGBSurfaceWithFormat(0, c.texture->width, c.texture->height, 32, SDL_PIXELFORMAT_RGBA32);
            std::memcpy(src->pixels, c.texture->Pixels().data(), c.texture->Pixels().size());
        }
        SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, at.w, at.h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
        SDL_BlitScaled(src, nullptr, scaled, nullptr);
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, scaled);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(scaled);
        sprites.push_back({t, at});
    }
    for (auto& [tex, s] : sources) SDL_FreeSurface(s);
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const Sprite& s : sprites) SDL_RenderCopy(r, s.texture, nullptr, &s.at);
        SDL_RenderFlush(r);
    }
    state.counters["sprites"] = static_cast<double>(sprites.size());
    for (const Sprite& s : sprites) SDL_DestroyTexture(s.texture);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
}
BENCHMARK(BM_Frame_SdlFloor)->Arg(1080)->Arg(540)->Unit(benchmark::kMillisecond)->UseRealTime();

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                times[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    tFrameThread = true;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    eng::Log::SetSink([](eng::LogLevel, std::string_view) {});
    auto game = PlayClassic();
    gGame = game.get();
    std::printf("classic frame: %d pieces, %zu draw commands, after %.1f s of play\n", game->pieces,
                game->frame.commands.size(), game->gameSeconds);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (int w : {1080, 540}) {
        std::string size = "/" + std::to_string(w) + "/real_time";
        auto ours = reporter.times.find("BM_Frame_Renderer" + size);
        auto floor = reporter.times.find("BM_Frame_SdlFloor" + size);
        if (ours != reporter.times.end() && floor != reporter.times.end() && floor->second > 0)
            std::printf("%dx%d frame/floor ratio: %.2f\n", w, w * 16 / 9, ours->second / floor->second);
    }
    std::printf("headless game speed: %.0f x real time (%.1f s of play in %.2f s)\n",
                game->gameSeconds / game->wallSeconds, game->gameSeconds, game->wallSeconds);
    // The same bodies in bare Box2D: the least the game's frames could cost; the best of five replays.
    long long replayContacts = 0;
    CALLGRIND_TOGGLE_COLLECT;
    game->journal.Replay();
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_DUMP_STATS_AT("physics");
    double floorSeconds = 1e9;
    for (int i = 0; i < 5; ++i) floorSeconds = std::min(floorSeconds, game->journal.Replay(&replayContacts));
    std::printf(
        "game / physics floor: %.2f (%.1f ms of frames, %.1f ms of bare Box2D for %zu steps of %zu bodies, %lld "
        "contact-steps in the game and %lld in the replay)\n",
        floorSeconds / game->playCpuSeconds, game->playCpuSeconds * 1000, floorSeconds * 1000, game->journal.Steps(),
        game->journal.BodiesMade(), game->journal.ContactSteps(), replayContacts);
    // Box2D's steps timed inside the game: where they cost more than the replay's, the difference is the
    // frames' effect on caches and the single cold run, not work of the game's own.
    std::printf(
        "Box2D inside the game's frames: %.1f ms (%.0f%% of the frames; the replay's %.2f of it); the bench's own "
        "clock reads, %.1f ms, are not counted in the frames\n",
        game->journal.GameStepSeconds() * 1000, 100 * game->journal.GameStepSeconds() / game->playCpuSeconds,
        floorSeconds / game->journal.GameStepSeconds(), game->clockSeconds * 1000);
    std::printf("first interactive window: %.3f s headless (%lld frames, %.3f s of main-thread work)\n",
                game->startupSeconds, game->startupFrames, game->startupCpuSeconds);
    std::printf(
        "heap allocations per frame in steady play: %.1f (logic only), %.1f (building the draw list), %.1f (with "
        "the draw list built)\n",
        game->logicAllocsPerFrame, game->buildAllocsPerFrame, game->logicAllocsPerFrame + game->buildAllocsPerFrame);
    std::printf(
        "mirrored box by its camera: %.0f heap allocations and %.2f ms per drawn frame (a new texture each "
        "frame: %.0f and %.2f ms)\n",
        game->cameraAllocsPerFrame, game->cameraMsPerFrame, game->freshAllocsPerFrame, game->freshMsPerFrame);
    std::error_code ec;
    std::filesystem::remove_all(game->dataDir, ec);
    benchmark::Shutdown();
    std::fflush(stdout);
    std::_Exit(0);  // the game's singletons outlive the scene; nothing left worth tearing down
}
