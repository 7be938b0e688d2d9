#include "engine/render/RenderSystem.h"

#include <chrono>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace eng {
namespace {
struct Shot {
    std::string path;
    std::function<void(bool)> done;
};
struct State {
    RenderSystem::Provider provider;
    Renderer* renderer = nullptr;
    std::unique_ptr<Renderer> offscreen;  // for render targets when no renderer is set
    std::vector<Shot> shots;
    bool onDemand = false;
    bool logFrameRate = false;
    std::chrono::steady_clock::time_point second;
    int framesThisSecond = 0;
};

void CountFrameRate(State& s) {
    if (!s.logFrameRate) return;
    auto now = std::chrono::steady_clock::now();
    ++s.framesThisSecond;
    if (now - s.second < std::chrono::seconds(1)) return;
    if (s.second.time_since_epoch().count() != 0)
        Log::Info("RenderSystem: " + std::to_string(s.framesThisSecond) + " frames per second");
    s.second = now;
    s.framesThisSecond = 0;
}
State& S() {
    static State s;
    return s;
}
}  // namespace

void RenderSystem::SetDrawListProvider(Provider provider) { S().provider = std::move(provider); }
void RenderSystem::SetRenderer(Renderer* renderer) { S().renderer = renderer; }
Renderer* RenderSystem::ActiveRenderer() { return S().renderer; }
void RenderSystem::SetFrameRateLog(bool on) {
    S().logFrameRate = on;
    S().second = {};
}
void RenderSystem::SetDrawOnDemand(bool onDemand) { S().onDemand = onDemand; }
bool RenderSystem::DrawsOnDemand() { return S().onDemand; }

std::shared_ptr<Texture> RenderSystem::RenderToTexture(const DrawList& list, int width, int height) {
    State& s = S();
    Renderer* r = s.renderer;
    if (!r) {
        if (!s.offscreen) s.offscreen = Renderer::CreateHeadless(1, 1);
        r = s.offscreen.get();
    }
    return r ? r->RenderToTexture(list, width, height) : nullptr;
}

void RenderSystem::RequestScreenshot(std::string path, std::function<void(bool)> done) {
    S().shots.push_back({std::move(path), std::move(done)});
}

void RenderSystem::OnRender() {
    State& s = S();
    ++framesRendered_;
    if (s.onDemand && !drawNext_ && s.shots.empty()) {
        // Nobody looks at this frame; textures that died meanwhile still go.
        if (s.renderer) s.renderer->ReleaseUnusedTextures();
        return;
    }
    drawNext_ = false;
    last_.Clear();
    if (s.provider) s.provider(last_);
    builtAt_ = framesRendered_;
    ++framesDrawn_;
    if (!s.renderer) {
        // Nothing to draw with: a screenshot cannot be taken.
        auto shots = std::move(s.shots);
        s.shots.clear();
        for (auto& shot : shots) {
            Log::Warning("RenderSystem: no renderer, screenshot " + shot.path + " not taken");
            if (shot.done) shot.done(false);
        }
        return;
    }
    s.renderer->Draw(last_);
    auto shots = std::move(s.shots);
    s.shots.clear();
    for (auto& shot : shots) {
        bool ok = s.renderer->SaveScreenshot(shot.path);
        if (ok) Log::Info("RenderSystem: screenshot " + shot.path);
        if (shot.done) shot.done(ok);
    }
    s.renderer->Present();
    CountFrameRate(s);
}

const DrawList& RenderSystem::LastFrameList() {
    if (builtAt_ != framesRendered_) {
        last_.Clear();
        if (S().provider) S().provider(last_);
        builtAt_ = framesRendered_;
    }
    return last_;
}

void RenderSystem::OnSceneTeardown() { last_ = DrawList{}; }

}  // namespace eng
