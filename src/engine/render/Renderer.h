#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/SoftwareRasterizer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace eng {

class GlDriverProbe;

// How a canvas of some size sits in an output of pixels: scaled to fit, centred, bars around.
struct Letterbox {
    float scale = 1;
    float offsetX = 0, offsetY = 0;  // pixels from the output's top-left to the canvas's top-left
    float canvasWidth = 1080, canvasHeight = 1920;

    static Letterbox Fit(int outputWidth, int outputHeight, Vec2 canvasSize);
    // Canvas units (y up) <-> output pixels (y down).
    Vec2 CanvasToPixel(Vec2 canvas) const;
    Vec2 PixelToCanvas(Vec2 pixel) const;
    float ViewWidth() const { return canvasWidth * scale; }
    float ViewHeight() const { return canvasHeight * scale; }
};

struct RendererOptions {
    bool headless = false;
    // Window size in screen points, or the off-screen surface in pixels when headless.
    int width = 540;
    int height = 960;
    std::string title = "Plumora";
    bool resizable = true;
    bool vsync = true;
    bool preferAccelerated = true;
    // A GL driver that rasterises on the CPU (llvmpipe, softpipe) costs about twice the CPU of our own
    // rasteriser for the same frames: it is given up for the software renderer unless accepted here.
    bool acceptCpuGl = false;
};

// Draws DrawLists into a window or an off-screen surface. GPU renderers take SDL_RenderGeometry; without
// one (off-screen, or a window on SDL's software renderer) our own pixman rasteriser draws the same
// triangles into memory, which is many times faster than SDL's software triangles. Materials and clips
// go through one path either way.
// Materials (DrawMaterial::name, parameters with their defaults):
//   "grey"     the texture's greyscale copy (made once per texture version), vertex colours greyed too
//   "flash"    the picture, then its silhouette added in white: "_FlashAmount" 1
//   "outline"  a tinted silhouette grown by "_OutlineWidth" (10 canvas units) on each side behind the picture,
//              its alpha = "_ColShake_Strength" (0 = none); tint "_OutlineColorR/G/B" (1, 0.92, 0.45)
//   anything else, "_FillAmount" included: drawn plain (radial fills are geometry made upstream)
class Renderer {
public:
    // Null (with an error logged) when SDL cannot give the window or the surface.
    static std::unique_ptr<Renderer> Create(const RendererOptions& options);
    static std::unique_ptr<Renderer> CreateHeadless(int width = 1080, int height = 1920);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool IsHeadless() const { return window_ == nullptr; }
    bool IsAccelerated() const { return accelerated_; }
    bool HasVsync() const { return vsync_; }
    // While held, presents do not wait for the display's refresh (frames paced by their caller, as a loading
    // screen's are); a renderer made without vsync is left as it is.
    void HoldVsync(bool held);
    const std::string& BackendName() const { return backendName_; }
    // GL_RENDERER of the window's GL driver, "" when it has none (or, on X, until the first frame drawn after
    // the driver has been asked on another thread).
    const std::string& GlDriverName() const { return glDriverName_; }
    // Window size in screen points (as the player drags it); nothing off-screen.
    void SetWindowSize(int width, int height);
    int OutputWidth() const;
    int OutputHeight() const;

    // Clears and draws one frame into the back buffer; Present shows it (off-screen: finishes it).
    void Draw(const DrawList& list);
    void Present();

    // The frame drawn so far (read back; call between Draw and Present).
    std::shared_ptr<Texture> ReadFrame();
    // PNG of the whole frame drawn so far.
    bool SaveScreenshot(const std::string& path);

    // Draws a list into an off-screen target of w x h pixels and reads it back. The canvas is fitted into
    // the target as on screen; a clear colour with alpha < 1 gives straight (not premultiplied) alpha.
    std::shared_ptr<Texture> RenderToTexture(const DrawList& list, int width, int height);
    // The same into an existing texture, resized when its size differs, its version bumped. Drawing the
    // same size again reuses the target and the texture's pixels (a camera's texture, every frame).
    bool RenderInto(const DrawList& list, int width, int height, Texture& out);

    // Copies a rectangle of `source` into a new texture. The rectangle is in pixels with y up from the
    // bottom row (as Rect is); each of x, y, width and height is truncated toward zero. Pixels outside the
    // source come out transparent. Null when the truncated size is empty.
    static std::shared_ptr<Texture> CropToTexture(const Texture& source, Rect rect);

    // Input mapping of the last drawn frame: window points (y down) or normalised window positions
    // (SDL touch) to canvas units (y up).
    Vec2 WindowToCanvas(Vec2 windowPoint) const;
    Vec2 NormalizedToCanvas(Vec2 normalized) const;
    const Letterbox& CurrentLetterbox() const { return letterbox_; }

