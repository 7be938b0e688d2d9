// plumora: the game's executable. Windowed by default; --headless runs the same frames off-screen.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <clocale>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/platform/InputScript.h"
#include "engine/platform/Paths.h"
#include "engine/render/DrawList.h"
#include "engine/render/EventPump.h"
#include "engine/render/ImageFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/CoreSystems.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

using eng::Color;
using eng::DrawList;
using eng::Rect;
using eng::Sprite;
using eng::Vec2;

// Sprite sheets written by tools/artgen: <name>.png with a JSON list of named rectangles.
class SpriteSheets {
public:
    void Load(const std::string& atlasDir, const std::string& name) {
        std::ifstream in(atlasDir + "/" + name + ".json");
        if (!in) {
            eng::Log::Warning("demo: no atlas " + name + " in " + atlasDir);
            return;
        }
        nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (doc.is_discarded()) {
            eng::Log::Warning("demo: atlas " + name + " is not valid JSON");
            return;
        }
        auto texture = eng::ImageFile::Load(atlasDir + "/" + doc.value("image", name + ".png"));
        if (!texture) return;
        for (auto& s : doc["sprites"]) {
            Sprite sp;
            sp.name = s.value("name", "");
            sp.texture = texture;
            sp.rect = {s.value("x", 0.0f), s.value("y", 0.0f), s.value("w", 0.0f), s.value("h", 0.0f)};
            if (s.contains("border"))
                for (int i = 0; i < 4; ++i) sp.border[i] = s["border"][i].get<float>();
            sprites_[sp.name] = sp;
        }
    }
    const Sprite* Find(const std::string& name) const {
        auto it = sprites_.find(name);
        return it == sprites_.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, Sprite> sprites_;
};

// Quads for sprites: plain (stretched over `dst`) and nine-sliced.
void AddSprite(DrawList& list, const Sprite* s, Rect dst, Color tint = Color::White(), eng::DrawMaterial m = {}) {
    if (!s || !s->texture) return;
    float tw = static_cast<float>(s->texture->width), th = static_cast<float>(s->texture->height);
    float u0 = s->rect.x / tw, v0 = s->rect.y / th, u1 = (s->rect.x + s->rect.width) / tw,
          v1 = (s->rect.y + s->rect.height) / th;
    const Vec2 corners[4] = {
        {dst.xMin(), dst.yMin()}, {dst.xMax(), dst.yMin()}, {dst.xMax(), dst.yMax()}, {dst.xMin(), dst.yMax()}};
    const Vec2 uvs[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    list.AddQuad(s->texture, corners, uvs, tint, std::move(m));
}

void AddSliced(DrawList& list, const Sprite* s, Rect dst, Color tint = Color::White()) {
    if (!s || !s->texture) return;
    float l = s->border[0], b = s->border[1], r = s->border[2], t = s->border[3];
    // Borders shrink together when the rectangle is smaller than they are.
    float k = std::min({1.0f, dst.width / std::max(1.0f, l + r), dst.height / std::max(1.0f, b + t)});
    float xs[4] = {dst.xMin(), dst.xMin() + l * k, dst.xMax() - r * k, dst.xMax()};
    float ys[4] = {dst.yMin(), dst.yMin() + b * k, dst.yMax() - t * k, dst.yMax()};
    float tw = static_cast<float>(s->texture->width), th = static_cast<float>(s->texture->height);
    float us[4] = {s->rect.x / tw, (s->rect.x + l) / tw, (s->rect.x + s->rect.width - r) / tw,
                   (s->rect.x + s->rect.width) / tw};
    // Texture rows run downwards; canvas y runs upwards.
    float vs[4] = {(s->rect.y + s->rect.height) / th, (s->rect.y + s->rect.height - b) / th, (s->rect.y + t) / th,
                   s->rect.y / th};
    eng::DrawCommand c;
    c.texture = s->texture;
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) c.vertices.push_back({{xs[i], ys[j]}, {us[i], vs[j]}, tint});
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            int a = j * 4 + i;
            c.indices.insert(c.indices.end(), {a, a + 1, a + 5, a, a + 5, a + 4});
        }
    list.commands.push_back(std::move(c));
}

