/*
 * Runs a scene's render phase and lends its renderer out for drawing into textures. Each phase
 * raises framesRendered_, and builtAt_ remembers which of those frames last_ belongs to, so a
 * skipped frame's list can still be built later. Screenshots queue up until a frame is really
 * drawn, and a waiting one forces that drawing on demand.
 */
#include "engine/render/RenderSystem.h"

#include <chrono>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

namespace eng {

RenderSystem::RenderSystem(Scene&) {}
RenderSystem::~RenderSystem() = default;

void RenderSystem::SetFrameRateLog(bool on) {
    logFrameRate_ = on;
    second_ = {};
}

void RenderSystem::CountFrameRate() {
    if (!logFrameRate_) return;
    auto now = std::chrono::steady_clock::now();
    ++framesThisSecond_;
    if (now - second_ < std::chrono::seconds(1)) return;
    // The first count after switching on spans no measured second, so it only starts the interval
    // and is not logged.
    if (second_.time_since_epoch().count() != 0)
        Log::Info("RenderSystem: " + std::to_string(framesThisSecond_) + " frames per second");
    second_ = now;
    framesThisSecond_ = 0;
}

namespace {
std::shared_ptr<Texture> NewTarget() {
    auto out = std::make_shared<Texture>();
    out->name = "render target";
    return out;
}
}  // namespace

std::shared_ptr<Texture> RenderSystem::RenderToTexture(const DrawList& list, int width, int height) {
    auto out = NewTarget();
    return RenderInto(list, width, height, *out) ? out : nullptr;
}

std::shared_ptr<Texture> RenderSystem::RenderToTextureInCurrentScene(const DrawList& list, int width, int height) {
    auto out = NewTarget();
    return RenderIntoInCurrentScene(list, width, height, *out) ? out : nullptr;
}

bool RenderSystem::RenderInto(const DrawList& list, int width, int height, Texture& out) {
    Renderer* r = renderer_;
    if (!r) {
        // 1 x 1 is enough: the target gets the size asked for, whatever the renderer's own surface
        // measures.
        if (!offscreen_) offscreen_ = Renderer::CreateHeadless(1, 1);
        r = offscreen_.get();
    }
    return r && r->RenderInto(list, width, height, out);
}

bool RenderSystem::RenderIntoInCurrentScene(const DrawList& list, int width, int height, Texture& out) {
    if (Scene* scene = Scene::CurrentOrNull())
        if (RenderSystem* render = scene->FindSystem<RenderSystem>())
            return render->RenderInto(list, width, height, out);
    // One per thread, so threads without a render system never share a renderer.
    thread_local std::unique_ptr<Renderer> offscreen;
    if (!offscreen) offscreen = Renderer::CreateHeadless(1, 1);
    return offscreen && offscreen->RenderInto(list, width, height, out);
}

void RenderSystem::RequestScreenshot(std::string path, std::function<void(bool)> done) {
    shots_.push_back({std::move(path), std::move(done)});
}

void RenderSystem::OnRender() {
    ++framesRendered_;
    if (onDemand_ && !drawNext_ && shots_.empty()) {
        // Nobody looks at this frame; textures that died meanwhile still go.
        if (renderer_) renderer_->ReleaseUnusedTextures();
        return;
    }
    // Cleared before the provider runs, so a DrawNextFrame call made while the list is built
    // counts for the following frame.
    drawNext_ = false;
    last_.Clear();
    if (provider_) provider_(last_);
    builtAt_ = framesRendered_;
    ++framesDrawn_;
    // Taken out of the member first: a callback that asks for another screenshot then queues it
    // for the next drawn frame and does not grow the list being walked.
    auto shots = std::move(shots_);
    shots_.clear();
    if (!renderer_) {
        // Nothing to draw with: a screenshot cannot be taken.
        for (auto& shot : shots) {
            Log::Warning("RenderSystem: no renderer, screenshot " + shot.path + " not taken");
            if (shot.done) shot.done(false);
        }
        return;
    }
    renderer_->Draw(last_);
    // Saved between Draw and Present, because the back buffer's content is no longer defined once
    // it was presented.
    for (auto& shot : shots) {
        bool ok = renderer_->SaveScreenshot(shot.path);
        if (ok) Log::Info("RenderSystem: screenshot " + shot.path);
        if (shot.done) shot.done(ok);
    }
    renderer_->Present();
    CountFrameRate();
}

const DrawList& RenderSystem::LastFrameList() {
    if (builtAt_ != framesRendered_) {
        last_.Clear();
        if (provider_) provider_(last_);
        builtAt_ = framesRendered_;
    }
    return last_;
}

// The list holds shared textures and the provider may hold captures, so both are let go here; the
// renderer is only forgotten, as it is not owned.
void RenderSystem::OnSceneTeardown() {
    last_ = DrawList{};
    provider_ = {};
    renderer_ = nullptr;
}

}  // namespace eng
