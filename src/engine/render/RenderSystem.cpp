#include "engine/render/RenderSystem.h"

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
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void RenderSystem::SetDrawListProvider(Provider provider) { S().provider = std::move(provider); }
void RenderSystem::SetRenderer(Renderer* renderer) { S().renderer = renderer; }
Renderer* RenderSystem::ActiveRenderer() { return S().renderer; }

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
    last_ = DrawList{};
    if (s.provider) s.provider(last_);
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
}

void RenderSystem::OnSceneTeardown() { last_ = DrawList{}; }

}  // namespace eng