Rect Centered(Vec2 c, Vec2 size) { return {c.x - size.x / 2, c.y - size.y / 2, size.x, size.y}; }

float PieceDiameter(int level) { return std::round(92 * std::pow(1.17f, static_cast<float>(level - 1))); }

// Where a ball of radius r rests on two others: the upper crossing of the two contact circles.
Vec2 RestOn(Vec2 a, float ra, Vec2 b, float rb, float r) {
    float da = ra + r, db = rb + r, d = Vec2::Distance(a, b);
    float x = (da * da - db * db + d * d) / (2 * d);
    float h = std::sqrt(std::max(0.0f, da * da - x * x));
    Vec2 ex = (b - a) / d, ey{-ex.y, ex.x};
    if (ey.y < 0) ey = -ey;
    return a + ex * x + ey * h;
}

// The stand-in screen until the canvas toolkit draws the real ones: a box with a pile of pieces, the
// cloud with the next piece, a panel with the merge chain and a gadget bar whose middle button works.
class DemoScreen : public eng::Component {
    ENG_COMPONENT(DemoScreen)
public:
    DemoScreen() { WantUpdate(); }
    DemoScreen(std::shared_ptr<SpriteSheets> sheets, std::shared_ptr<eng::Texture> backdrop, unsigned seed)
        : sheets_(std::move(sheets)), backdrop_(std::move(backdrop)), rng_(seed) {
        WantUpdate();
        nextLevel_ = 1 + static_cast<int>(rng_() % 4);
        BuildPile();
    }

    void Update() override {
        for (const auto& e : eng::Input::PointerEventsThisFrame()) {
            bool over = button_.Contains(e.position);
            using T = eng::Input::PointerEvent::Type;
            if (e.type == T::Down && over) {
                pressed_ = true;
                pressFinger_ = e.fingerId;
            } else if (e.type == T::Up && pressed_ && e.fingerId == pressFinger_) {
                pressed_ = false;
                if (over) Click();
            }
        }
        if (eng::Input::GetKeyDown(eng::Key::Escape)) eng::Log::Info("demo: back key");
    }

    void OnApplicationPause(bool paused) override { eng::Log::Info(paused ? "demo: paused" : "demo: resumed"); }

