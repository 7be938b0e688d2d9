/*
 * Draws lists of canvas-space triangles and clips through SDL, either with the CPU rasteriser or
 * with SDL_RenderGeometry on a GPU renderer. Init picks the way, and for a window whose GL driver
 * is still being probed a later Draw may swap the SDL renderer. Draw and RenderInto both go
 * through DrawCommands, which skips what is hidden, keeps the clip stack and passes each command
 * to DrawTriangles and Submit. Submit gets its pixels from one cache keyed by texture and variant,
 * which is swept after each completed draw. Screenshots have to be read after Draw and before
 * Present.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "engine/assets/ImageCodec.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/GlDriverProbe.h"

namespace eng {
namespace {

// An off-screen ARGB surface over pages the kernel hands out zeroed, so they cost nothing until drawn: SDL's
// own surface clears all of its 8 MB when made, before the start-up has drawn anything. Null on failure.
SDL_Surface* CreateZeroPageSurface(int width, int height, void*& pixels, std::size_t& bytes) {
    const int pitch = width * 4;
    bytes = static_cast<std::size_t>(pitch) * static_cast<std::size_t>(height);
    pixels = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // mmap reports failure with MAP_FAILED, which is not null; it is turned into null because the
    // destructor unmaps whenever the pointer is set.
    if (pixels == MAP_FAILED) {
        pixels = nullptr;
        return nullptr;
    }
    // SDL does not own pixels handed in this way. The mapping has to outlive the surface and is
    // unmapped separately, after the surface is freed.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        munmap(pixels, bytes);
        pixels = nullptr;
    }
    return surface;
}

// GL_RENDERER of the current context, "" without one.
std::string GlRendererName() {
    if (!SDL_GL_GetCurrentContext()) return "";
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// The window's software renderer. SDL would present its frames through a GL texture when it finds a GL
// driver, and making that driver's context is the dearest part of opening a window: they go to the window
// as they are instead (a player's own setting of the hint stays).
SDL_Renderer* CreateWindowSoftwareRenderer(SDL_Window* window, Uint32 vsync) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE | vsync);
}

}  // namespace

namespace {

// Parameters of the named effects (defaults when a material leaves them out).
constexpr const char* kGrey = "grey";
constexpr const char* kFlash = "flash";
constexpr const char* kOutline = "outline";
constexpr const char* kAdditive = "additive";
constexpr float kDefaultOutlineWidth = 10;  // canvas units added on each side
constexpr Color kDefaultOutlineColor{1.0f, 0.92f, 0.45f, 1};

// Clamps, then rounds to nearest: 0.5 becomes 127.5 and so 128. Alpha from about 0.998 up already
// counts as 255, which is what the opacity tests compare with.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

float Luminance(float r, float g, float b) { return 0.299f * r + 0.587f * g + 0.114f * b; }

// Reads Pixels(), which may have to wait for a picture still being decoded. SpansView therefore
// leaves this test to CoversView, which runs it only for quads that could really hide something.
bool ValidTexture(const Texture& t) {
    return t.width > 0 && t.height > 0 &&
           t.Pixels().size() >= static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height) * 4;
}

// A plain quad of alpha 1 (white when textured) whose corners span at least the view, as pixels: what it
// covers hides all drawn before it when its texels are opaque too. Its uv box comes out in `uv`.
bool SpansView(const DrawCommand& cmd, const Letterbox& box, Vec2 viewMin, Vec2 viewMax, Rect& uv) {
    if (cmd.kind != DrawCommand::Kind::Triangles || !cmd.material.name.empty()) return false;
    static constexpr int kQuad[] = {0, 1, 2, 0, 2, 3};
    if (cmd.vertices.size() != 4 || !std::ranges::equal(cmd.indices, kQuad)) return false;
    Vec2 p[4], t[4];
    for (int i = 0; i < 4; ++i) {
        const DrawVertex& v = cmd.vertices[static_cast<std::size_t>(i)];
        if (ToByte(v.color.a) != 255) return false;
        if (cmd.texture && (ToByte(v.color.r) != 255 || ToByte(v.color.g) != 255 || ToByte(v.color.b) != 255))
            return false;
        p[i] = box.CanvasToPixel(v.pos);
        t[i] = v.uv;
    }
    // An axis-aligned rectangle with 0 and 2 opposite: both triangles share that diagonal.
    bool alignedA = p[0].x == p[1].x && p[1].y == p[2].y && p[2].x == p[3].x && p[3].y == p[0].y;
    // A has its first edge vertical, B has it horizontal: corners (0,0) (0,9) (9,9) (9,0) match A
    // only. A rotated quad matches neither and is never taken as a cover.
    bool alignedB = p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x;
    if (!alignedA && !alignedB) return false;
    float x0 = std::min(p[0].x, p[2].x), x1 = std::max(p[0].x, p[2].x);
    float y0 = std::min(p[0].y, p[2].y), y1 = std::max(p[0].y, p[2].y);
    if (!(x0 <= viewMin.x && y0 <= viewMin.y && x1 >= viewMax.x && y1 >= viewMax.y)) return false;
    if (!cmd.texture) return true;
    // Texels follow the corners (no turn inside the quad) and stay inside the texture.
    bool uvA = t[0].x == t[1].x && t[1].y == t[2].y && t[2].x == t[3].x && t[3].y == t[0].y;
    bool uvB = t[0].y == t[1].y && t[1].x == t[2].x && t[2].y == t[3].y && t[3].x == t[0].x;
    if (!(alignedA ? uvA : uvB)) return false;
    // Minimum and maximum make a mirrored picture pass as well: u running from 1 to 0 still gives
    // the box 0..1. A box of no width or height, or one reaching outside the texture, is refused
    // because OpaqueTexels could not vouch for what gets sampled.
    float u0 = std::min(t[0].x, t[2].x), u1 = std::max(t[0].x, t[2].x);
    float v0 = std::min(t[0].y, t[2].y), v1 = std::max(t[0].y, t[2].y);
    if (u0 < 0 || v0 < 0 || u1 > 1 || v1 > 1 || u1 <= u0 || v1 <= v0) return false;
    uv = {u0, v0, u1 - u0, v1 - v0};
    return true;
}

// Blending over a transparent target leaves premultiplied colour; hand out straight alpha.
void Unpremultiply(Texture& t) {
    // Divides colour by alpha: a red of 64 stored with alpha 128 comes out as 64 * 255 / 128 =
    // 127. Alpha 0 is skipped to avoid dividing by zero, and alpha 255 would not change. The cap
    // at 255 catches colours that rounding left slightly above their alpha.
    std::uint8_t* px = t.Pixels().data();
    for (std::size_t i = 0, n = static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height); i < n; ++i) {
        std::uint8_t* p = px + i * 4;
        if (p[3] == 0 || p[3] == 255) continue;
        for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>(std::min(255, p[k] * 255 / p[3]));
    }
}

// The full text is the key, so the same problem with two differently named textures is logged
// twice, while one that repeats in each frame is logged once. The list is shared by all renderers
// of the process.
void WarnOnce(const std::string& message) {
    static std::vector<std::string> seen;
    if (std::find(seen.begin(), seen.end(), message) != seen.end()) return;
    seen.push_back(message);
    Log::Warning(message);
}

}  // namespace

// Scales the canvas as large as fits and centres it. A 1080 x 1920 canvas in a 1920 x 1080 output
// gets scale min(1.78, 0.5625) = 0.5625, is 607.5 pixels wide and so has offsetX 656.25 and
// offsetY 0. Sizes of zero or less count as 1, which keeps the scale above zero for the division
// in PixelToCanvas.
Letterbox Letterbox::Fit(int outputWidth, int outputHeight, Vec2 canvasSize) {
    Letterbox box;
    box.canvasWidth = canvasSize.x > 0 ? canvasSize.x : 1;
    box.canvasHeight = canvasSize.y > 0 ? canvasSize.y : 1;
    float w = static_cast<float>(std::max(outputWidth, 1));
    float h = static_cast<float>(std::max(outputHeight, 1));
    box.scale = std::min(w / box.canvasWidth, h / box.canvasHeight);
    box.offsetX = (w - box.canvasWidth * box.scale) / 2;
    box.offsetY = (h - box.canvasHeight * box.scale) / 2;
    return box;
}

// Canvas y counts up and pixel y counts down, so y is flipped: with the numbers above, canvas (0,
// 1920) lands at pixel (656.25, 0) and canvas (0, 0) at (656.25, 1080).
Vec2 Letterbox::CanvasToPixel(Vec2 c) const { return {offsetX + c.x * scale, offsetY + (canvasHeight - c.y) * scale}; }

// Inverse of CanvasToPixel, without clamping: a point in the black bars gives coordinates outside
// the canvas, such as a negative x to the left of it.
Vec2 Letterbox::PixelToCanvas(Vec2 p) const {
    return {(p.x - offsetX) / scale, canvasHeight - (p.y - offsetY) / scale};
}

std::unique_ptr<Renderer> Renderer::Create(const RendererOptions& options) {
    std::unique_ptr<Renderer> r(new Renderer());
    // When Init fails halfway, the destructor releases whatever it had already made; that is why
    // each resource is tested there before it is freed.
    if (!r->Init(options)) return nullptr;
    return r;
}

std::unique_ptr<Renderer> Renderer::CreateHeadless(int width, int height) {
    RendererOptions o;
    o.headless = true;
    o.width = width;
    o.height = height;
    return Create(o);
}

bool Renderer::Init(const RendererOptions& o) {
    if (o.width <= 0 || o.height <= 0) {
        Log::Error("Renderer: the output size must be positive");
        return false;
    }
    if (o.headless) {
        surface_ = CreateZeroPageSurface(o.width, o.height, surfacePixels_, surfaceBytes_);
        if (!surface_) {
            Log::Error(std::string("Renderer: cannot create the off-screen surface: ") + SDL_GetError());
            return false;
        }
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) {
            Log::Error(std::string("Renderer: no software renderer: ") + SDL_GetError());
            return false;
        }
    } else {
        // Video is started only if nobody else has done so, and ownsVideo_ records it, so that the
        // destructor does not shut down a subsystem the host program started.
        if (!SDL_WasInit(SDL_INIT_VIDEO)) {
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
                Log::Error(std::string("Renderer: cannot start SDL video: ") + SDL_GetError());
                return false;
            }
            ownsVideo_ = true;
        }
        Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (o.resizable ? SDL_WINDOW_RESIZABLE : 0);
        window_ =
            SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
        if (!window_) {
            Log::Error(std::string("Renderer: cannot open a window: ") + SDL_GetError());
            return false;
        }
        SDL_SetWindowMinimumSize(window_, 135, 240);
        vsyncFlag_ = o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
        // On X the window starts in software at once and its GL driver is asked on another thread; the
        // first frame drawn after the answer moves a window on a real GPU to GL (TakeGlDriverAnswer).
        if (o.preferAccelerated && !o.acceptCpuGl) glProbe_ = GlDriverProbe::ForWindow(window_);
        // Reached without a probe when the window is not on X, or when a CPU driver is acceptable
        // and there is nothing to ask. With a probe running, renderer_ stays null here and the
        // software renderer below is made.
        if (o.preferAccelerated && !glProbe_) {
            renderer_ =
                SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsyncFlag_);
            if (!renderer_)
                Log::Info(std::string("Renderer: no accelerated renderer (") + SDL_GetError() + "), using software");
        }
        if (renderer_) glDriverName_ = GlRendererName();
        // An empty name also means software, even with acceptCpuGl: an accelerated renderer that
        // leaves no GL context current is given up here.
        if (renderer_ && DrawingForGlDriver(glDriverName_, o.acceptCpuGl) == WindowDrawing::Software) {
            Log::Info("Renderer: the GL driver (" + glDriverName_ + ") draws on the CPU, using software");
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
        }
        if (!renderer_) renderer_ = CreateWindowSoftwareRenderer(window_, vsyncFlag_);
        if (!renderer_) {
            Log::Error(std::string("Renderer: cannot create a renderer: ") + SDL_GetError());
            return false;
        }
        // Making a GL renderer may hide and show the window again: not the player's doing, no pause.
        SDL_PumpEvents();
        // The pump before this line matters: flushing drops only what is already in the queue. All
        // window events waiting at this point go, not just those of hiding and showing.
        SDL_FlushEvent(SDL_WINDOWEVENT);
    }
    ReadRendererInfo();
    // A stand-by mapping, so that input can be converted before the first frame; Draw replaces it
    // with one for the list's own canvas size.
    letterbox_ = Letterbox::Fit(OutputWidth(), OutputHeight(), {1080, 1920});
    UpdateScreenSize();
    Log::Info("Renderer: " + backendName_ + (o.headless ? " (off-screen " : " (window ") +
              std::to_string(OutputWidth()) + "x" + std::to_string(OutputHeight()) + ")");
    return true;
}

// Has to run again whenever renderer_ is replaced, since software_ decides which way each draw
// takes. vsyncGranted_ keeps what the renderer was created with, while vsync_ tells what is
// switched on now.
void Renderer::ReadRendererInfo() {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        backendName_ = info.name ? info.name : "";
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || backendName_ == "software";
        accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
        vsync_ = vsyncGranted_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }
    // A new renderer starts with the vsync of its creation flags, so a hold asked for earlier is
    // applied to it again.
    if (vsyncHeld_) HoldVsync(true);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Called at the start of each Draw while the probe exists. It only polls, so a frame never waits
// for the driver, and it drops the probe as soon as there is an answer, so a swap is tried once at
// most. The false passed to DrawingForGlDriver is right here because a probe is made only when CPU
// drivers are not accepted.
void Renderer::TakeGlDriverAnswer() {
    std::optional<std::string> answer = glProbe_->Answer();
    if (!answer) return;
    glProbe_.reset();
    glDriverName_ = *answer;
    if (!glDriverName_.empty() && DrawingForGlDriver(glDriverName_, false) == WindowDrawing::Software) {
        Log::Info("Renderer: the GL driver (" + glDriverName_ + ") draws on the CPU, using software");
        return;
    }
    // A real GPU, or a driver the probe could not reach (tried here as a window without the probe tries it).
    DropTextureCache();
    // Destroying an SDL renderer also frees its textures, so the cached ones and this one have to
    // go before it, or their pointers would dangle.
    if (softTexture_) SDL_DestroyTexture(softTexture_);
    if (softFrame_) SDL_FreeSurface(softFrame_);
    softTexture_ = nullptr;
    // Null matters beyond freeing: Draw copies softFrame_ over the window whenever it exists,
    // which would hide what a GPU renderer has drawn.
    softFrame_ = nullptr;
    SDL_DestroyRenderer(renderer_);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsyncFlag_);
    const std::string made = renderer_ ? GlRendererName() : "";
    if (!made.empty()) glDriverName_ = made;
    if (!renderer_) {
        // Read before the software renderer is tried, since a further SDL call may replace the
        // error text.
        Log::Info(std::string("Renderer: no accelerated renderer (") + SDL_GetError() + "), using software");
    } else if (DrawingForGlDriver(made, false) == WindowDrawing::Software) {
        if (!made.empty()) Log::Info("Renderer: the GL driver (" + made + ") draws on the CPU, using software");
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (!renderer_) renderer_ = CreateWindowSoftwareRenderer(window_, vsyncFlag_);
    // renderer_ stays null in this case, and Draw returns early from then on.
    if (!renderer_) {
        Log::Error(std::string("Renderer: cannot create a renderer: ") + SDL_GetError());
        return;
    }
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
    // Updates software_, so the very frame that took the answer is already drawn the new way.
    ReadRendererInfo();
    Log::Info("Renderer: " + backendName_ + " (window " + std::to_string(OutputWidth()) + "x" +
              std::to_string(OutputHeight()) + ")");
}

// Goes from dependent to owner: textures before the renderer, the renderer before the surface or
// window it draws on, the mapped pixels after the surface that points into them, and SDL video
// last.
Renderer::~Renderer() {
    DropTextureCache();
    if (target_) SDL_DestroyTexture(target_);
    if (softTexture_) SDL_DestroyTexture(softTexture_);
    if (softFrame_) SDL_FreeSurface(softFrame_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (surfacePixels_) munmap(surfacePixels_, surfaceBytes_);
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Held means vsync off. The wish is stored even when vsync was not granted, so ReadRendererInfo
// can apply it to a later renderer. `vsync_ != held` means the wanted state is already there:
// holding with vsync_ already false returns without calling SDL.
void Renderer::HoldVsync(bool held) {
    vsyncHeld_ = held;
    if (!vsyncGranted_ || vsync_ != held) return;
    if (SDL_RenderSetVSync(renderer_, held ? 0 : 1) == 0)
        vsync_ = !held;
    else
        WarnOnce(std::string("Renderer: cannot switch vsync: ") + SDL_GetError());
}

void Renderer::SetWindowSize(int width, int height) {
    if (window_ && width > 0 && height > 0) SDL_SetWindowSize(window_, width, height);
}

// Counts pixels, not window points: with high DPI the output can be larger than the size the
// window was opened with. Without an off-screen surface, a failing SDL query gives 0, which
// Letterbox::Fit copes with.
int Renderer::OutputWidth() const {
    if (surface_) return surface_->w;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int Renderer::OutputHeight() const {
    if (surface_) return surface_->h;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void Renderer::UpdateScreenSize() { Screen::SetDisplaySize(OutputWidth(), OutputHeight()); }

// Points the rasteriser at the frame's pixels. Off-screen output is drawn straight into surface_;
// a window gets softFrame_, which Draw then sends through softTexture_. That pair is made anew
// when the output size changes.
bool Renderer::SoftwareTarget() {
    if (surface_) {
        raster_.Target(surface_->pixels, surface_->w, surface_->h, surface_->pitch);
        return true;
    }
    int w = OutputWidth(), h = OutputHeight();
    if (!softFrame_ || softFrame_->w != w || softFrame_->h != h) {
        if (softTexture_) SDL_DestroyTexture(softTexture_);
        if (softFrame_) SDL_FreeSurface(softFrame_);
        softFrame_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        softTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        // The frame replaces what the window held; its alpha must not be blended with it.
        if (softTexture_) SDL_SetTextureBlendMode(softTexture_, SDL_BLENDMODE_NONE);
        if (!softFrame_ || !softTexture_) {
            Log::Error(std::string("Renderer: cannot make the software frame: ") + SDL_GetError());
            return false;
        }
    }
    // Set again for each frame even if nothing was resized, because RenderInto points the same
    // rasteriser at its own buffer.
    raster_.Target(softFrame_->pixels, w, h, softFrame_->pitch);
    return true;
}

void Renderer::Draw(const DrawList& list) {
    if (glProbe_) TakeGlDriverAnswer();
    if (!renderer_) return;
    ++drawSerial_;
    SDL_SetRenderTarget(renderer_, nullptr);
    int w = OutputWidth(), h = OutputHeight();
    // Kept as a member because WindowToCanvas and NormalizedToCanvas use it: input is mapped with
    // the layout of the frame last drawn.
    letterbox_ = Letterbox::Fit(w, h, list.canvasSize);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Bars outside the canvas stay black; the canvas gets the list's clear colour.
    if (software_) {
        if (!SoftwareTarget()) return;
    } else {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    // Black bars are asked for only in software, where the frame buffer is reused and still holds
    // the previous picture. The GPU way has just cleared the whole output to black.
    DrawCommands(list, letterbox_, w, h, software_);
    if (softFrame_ && !surface_) {
        SDL_UpdateTexture(softTexture_, nullptr, softFrame_->pixels, softFrame_->pitch);
        SDL_RenderCopy(renderer_, softTexture_, nullptr, nullptr);
    }
    UpdateScreenSize();
    SweepCache();
}

// Writes the colour without blending, alpha included, so a transparent clear colour leaves
// transparent pixels instead of leaving the old ones visible. The blend mode is put back because
// later untextured draws count on it.
void Renderer::FillRect(int x, int y, int w, int h, Color c) {
    if (software_) {
        raster_.Fill(x, y, w, h, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
        return;
    }
    SDL_Rect r{x, y, w, h};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    SDL_RenderFillRect(renderer_, &r);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Renderer::SetClip(int x, int y, int w, int h) {
    if (software_) {
        raster_.SetClip(x, y, w, h);
        return;
    }
    SDL_Rect r{x, y, w, h};
    SDL_RenderSetClipRect(renderer_, &r);
}

void Renderer::Present() {
    if (window_)
        SDL_RenderPresent(renderer_);
    else
        SDL_RenderFlush(renderer_);  // off-screen: the frame is complete in the surface
}

void Renderer::DrawCommands(const DrawList& list, const Letterbox& box, int outW, int outH, bool blackBars) {
    Vec2 tl = box.CanvasToPixel({0, box.canvasHeight});
    Vec2 br = box.CanvasToPixel({box.canvasWidth, 0});
    PixelRect view;
    // The canvas area in whole pixels, cut to the output. Both edges are rounded and the size is
    // their difference: edges at 656.25 and 1263.75 give x = 656 and w = 1264 - 656 = 608.
    view.x = std::clamp(static_cast<int>(std::lround(tl.x)), 0, outW);
    view.y = std::clamp(static_cast<int>(std::lround(tl.y)), 0, outH);
    view.w = std::clamp(static_cast<int>(std::lround(br.x)), 0, outW) - view.x;
    view.h = std::clamp(static_cast<int>(std::lround(br.y)), 0, outH) - view.y;

    // Whatever lies under the last opaque quad over the whole view, outside any clip, is never seen. The quads
    // spanning the view are asked from the last back, so a picture under the cover is never read (nor waited
    // for while a worker decodes it).
    std::size_t first = 0;
    bool covered = false;
    int depth = 0;
    Vec2 viewMin{static_cast<float>(view.x), static_cast<float>(view.y)};
    Vec2 viewMax{static_cast<float>(view.x + view.w), static_cast<float>(view.y + view.h)};
    spanning_.clear();
    // Only quads at clip depth 0 can cover the view, since a clip might cut them. A surplus
    // PopClip leaves the depth at 0, just as the drawing loop ignores it.
    for (std::size_t i = 0; i < list.commands.size(); ++i) {
        const DrawCommand& cmd = list.commands[i];
        Rect uv;
        if (cmd.kind == DrawCommand::Kind::PushClip)
            ++depth;
        else if (cmd.kind == DrawCommand::Kind::PopClip)
            depth = std::max(0, depth - 1);
        else if (depth == 0 && SpansView(cmd, box, viewMin, viewMax, uv))
            spanning_.push_back(i);
    }
    for (auto i = spanning_.rbegin(); i != spanning_.rend() && !covered; ++i)
        if (CoversView(list.commands[*i], box, viewMin, viewMax)) first = *i, covered = true;
    // Each pixel is cleared once: the bars black, the view in the clear colour unless a quad hides it.
    if (blackBars) {
        // Top and bottom bars span the full width, the left and right ones only the height of the
        // view, so the four never overlap. A bar that does not exist comes out with width or
        // height 0.
        const int viewBottom = view.y + view.h, viewRight = view.x + view.w;
        raster_.Fill(0, 0, outW, view.y, 0, 0, 0, 255);
        raster_.Fill(0, viewBottom, outW, outH - viewBottom, 0, 0, 0, 255);
        raster_.Fill(0, view.y, view.x, view.h, 0, 0, 0, 255);
        raster_.Fill(viewRight, view.y, outW - viewRight, view.h, 0, 0, 0, 255);
    }
    if (!covered) FillRect(view.x, view.y, view.w, view.h, list.clearColor);
    if (!software_) {
        // Textures filled in before the first draw: filling one a queued draw uses would wait for that draw.
        uploadOnly_ = true;
        // Goes through DrawTriangles so that the upload picks exactly the variants the real pass
        // will use; Submit returns before drawing while uploadOnly_ is set. Clips are not looked
        // at, so a texture whose command turns out wholly clipped is filled in too.
        for (std::size_t i = first; i < list.commands.size(); ++i)
            if (list.commands[i].kind == DrawCommand::Kind::Triangles && list.commands[i].texture)
                DrawTriangles(list.commands[i], box);
        uploadOnly_ = false;
    }
    clipStack_.clear();
    // The view is the bottom of the stack and is never popped, so back() is valid throughout and
    // nothing is drawn into the bars.
    clipStack_.push_back(view);
    SetClip(view.x, view.y, view.w, view.h);
    // Starting at `first` keeps the clips right: that quad lies at depth 0, so each clip pushed
    // before it has been popped again.
    for (std::size_t i = first; i < list.commands.size(); ++i) {
        const DrawCommand& cmd = list.commands[i];
        switch (cmd.kind) {
            case DrawCommand::Kind::PushClip: {
                Vec2 a = box.CanvasToPixel({cmd.clip.xMin(), cmd.clip.yMax()});
                Vec2 b = box.CanvasToPixel({cmd.clip.xMax(), cmd.clip.yMin()});
                // A clip is cut to the one around it, so nesting can only shrink it: a view from
                // 656 to 1264 and a clip from 1200 to 1400 leave x = 1200, w = 64. An empty result
                // is pushed as well, to match its PopClip. `top` must not be used after push_back,
                // which may move the stack's storage.
                const PixelRect& top = clipStack_.back();
                int x0 = std::max(top.x, static_cast<int>(std::lround(std::min(a.x, b.x))));
                int y0 = std::max(top.y, static_cast<int>(std::lround(std::min(a.y, b.y))));
                int x1 = std::min(top.x + top.w, static_cast<int>(std::lround(std::max(a.x, b.x))));
                int y1 = std::min(top.y + top.h, static_cast<int>(std::lround(std::max(a.y, b.y))));
                clipStack_.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
                break;
            }
            case DrawCommand::Kind::PopClip:
                if (clipStack_.size() > 1)
                    clipStack_.pop_back();
                else
                    WarnOnce("Renderer: PopClip without a matching PushClip");
                break;
            case DrawCommand::Kind::Triangles: {
                const PixelRect& top = clipStack_.back();
                if (top.w <= 0 || top.h <= 0) break;  // wholly clipped
                SetClip(top.x, top.y, top.w, top.h);
                DrawTriangles(cmd, box);
                break;
            }
        }
    }
    if (!software_) SDL_RenderSetClipRect(renderer_, nullptr);
}

// Tests the geometry first and the texture last, because reading texels may mean waiting for a
// decode. An untextured quad needs no more than the geometry test.
bool Renderer::CoversView(const DrawCommand& cmd, const Letterbox& box, Vec2 viewMin, Vec2 viewMax) {
    Rect uv;
    if (!SpansView(cmd, box, viewMin, viewMax, uv)) return false;
    return !cmd.texture || (ValidTexture(*cmd.texture) && OpaqueTexels(cmd.texture, uv));
}

bool Renderer::OpaqueTexels(const std::shared_ptr<Texture>& tex, Rect uv) {
    const Texture& t = *tex;
    // Every texel a bilinear sample inside the box can reach, a half texel beyond it on each side.
    auto texel = [](float at, int size) { return std::clamp(static_cast<int>(std::floor(at * size)), 0, size - 1); };
    // For a texture 100 texels wide and uv 0.25 to 0.5 this gives columns 24 to 50. The half texel
    // matters: filtering at the border of the box mixes in the neighbour, and a transparent one
    // there would let the background through.
    const int x0 = texel(uv.xMin() - 0.5f / t.width, t.width), x1 = texel(uv.xMax() + 0.5f / t.width, t.width);
    const int y0 = texel(uv.yMin() - 0.5f / t.height, t.height), y1 = texel(uv.yMax() + 0.5f / t.height, t.height);
    // Answers are stored with the plain variant's cache entry, so a still background is scanned
    // once. Cached clears them when the texture's version changes, so new pixels are scanned
    // again.
    CacheEntry* e = Cached(tex, Variant::Plain);
    for (const OpaqueBox& b : e->opaque)
        if (b.x0 == x0 && b.y0 == y0 && b.x1 == x1 && b.y1 == y1) return b.opaque;
    bool opaque = true;
    const std::uint8_t* px = t.Pixels().data();
    for (int y = y0; y <= y1 && opaque; ++y) {
        const std::uint8_t* row = px + (static_cast<std::size_t>(y) * t.width) * 4;
        for (int x = x0; x <= x1; ++x)
            if (row[static_cast<std::size_t>(x) * 4 + 3] != 255) {
                opaque = false;
                break;
            }
    }
    constexpr std::size_t kMaxBoxes = 8;  // a background asks about one box, or a few while it scrolls
    // The box stored first makes room for the new one.
    if (e->opaque.size() >= kMaxBoxes) e->opaque.erase(e->opaque.begin());
    e->opaque.push_back({x0, y0, x1, y1, opaque});
    return opaque;
}

void Renderer::DrawTriangles(const DrawCommand& cmd, const Letterbox& box) {
    if (cmd.vertices.empty()) return;
    // The indices go on to the rasteriser or to SDL as they are, and one past the end would read
    // outside the vertices, so a single bad index drops the whole command.
    for (int i : cmd.indices)
        if (i < 0 || static_cast<std::size_t>(i) >= cmd.vertices.size()) {
            WarnOnce("Renderer: a draw command has an index out of range; skipped");
            return;
        }
    const std::string& name = cmd.material.name;
    bool hasTexture = cmd.texture && ValidTexture(*cmd.texture);
    if (cmd.texture && !hasTexture) {
        WarnOnce("Renderer: texture \"" + cmd.texture->name + "\" has no valid pixels; skipped");
        return;
    }

    if (name == kGrey) {
        SubmitStyle s;
        s.grey = true;
        // Both factors are made grey, the texels by the variant and the vertex colours by the
        // style; a coloured vertex would tint the grey picture again.
        Submit(cmd, box, hasTexture ? cmd.texture.get() : nullptr, Variant::Grey, s);
        return;
    }

    const Texture* tex = hasTexture ? cmd.texture.get() : nullptr;
    if (name == kOutline) {
        float strength = cmd.material.Get("_ColShake_Strength", 0);
        if (strength > 0) {
            // A tinted silhouette, grown by the outline width on every side, behind the picture.
            float minX = cmd.vertices[0].pos.x, maxX = minX, minY = cmd.vertices[0].pos.y, maxY = minY;
            for (const DrawVertex& v : cmd.vertices) {
                minX = std::min(minX, v.pos.x), maxX = std::max(maxX, v.pos.x);
                minY = std::min(minY, v.pos.y), maxY = std::max(maxY, v.pos.y);
            }
            float hx = (maxX - minX) / 2, hy = (maxY - minY) / 2;
            float width = cmd.material.Get("_OutlineWidth", kDefaultOutlineWidth);
            // A mesh without width or height would divide by zero below; it gets no outline and is
            // still drawn plain.
            if (hx > 0 && hy > 0) {
                SubmitStyle s;
                s.useTint = true;
                s.tint = {cmd.material.Get("_OutlineColorR", kDefaultOutlineColor.r),
                          cmd.material.Get("_OutlineColorG", kDefaultOutlineColor.g),
                          cmd.material.Get("_OutlineColorB", kDefaultOutlineColor.b), 1};
                s.alphaScale = Clamp01(strength);
                s.scaleAbout = {(minX + maxX) / 2, (minY + maxY) / 2};
                // Grows the mesh by `width` on each side of its bounding box: 100 x 50 units with
                // width 10 has half sizes 50 and 25, so the scales are 1.2 and 1.4 and the
                // silhouette measures 120 x 70. The picture is submitted after it and so lies on
                // top, leaving the rim visible.
                s.scale = {(hx + width) / hx, (hy + width) / hy};
                Submit(cmd, box, tex, Variant::Silhouette, s);
            }
        }
        Submit(cmd, box, tex, Variant::Plain, SubmitStyle{});
        return;
    }
    if (name == kAdditive) {
        SubmitStyle s;
        s.blendMode = SDL_BLENDMODE_ADD;
        Submit(cmd, box, tex, Variant::Plain, s);
        return;
    }
    // Names not handled above end here and are drawn plain. A flash is drawn plain too, with a
    // second pass added on top.
    Submit(cmd, box, tex, Variant::Plain, SubmitStyle{});
    if (name == kFlash) {
        float amount = Clamp01(cmd.material.Get("_FlashAmount", 1));
        if (amount > 0) {
            SubmitStyle s;
            s.blendMode = SDL_BLENDMODE_ADD;
            s.useTint = true;
            s.tint = Color::White();
            // The amount becomes the alpha of a white copy in the picture's shape, added to the
            // colours: at 0.5 an opaque texel gains about 128 per channel, at 1 it turns fully
            // white. Transparent texels add nothing, so the flash keeps the picture's outline.
            s.alphaScale = amount;
            Submit(cmd, box, tex, Variant::Silhouette, s);
        }
    }
}

void Renderer::Submit(const DrawCommand& cmd, const Letterbox& box, const Texture* source, Variant variant,
                      const SubmitStyle& style) {
    // During DrawCommands' first pass only the texels this command samples are brought to the GPU;
    // nothing is drawn.
    if (uploadOnly_) {
        if (source) Upload(cmd.texture, variant, SampledTexels(*source, cmd.vertices));
        return;
    }
    std::vector<SDL_Vertex>& verts = verts_;
    verts.clear();
    for (const DrawVertex& v : cmd.vertices) {
        Vec2 p = v.pos;
        if (style.scale.x != 1 || style.scale.y != 1)
            p = style.scaleAbout + Vec2::Scale(p - style.scaleAbout, style.scale);
        Vec2 px = box.CanvasToPixel(p);
        Color c = v.color;
        // The tint replaces the vertex colour but keeps its alpha, so the outline or flash of a
        // faded picture fades with it.
        if (style.useTint) c = {style.tint.r, style.tint.g, style.tint.b, c.a};
        if (style.grey) {
            float l = Luminance(c.r, c.g, c.b);
            c = {l, l, l, c.a};
        }
        c.a *= style.alphaScale;
        SDL_Vertex sv;
        sv.position = {px.x, px.y};
        sv.color = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
        sv.tex_coord = {v.uv.x, v.uv.y};
        verts.push_back(sv);
    }
    std::vector<int>& indices = indices_;
    indices.assign(cmd.indices.begin(), cmd.indices.end());
    // Without indices, each three vertices in a row form a triangle: 7 vertices give two triangles
    // and the seventh is left out. Fewer than three give none, and the command ends at the next
    // check.
    if (indices.empty())
        for (int i = 0; i + 2 < static_cast<int>(verts.size()); i += 3)
            indices.insert(indices.end(), {i, i + 1, i + 2});
    if (indices.empty()) return;
    auto mode = static_cast<SDL_BlendMode>(style.blendMode);
    if (software_) {
        const SoftwareRasterizer::Image* image = source ? RasterImage(cmd.texture, variant) : nullptr;
        // With no image to draw from, the command is left out; going on would paint a plain
        // coloured shape in the picture's place.
        if (source && !image) return;
        raster_.DrawTriangles(image, verts.data(), static_cast<int>(verts.size()), indices.data(),
                              static_cast<int>(indices.size()),
                              mode == SDL_BLENDMODE_ADD ? SoftwareRasterizer::Op::Add : SoftwareRasterizer::Op::Over);
        return;
    }
    SDL_Texture* tex = source ? Upload(cmd.texture, variant, SampledTexels(*source, cmd.vertices)) : nullptr;
    if (source && !tex) return;
    if (!tex && mode == SDL_BLENDMODE_BLEND &&
        std::all_of(verts.begin(), verts.end(), [](const SDL_Vertex& v) { return v.color.a == 255; }))
        mode = SDL_BLENDMODE_NONE;  // opaque: blending gives the same pixels, only slower
    // SDL takes the blend mode of textured geometry from the texture and that of untextured
    // geometry from the renderer. A cached texture is shared by several effects, so its mode is
    // set before each draw.
    if (tex)
        SDL_SetTextureBlendMode(tex, mode);
    else
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    int rc = SDL_RenderGeometry(renderer_, tex, verts.data(), static_cast<int>(verts.size()), indices.data(),
                                static_cast<int>(indices.size()));
    if (rc != 0) WarnOnce(std::string("Renderer: SDL_RenderGeometry failed: ") + SDL_GetError());
    // Back to blending, the state ReadRendererInfo set up and the other draws start from.
    if (!tex) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Finds or makes the entry of a texture and variant, with three outcomes: unchanged pixels are
// used as they are, new pixels of the same size mark the entry for refilling, and anything else
// starts a fresh entry. The entry does not keep the texture alive; SweepCache removes it once the
// owner has gone.
Renderer::CacheEntry* Renderer::Cached(const std::shared_ptr<Texture>& tex, Variant variant) {
    auto key = std::make_pair(static_cast<const Texture*>(tex.get()), variant);
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        CacheEntry& e = it->second;
        // The key is a bare address, which a new texture may get after an old one was freed.
        // Comparing ownership tells the two apart, so a new picture never shows the old one's
        // pixels.
        bool sameObject = !e.owner.owner_before(tex) && !tex.owner_before(e.owner) && !e.owner.expired();
        if (sameObject && e.version == tex->version) {
            e.lastUsed = drawSerial_;
            return &e;
        }
        // New pixels of the same size (a render target drawn again): refilled in place, nothing reallocated.
        if (sameObject && e.width == tex->width && e.height == tex->height) {
            e.version = tex->version;
            e.opaque.clear();
            e.lastUsed = drawSerial_;
            // The flag stays up until the pixels are used: OpaqueTexels may be the first to meet
            // the new version and needs no copy, and Upload or RasterImage does the refill later.
            e.refill = true;
            return &e;
        }
        if (e.texture) SDL_DestroyTexture(e.texture);
        cache_.erase(it);
    }
    CacheEntry& e = cache_[key] = CacheEntry{tex, tex->version, nullptr, nullptr, drawSerial_};
    e.width = tex->width;
    e.height = tex->height;
    return &e;
}

namespace {
// Texels per side of the pieces a GPU copy is filled in by: small enough that a few sprites of a big atlas
// send little, large enough that a whole screen of them is a few dozen uploads.
constexpr int kUploadTile = 256;

// The pixels a variant draws in a rectangle of the texture: the texture's own (rows `pitch` bytes apart), or
// a derived copy made in `derived`.
const std::uint8_t* VariantPixels(const Texture& src, bool grey, bool silhouette, int x, int y, int w, int h,
                                  std::vector<std::uint8_t>& derived, int& pitch) {
    // The plain variant returns a pointer into the texture itself, so the pitch stays that of the
    // whole texture: in one 1000 texels wide, a piece at x = 256 starts 1024 bytes in and its rows
    // lie 4000 bytes apart. Derived pieces are packed to w * 4, and the pointer is valid only as
    // long as `derived` is.
    const std::uint8_t* from = src.Pixels().data() + (static_cast<std::size_t>(y) * src.width + x) * 4;
    pitch = src.width * 4;
    if (!grey && !silhouette) return from;
    derived.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (int row = 0; row < h; ++row) {
        const std::uint8_t* s = from + static_cast<std::size_t>(row) * pitch;
        std::uint8_t* d = derived.data() + static_cast<std::size_t>(row) * w * 4;
        for (int i = 0; i < w; ++i, s += 4, d += 4) {
            if (grey) {
                auto l = static_cast<std::uint8_t>(std::lround(Luminance(s[0], s[1], s[2])));
                d[0] = d[1] = d[2] = l;
            } else {
                // White with the texture's alpha: the shape comes from the picture and the colour
                // from the vertices alone.
                d[0] = d[1] = d[2] = 255;
            }
            d[3] = s[3];
        }
    }
    pitch = w * 4;
    return derived.data();
}
}  // namespace

// Bounds the texels a mesh can sample, as an inclusive box. Needs at least one vertex, which
// DrawTriangles has checked.
Renderer::TexelBox Renderer::SampledTexels(const Texture& tex, const std::vector<DrawVertex>& verts) {
    float u0 = verts.front().uv.x, u1 = u0, v0 = verts.front().uv.y, v1 = v0;
    for (const DrawVertex& v : verts) {
        u0 = std::min(u0, v.uv.x), u1 = std::max(u1, v.uv.x);
        v0 = std::min(v0, v.uv.y), v1 = std::max(v1, v.uv.y);
    }
    const TexelBox whole{0, 0, tex.width - 1, tex.height - 1};
    if (!std::isfinite(u0) || !std::isfinite(u1) || !std::isfinite(v0) || !std::isfinite(v1)) return whole;
    // A sample reaches the texel under it and the next toward its nearest corner; one more each side for the
    // rasteriser's rounding of the coordinates it interpolates.
    auto texel = [](float at, int size, int step) {
        // Clamped while still a double, since converting a value outside int's range is undefined.
        // For a texture 1000 texels wide, u from 0.25 to 0.5 gives columns 248 to 502.
        const double t = std::floor(static_cast<double>(at) * size) + step;
        return static_cast<int>(std::clamp(t, 0.0, static_cast<double>(size - 1)));
    };
    return {texel(u0, tex.width, -2), texel(v0, tex.height, -2), texel(u1, tex.width, 2), texel(v1, tex.height, 2)};
}

// Returns the GPU copy with at least the tiles under `reach` filled in. Other tiles may hold
// undefined or outdated pixels, so a caller must pass a box that includes all it is going to
// sample. Null means the texture could not be created.
SDL_Texture* Renderer::Upload(const std::shared_ptr<Texture>& tex, Variant variant, TexelBox reach) {
    CacheEntry* e = Cached(tex, variant);
    const Texture& src = *tex;
    // Rounded up so that a partial tile at the edge counts: 1000 texels make 4 columns.
    const int columns = (src.width + kUploadTile - 1) / kUploadTile;
    const int rows = (src.height + kUploadTile - 1) / kUploadTile;
    if (!e->texture) {
        SDL_Texture* t =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, src.width, src.height);
        if (!t) {
            WarnOnce("Renderer: cannot create a texture for \"" + src.name + "\": " + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        e->texture = t;
        e->tileFilled.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), false);
        e->refill = false;
    }
    // After the texture got new pixels all tiles count as outdated, but the SDL texture is kept,
    // and each tile is sent again only when a draw reaches it.
    if (e->refill) {
        e->refill = false;
        e->tileFilled.assign(e->tileFilled.size(), false);
    }
    // Only texels a draw samples need to be there: each filled run of tiles is one upload.
    const bool grey = variant == Variant::Grey, silhouette = variant == Variant::Silhouette;
    for (int ty = reach.y0 / kUploadTile; ty <= reach.y1 / kUploadTile; ++ty) {
        for (int tx = reach.x0 / kUploadTile; tx <= reach.x1 / kUploadTile;) {
            auto filled = [&](int column) {
                return e->tileFilled[static_cast<std::size_t>(ty) * columns + static_cast<std::size_t>(column)];
            };
            if (filled(tx)) {
                ++tx;
                continue;
            }
            // Joins neighbouring missing tiles of a row into one upload. With tile 1 already
            // filled, columns 0 to 3 are sent as 0 and then 2 to 3.
            int end = tx;
            while (end + 1 <= reach.x1 / kUploadTile && !filled(end + 1)) ++end;
            const int x = tx * kUploadTile, y = ty * kUploadTile;
            // The last tile is cut at the texture's edge: for a width of 1000, tile 3 starts at
            // 768 and is 232 wide.
            const int w = std::min(src.width, (end + 1) * kUploadTile) - x;
            const int h = std::min(src.height, y + kUploadTile) - y;
            int pitch = 0;
            std::vector<std::uint8_t> derived;
            const std::uint8_t* pixels = VariantPixels(src, grey, silhouette, x, y, w, h, derived, pitch);
            const SDL_Rect area{x, y, w, h};
            SDL_UpdateTexture(e->texture, &area, pixels, pitch);
            for (int column = tx; column <= end; ++column)
                e->tileFilled[static_cast<std::size_t>(ty) * columns + static_cast<std::size_t>(column)] = true;
            tx = end + 1;
        }
    }
    return e->texture;
}

// The CPU counterpart of Upload, which always converts the whole texture. An image without a
// handle stays in the cache, so a failure is not tried again on each draw, only once the pixels
// change. Submit skips the command when this returns null.
const SoftwareRasterizer::Image* Renderer::RasterImage(const std::shared_ptr<Texture>& tex, Variant variant) {
    CacheEntry* e = Cached(tex, variant);
    if (e->image && !e->refill) return e->image->Handle() ? e->image.get() : nullptr;
    int pitch = 0;
    std::vector<std::uint8_t> derived;
    const std::uint8_t* pixels = VariantPixels(*tex, variant == Variant::Grey, variant == Variant::Silhouette, 0, 0,
                                               tex->width, tex->height, derived, pitch);
    if (e->image)
        e->image->Refill(pixels);
    else
        e->image = std::make_unique<SoftwareRasterizer::Image>(pixels, tex->width, tex->height);
    e->refill = false;
    return e->image->Handle() ? e->image.get() : nullptr;
}

// Frees the copies of textures that nobody holds any more. It runs after the drawing, so no entry
// disappears while a command is using it.
void Renderer::SweepCache() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->second.owner.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

// For use while the SDL renderer still exists, because the textures belong to it.
void Renderer::DropTextureCache() {
    for (auto& [key, e] : cache_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    cache_.clear();
}

// Copies whatever the renderer's current target holds, converted by SDL to packed RGBA rows.
std::shared_ptr<Texture> Renderer::ReadFrame() {
    auto out = std::make_shared<Texture>();
    out->name = "frame";
    out->width = OutputWidth();
    out->height = OutputHeight();
    out->Pixels().resize(static_cast<std::size_t>(out->width) * out->height * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out->Pixels().data(), out->width * 4) != 0) {
        Log::Error(std::string("Renderer: cannot read the frame: ") + SDL_GetError());
        return nullptr;
    }
    return out;
}

bool Renderer::SaveScreenshot(const std::string& path) {
    auto frame = ReadFrame();
    if (!frame) return false;
    // The screen has no transparency, whatever the back buffer holds in alpha.
    std::vector<std::uint8_t>& px = frame->Pixels();
    // Alpha is each fourth byte, starting at index 3. Without this a viewer could show parts of
    // the saved picture as see-through.
    for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    bool ok = ImageCodec::WritePng(*frame, path);
    if (!ok) Log::Error("Renderer: cannot write the screenshot " + path);
    return ok;
}

std::shared_ptr<Texture> Renderer::RenderToTexture(const DrawList& list, int width, int height) {
    auto out = std::make_shared<Texture>();
    out->name = "render target";
    if (!RenderInto(list, width, height, *out)) return nullptr;
    return out;
}

// Draws into a buffer or target of its own and writes `out` only after the commands have run, so
// the list may itself show `out`. A size of zero or less is refused and leaves `out` untouched.
bool Renderer::RenderInto(const DrawList& list, int width, int height, Texture& out) {
    if (width <= 0 || height <= 0) {
        Log::Error("Renderer: a render target needs a positive size");
        return false;
    }
    ++drawSerial_;
    const Color& c = list.clearColor;
    // A local mapping: letterbox_ has to stay the window's, or input would be converted with the
    // target's layout.
    Letterbox box = Letterbox::Fit(width, height, list.canvasSize);
    const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (software_) {
        // Kept between calls: a camera drawing every frame reuses the same pixels.
        targetPixels_.resize(n);
        raster_.Target(targetPixels_.data(), width, height, width * 4);
        // Fills the bars with the clear colour too, which is why DrawCommands is told not to paint
        // them black.
        raster_.Fill(0, 0, width, height, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
        DrawCommands(list, box, width, height, false);
        out.width = width;
        out.height = height;
        std::vector<std::uint8_t>& px = out.Pixels();
        px.resize(n * 4);
        for (std::size_t i = 0; i < n; ++i) {
            std::uint32_t p = targetPixels_[i];
            std::uint8_t* q = &px[i * 4];
            // The pixels are 32-bit ARGB words and the texture wants the bytes R, G, B, A:
            // 0xFF102030 becomes 10 20 30 FF.
            q[0] = static_cast<std::uint8_t>(p >> 16), q[1] = static_cast<std::uint8_t>(p >> 8);
            q[2] = static_cast<std::uint8_t>(p), q[3] = static_cast<std::uint8_t>(p >> 24);
        }
        // An opaque clear colour leaves alpha at 255 everywhere, so the division is needed only
        // for a translucent one.
        if (c.a < 1) Unpremultiply(out);
        // Tells Cached that the pixels changed; without it, drawing `out` again would show its
        // previous picture.
        ++out.version;
        SweepCache();
        return true;
    }
    // One GPU target is kept and reused while the size stays the same; a call with another size
    // replaces it.
    if (target_ && (targetWidth_ != width || targetHeight_ != height)) {
        SDL_DestroyTexture(target_);
        target_ = nullptr;
    }
    if (!target_) {
        target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!target_) {
            Log::Error(std::string("Renderer: cannot create a render target: ") + SDL_GetError());
            return false;
        }
        targetWidth_ = width;
        targetHeight_ = height;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, target_) != 0) {
        Log::Error(std::string("Renderer: cannot draw into a render target: ") + SDL_GetError());
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    DrawCommands(list, box, width, height, false);
    out.width = width;
    out.height = height;
    out.Pixels().resize(n * 4);
    // Has to come before the old target is restored, since SDL reads from the current one.
    int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.Pixels().data(), width * 4);
    // Restored before the result is checked, so that a failed read does not leave later draws
    // going into target_.
    SDL_SetRenderTarget(renderer_, previous);
    if (rc != 0) {
        Log::Error(std::string("Renderer: cannot read a render target: ") + SDL_GetError());
        return false;
    }
    if (c.a < 1) Unpremultiply(out);
    ++out.version;
    SweepCache();
    return true;
}

// Cuts a rectangle out of a texture. The result always has the size asked for: parts outside the
// source, or a source without valid pixels, stay transparent black. Null comes back only when the
// width or height is below 1 after truncation.
std::shared_ptr<Texture> Renderer::CropToTexture(const Texture& source, Rect rect) {
    // static_cast truncates toward zero, as the crop maths upstream expects.
    int x = static_cast<int>(rect.x), y = static_cast<int>(rect.y);
    int w = static_cast<int>(rect.width), h = static_cast<int>(rect.height);
    if (w <= 0 || h <= 0) return nullptr;
    auto out = std::make_shared<Texture>();
    out->name = source.name + " (crop)";
    out->width = w;
    out->height = h;
    std::vector<std::uint8_t>& to = out->Pixels();
    to.assign(static_cast<std::size_t>(w) * h * 4, 0);
    if (!ValidTexture(source)) return out;
    const std::vector<std::uint8_t>& from = source.Pixels();
    // Rect rows count up from the bottom; texture rows from the top.
    int top = source.height - (y + h);
    for (int row = 0; row < h; ++row) {
        int sy = top + row;
        if (sy < 0 || sy >= source.height) continue;
        for (int col = 0; col < w; ++col) {
            int sx = x + col;
            if (sx < 0 || sx >= source.width) continue;
            const std::uint8_t* s = &from[(static_cast<std::size_t>(sy) * source.width + sx) * 4];
            std::copy(s, s + 4, &to[(static_cast<std::size_t>(row) * w + col) * 4]);
        }
    }
    return out;
}

// Window events count in window points while the letterbox works in pixels. For a window 500
// points wide with 1000 pixels of output, x = 100 becomes pixel 200 first. Without a window, or
// while its size reads as 0, the ratio stays 1.
Vec2 Renderer::WindowToCanvas(Vec2 windowPoint) const {
    float ratioX = 1, ratioY = 1;
    if (window_) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        if (ww > 0 && wh > 0) {
            ratioX = static_cast<float>(OutputWidth()) / ww;
            ratioY = static_cast<float>(OutputHeight()) / wh;
        }
    }
    return letterbox_.PixelToCanvas({windowPoint.x * ratioX, windowPoint.y * ratioY});
}

// Takes fractions of the whole output, bars included, with y down. (0.5, 0.5) is the middle of the
// canvas because the letterbox is centred: (540, 960) for a canvas of 1080 x 1920.
Vec2 Renderer::NormalizedToCanvas(Vec2 n) const {
    return letterbox_.PixelToCanvas({n.x * OutputWidth(), n.y * OutputHeight()});
}

}  // namespace eng