    std::size_t CachedTextureCount() const { return cache_.size(); }
    void DropTextureCache();
    // Frees the copies of textures that are gone (Draw does this itself).
    void ReleaseUnusedTextures() { SweepCache(); }

private:
    Renderer() = default;
    enum class Variant : std::uint8_t { Plain, Grey, Silhouette };
    // Whether a box of texels (inclusive) is opaque, worked out once per texture version.
    struct OpaqueBox {
        int x0, y0, x1, y1;
        bool opaque;
    };
    struct CacheEntry {
        std::weak_ptr<Texture> owner;
        std::uint32_t version = 0;
        SDL_Texture* texture = nullptr;                    // GPU back ends
        std::unique_ptr<SoftwareRasterizer::Image> image;  // the software path
        std::int64_t lastUsed = 0;
        int width = 0, height = 0;  // of the texture when the copy was made
        bool refill = false;        // the texture has new pixels of the same size
        std::vector<OpaqueBox> opaque = {};
        // GPU copies fill in tiles as draws first reach them: which of them hold the texture's texels yet.
        std::vector<bool> tileFilled = {};
    };
    // A box of texels, inclusive, row 0 at the top.
    struct TexelBox {
        int x0, y0, x1, y1;
    };
    bool Init(const RendererOptions& options);
    // The renderer's back end, flags and vsync, read again after (re)making it.
    void ReadRendererInfo();
    // The GL driver's answer, once the probe has it: a window on a real GPU moves to GL.
    void TakeGlDriverAnswer();
    // blackBars: software frames fill the letterbox bars here, so no pixel is cleared twice.
    void DrawCommands(const DrawList& list, const Letterbox& box, int outW, int outH, bool blackBars);
    void DrawTriangles(const DrawCommand& cmd, const Letterbox& box);
    // An opaque quad over the whole view, outside any clip: what it covers hides all drawn before it.
    bool CoversView(const DrawCommand& cmd, const Letterbox& box, Vec2 viewMin, Vec2 viewMax);
    bool OpaqueTexels(const std::shared_ptr<Texture>& tex, Rect uv);
    struct SubmitStyle {
        int blendMode = 1;     // SDL_BlendMode
        bool useTint = false;  // replace the vertex colours' rgb by `tint`
        Color tint;
        float alphaScale = 1;
        bool grey = false;  // vertex colours to luminance
        Vec2 scaleAbout;    // canvas point the geometry is scaled about
        Vec2 scale{1, 1};
    };
    void Submit(const DrawCommand& cmd, const Letterbox& box, const Texture* tex, Variant variant,
                const SubmitStyle& style);
    void FillRect(int x, int y, int w, int h, Color color);
    void SetClip(int x, int y, int w, int h);
    // The entry for a texture's current version (stale copies dropped); null for a texture without pixels.
    CacheEntry* Cached(const std::shared_ptr<Texture>& tex, Variant variant);
    // Every texel a linear sample inside the vertices' texture coordinates can reach.
    static TexelBox SampledTexels(const Texture& tex, const std::vector<DrawVertex>& verts);
    // The GPU copy, its texels inside `reach` filled in.
    SDL_Texture* Upload(const std::shared_ptr<Texture>& tex, Variant variant, TexelBox reach);
    const SoftwareRasterizer::Image* RasterImage(const std::shared_ptr<Texture>& tex, Variant variant);
    bool SoftwareTarget();
    void SweepCache();
    void UpdateScreenSize();

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // headless back buffer
    void* surfacePixels_ = nullptr;   // its pixels, mapped by us
    std::size_t surfaceBytes_ = 0;
    SDL_Surface* softFrame_ = nullptr;  // a software window's frame, drawn by raster_
    SDL_Texture* softTexture_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool accelerated_ = false;
    bool vsync_ = false;
    bool vsyncGranted_ = false;  // at creation
    bool vsyncHeld_ = false;
    std::uint32_t vsyncFlag_ = 0;  // SDL_RENDERER_PRESENTVSYNC when asked for
    bool software_ = false;
    bool ownsVideo_ = false;
    std::string backendName_;
    std::string glDriverName_;
    std::unique_ptr<GlDriverProbe> glProbe_;
    Letterbox letterbox_;
    std::map<std::pair<const Texture*, Variant>, CacheEntry> cache_;
    std::int64_t drawSerial_ = 0;
    struct PixelRect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    std::vector<PixelRect> clipStack_;
    SoftwareRasterizer raster_;
    std::vector<std::uint32_t> targetPixels_;  // RenderInto's frame on the software path
    SDL_Texture* target_ = nullptr;            // RenderInto's target on GPU back ends
    int targetWidth_ = 0, targetHeight_ = 0;
    std::vector<std::size_t> spanning_;  // scratch of DrawCommands: the quads spanning the view
    std::vector<SDL_Vertex> verts_;      // scratch of Submit
    std::vector<int> indices_;
    bool uploadOnly_ = false;  // Submit fills in the textures a frame samples, draws nothing
};

}  // namespace eng