    void Build(DrawList& list) const {
        list.canvasSize = {1080, 1920};
        list.clearColor = Color::FromRgb(0xB9E7FF);
        const SpriteSheets& s = *sheets_;
        if (backdrop_) {
            Sprite bg;
            bg.texture = backdrop_;
            bg.rect = {0, 0, static_cast<float>(backdrop_->width), static_cast<float>(backdrop_->height)};
            AddSprite(list, &bg, {0, 0, 1080, 1920});
        }
        // Status bar: coins and stars on pills, settings on the right.
        for (int i = 0; i < 2; ++i) {
            float x = 60 + i * 330.0f;
            AddSliced(list, s.Find("White_Rounded"), {x + 40, 1812, 240, 76}, Color(0.1f, 0.25f, 0.5f, 0.28f));
            AddSprite(list, s.Find(i == 0 ? "Icon_Gold" : "Icon_Star"), Centered({x + 44, 1850}, {104, 104}));
        }
        AddSprite(list, s.Find("BtnRound_Blue"), Centered({980, 1840}, {136, 145}));
        AddSprite(list, s.Find("Icon_Settings"), Centered({980, 1847}, {96, 96}));

        // The merge chain on a panel under a ribbon, clipped to the panel's inside.
        Rect panel{40, 1560, 1000, 180};
        AddSliced(list, s.Find("Panel"), {panel.x - 30, panel.y - 30, panel.width + 60, panel.height + 60});
        AddSliced(list, s.Find("Panel_Inner"), {panel.x + 24, panel.y + 24, panel.width - 48, panel.height - 70});
        eng::DrawCommand clip;
        clip.kind = eng::DrawCommand::Kind::PushClip;
        clip.clip = {panel.x + 30, panel.y + 28, panel.width - 60, panel.height - 78};
        list.commands.push_back(clip);
        float x = panel.x + 58;
        for (int level = 1; level <= 11; ++level) {
            float d = 40 + level * 6.0f;
            AddSprite(list, s.Find("Plumora_" + std::to_string(level) + "_Preview"),
                      Centered({x + d / 2, panel.y + 70}, {d, d}));
            x += d + 14;
        }
        eng::DrawCommand pop;
        pop.kind = eng::DrawCommand::Kind::PopClip;
        list.commands.push_back(pop);
        AddSliced(list, s.Find("Panel_Ribbon"), Centered({540, panel.yMax() + 6}, {520, 130}));

        // The box, the dead line and the pile.
        Rect box{70, 200, 940, 1180};
        AddSliced(list, s.Find("Box"), box);
        for (float lx = box.x + 70; lx < box.xMax() - 90; lx += 64)
            AddSprite(list, s.Find("DeadLine"), {lx, 1290, 64, 12}, Color(1, 1, 1, 0.8f));
        for (const auto& p : pile_) {
            std::string n = "Plumora_" + std::to_string(p.level);
            float d = PieceDiameter(p.level);
            eng::DrawMaterial m;
            if (p.glow) m = {"outline", {{"_ColShake_Strength", 0.85f}}};
            AddSprite(list, s.Find(n), Centered(p.at, {d, d}), Color::White(), m);
            AddSprite(list, s.Find(n + (p.bumped ? "_Collision" : "_Stay")), Centered(p.at, {d, d}));
        }

        // The cloud holding the next piece above the drop line.
        Vec2 cloud{540 + 180 * std::sin(static_cast<float>(frame_) * 0.02f), 1440};
        for (float y = 1400; y > 880; y -= 48) AddSprite(list, s.Find("DropLine"), {cloud.x - 6, y - 48, 12, 48});
        float nd = PieceDiameter(nextLevel_);
        Vec2 next{cloud.x, 1410 - nd / 2};
        std::string nn = "Plumora_" + std::to_string(nextLevel_);
        AddSprite(list, s.Find(nn), Centered(next, {nd, nd}));
        AddSprite(list, s.Find(nn + "_Stay"), Centered(next, {nd, nd}));
        AddSprite(list, s.Find("Cloud"), Centered(cloud + Vec2{0, 40}, {300, 200}));

        // Gadget bar: hammer, shake, the working button, super remove, and a greyed all-purpose piece.
        AddSliced(list, s.Find("Panel"), {10, 10, 1060, 200});
        const char* gadgets[] = {"Item_Hammer", "Item_Shake", "", "Item_SuperRemove", "Item_AllPurpose"};
        for (int i = 0; i < 5; ++i) {
            float cx = 120 + i * 210.0f;
            if (i == 2) continue;
            bool off = i == 4;
            eng::DrawMaterial m = off ? eng::DrawMaterial{"grey", {}} : eng::DrawMaterial{};
            AddSprite(list, s.Find("BtnRound_Yellow"), Centered({cx, 112}, {132, 140}), Color::White(), m);
            AddSprite(list, s.Find(gadgets[i]), Centered({cx, 120}, {96, 96}), Color::White(), m);
        }
        AddSliced(list, s.Find(pressed_ ? "Btn_Green_Pressed" : "Btn_Green"), button_);
        AddSprite(list, s.Find("Icon_Play"), Centered(button_.center() + Vec2{0, pressed_ ? 0.0f : 6.0f}, {84, 84}));
        ++frame_;
    }

    int Clicks() const { return clicks_; }

private:
    struct Piece {
        int level;
        Vec2 at;
        bool bumped = false;
        bool glow = false;
    };

    void Click() {
        ++clicks_;
        eng::Log::Info("demo: button clicked (" + std::to_string(clicks_) + ")");
        eng::AudioEngine::Get().PlayEffect("Click", 1, false);
        nextLevel_ = nextLevel_ % 5 + 1;
        for (auto& p : pile_) p.bumped = !p.bumped;
    }

    void BuildPile() {
        const float floorY = 256, left = 124;
        std::vector<int> bottom{7, 6, 5, 4};
        float x = left;
        for (int level : bottom) {
            float r = PieceDiameter(level) / 2;
            pile_.push_back({level, {x + r, floorY + r}});
            x += 2 * r;
        }
        std::size_t n = pile_.size();
        for (std::size_t i = 0; i + 1 < n; ++i) {
            int level = 1 + static_cast<int>(rng_() % 4);
            const Piece& a = pile_[i];
            const Piece& b = pile_[i + 1];
            pile_.push_back({level, RestOn(a.at, PieceDiameter(a.level) / 2, b.at, PieceDiameter(b.level) / 2,
                                           PieceDiameter(level) / 2)});
        }
        pile_[1].bumped = true;
        pile_.back().glow = true;
    }

    std::shared_ptr<SpriteSheets> sheets_;
    std::shared_ptr<eng::Texture> backdrop_;
    std::mt19937 rng_;
    std::vector<Piece> pile_;
    Rect button_{430, 52, 220, 120};
    bool pressed_ = false;
    int pressFinger_ = 0;
    int clicks_ = 0;
    int nextLevel_ = 1;
    mutable std::int64_t frame_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "C");  // numbers and texts never depend on the player's locale

    CLI::App app{"Plumora: drop round pieces into the box; two touching pieces of one level merge into the next."};
    bool headless = false;
    int frames = 0;
    std::string screenshot, dataDir, languageName, scriptPath;
    unsigned seed = 0;
    bool seedGiven = false;
    app.add_flag("--headless", headless,
                 "run without a window or sound, with fixed 1/60 s frames, as fast as possible");
    app.add_option("--frames", frames,
                   "stop after N frames (default: until the window closes; headless: until the script ends, else 1)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--screenshot", screenshot, "write a PNG of the last frame to FILE.png");
    app.add_option("--data-dir", dataDir, "keep preferences and saves in DIR instead of ~/.local/share/plumora");
    app.add_option("--language", languageName,
                   "device language: an English name (French, ChineseTraditional), a table name (c_french, c_chs, "
                   "c_cht) or a locale (fr_FR)");
    auto* seedOpt = app.add_option("--seed", seed, "seed for everything random");
    app.add_option("--script", scriptPath,
                   "timed taps, drags and keys in canvas units, e.g. \"0.5 tap 540 960\" (format in README.md)");
    CLI11_PARSE(app, argc, argv);
    seedGiven = seedOpt->count() > 0;

    if (!languageName.empty()) {
        auto language = eng::ParseLanguage(languageName);
        if (!language) {
            std::fprintf(stderr, "plumora: unknown language \"%s\"\n", languageName.c_str());
            return 2;
        }
        eng::Device::SetLanguageOverride(*language);
    }
    if (!dataDir.empty()) eng::Paths::SetDataDir(dataDir);
    std::optional<eng::InputScript> script;
    if (!scriptPath.empty()) {
        std::string error;
        script = eng::InputScript::Load(scriptPath, &error);
        if (!script) {
            std::fprintf(stderr, "plumora: %s\n", error.c_str());
            return 2;
        }
    }
    if (!seedGiven) seed = static_cast<unsigned>(std::random_device{}());
    eng::Random::Seed(seed);
    eng::Log::Info("plumora: seed " + std::to_string(seed) + ", language " + eng::Device::LanguageName());

    std::unique_ptr<eng::Renderer> renderer;
    if (headless) {
        renderer = eng::Renderer::CreateHeadless(1080, 1920);
    } else {
        eng::RendererOptions options;
        renderer = eng::Renderer::Create(options);
    }
    if (!renderer) {
        std::fprintf(stderr, "plumora: no renderer%s\n", headless ? "" : " (try --headless)");
        return 1;
    }
    if (!headless) {
        if (auto mixer = eng::AudioEngine::CreateMixer()) eng::AudioEngine::Install(std::move(mixer));
    }
    eng::AudioEngine& audio = eng::AudioEngine::Get();
    std::string assets = eng::Paths::GeneratedAssetsDir();
    audio.LoadClipsFrom(assets + "/Sounds");

    int exitCode = 0;
    {
        eng::Scene scene;
        eng::Scene::SetCurrent(&scene);
        eng::InstallCoreSystems(scene);
        auto& renderSystem = scene.GetSystem<eng::RenderSystem>();
        eng::RenderSystem::SetRenderer(renderer.get());

        auto sheets = std::make_shared<SpriteSheets>();
        for (const char* atlas : {"Skin_Plumora_All", "Common", "Item"}) sheets->Load(assets + "/Atlas", atlas);
        auto backdrop = eng::ImageFile::Load(assets + "/Textures/Backdrop.png");
        eng::Node* root = scene.CreateNode("Demo");
        auto* demo = root->AddComponent<DemoScreen>(sheets, backdrop, seed);
        eng::Handle<DemoScreen> demoHandle(demo);
        eng::RenderSystem::SetDrawListProvider([demoHandle](DrawList& list) {
            if (auto* d = demoHandle.Get()) d->Build(list);
        });
        audio.PlayMusic("BGM_Main", 0.7f, true, 1.5f);

        eng::EventPump pump(renderer.get());
        bool quit = false;
        if (script) {
            script->onQuit = [&quit] { quit = true; };
            script->onScreenshot = [](const std::string& path) { eng::RenderSystem::RequestScreenshot(path); };
        }
        const float fixedStep = 1.0f / 60;
        if (headless && frames == 0)
            frames = script ? static_cast<int>(std::ceil((script->EndTime() + 0.5) / fixedStep)) + 1 : 1;

        using Clock = std::chrono::steady_clock;
        auto last = Clock::now();
        for (int done = 0; !quit && (frames == 0 || done < frames); ++done) {
            auto frameStart = Clock::now();
            if (!headless && !pump.Pump(scene)) break;
            if (script) script->Advance(scene.realtimeSinceStartup);
            float dt = fixedStep;
            if (!headless && done > 0) dt = std::chrono::duration<float>(frameStart - last).count();
            last = frameStart;
            scene.Tick(dt);
            if (!headless && scene.targetFrameRate > 0) {
                auto due = frameStart + std::chrono::duration_cast<Clock::duration>(
                                            std::chrono::duration<double>(1.0 / scene.targetFrameRate));
                std::this_thread::sleep_until(due);
            }
        }
        if (!pump.Paused()) scene.SendApplicationPause(true);
        if (!screenshot.empty()) {
            // The last frame again, read back before anything else is drawn.
            renderer->Draw(renderSystem.LastDrawList());
            if (renderer->SaveScreenshot(screenshot))
                eng::Log::Info("plumora: screenshot " + screenshot);
            else
                exitCode = 1;
        }
        eng::Log::Info("plumora: " + std::to_string(scene.frameCount) + " frames, " + std::to_string(demo->Clicks()) +
                       " button clicks");
        eng::RenderSystem::SetDrawListProvider({});
        eng::RenderSystem::SetRenderer(nullptr);
        eng::Scene::SetCurrent(nullptr);
    }
    audio.StopMusic(0);
    eng::AudioEngine::Install(nullptr);
    return exitCode;
}
