#pragma once
#include <cstdint>
#include <vector>

union pixman_image;
struct SDL_Vertex;

namespace eng {

// Draws the renderer's pixel-space triangles into 32-bit pixels in memory (SDL_PIXELFORMAT_ARGB8888,
// premultiplied; straight where opaque) with pixman. Consecutive triangles sharing one colour and one affine
// texture mapping are one composite: axis-aligned rectangles and whole rotated textures need no coverage
// mask, so a rotated piece costs about what a scaled blit does. Textures are bilinear-filtered.
class SoftwareRasterizer {
public:
    // A texture's pixels as pixman reads them, premultiplied; made once per texture version.
    class Image {
    public:
        Image(const std::uint8_t* rgba, int width, int height);  // straight RGBA8, row 0 at the top
        ~Image();
        Image(const Image&) = delete;
        Image& operator=(const Image&) = delete;
        // New pixels of the same size, written over the old ones.
        void Refill(const std::uint8_t* rgba);
        int Width() const { return width_; }
        int Height() const { return height_; }
        pixman_image* Handle() const { return image_; }
        const std::uint32_t* Pixels() const { return pixels_.data(); }
        // Every texel has alpha 255.
        bool Opaque() const { return opaque_; }
        // The texels of a rectangle as an image of their own (sharing these pixels), so a turned sprite of an
        // atlas is drawn as a whole texture; made once per rectangle. Null for a rectangle off the pixels.
        pixman_image* Part(int x, int y, int w, int h) const;

    private:
        struct PartImage {
            int x, y, w, h;
            pixman_image* image;
        };
        void Convert(const std::uint8_t* rgba);
        std::vector<std::uint32_t> pixels_;
        int width_ = 0, height_ = 0;
        bool opaque_ = false;
        pixman_image* image_ = nullptr;
        mutable std::vector<PartImage> parts_;
    };

    enum class Op { Over, Add };

    SoftwareRasterizer() = default;
    ~SoftwareRasterizer();
    SoftwareRasterizer(const SoftwareRasterizer&) = delete;
    SoftwareRasterizer& operator=(const SoftwareRasterizer&) = delete;

    // Pixels drawn into from now on (pitch in bytes); they must outlive the drawing. Clears the clip.
    void Target(void* pixels, int width, int height, int pitch);
    // Replaces a rectangle's pixels with a straight RGBA colour (no blending, no clip).
    void Fill(int x, int y, int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
    void SetClip(int x, int y, int w, int h);
    // Triangles (index triples into `vertices`, pixel positions, normalised uvs, straight colours), textured
    // when `texture` is set. Vertex colours are taken per group of triangles, not interpolated.
    void DrawTriangles(const Image* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount, Op op);

private:
    struct Mapping {
        double a = 1, b = 0, c = 0, d = 0, e = 1, f = 0;  // texel = (a x + b y + c, d x + e y + f)
    };
    void DrawGroup(const Image* texture, const SDL_Vertex* v, const int* indices, int triangles, const Mapping& m,
                   Op op);

    // A turned whole texture (texels x0..x0+w, y0..y0+h of `texture`) over rows y..y+h of span x..x+w.
    struct TexelRect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    void DrawTurnedSpan(const Image& texture, const TexelRect& texels, const Mapping& m, int x, int y, int w, int h,
                        std::uint32_t alpha, Op op);

    // The source times a tint over a box of the target, as an image of the box's size.
    pixman_image* Tinted(pixman_image* source, pixman_image* tint, int x, int y, int w, int h);

    pixman_image* target_ = nullptr;
    int width_ = 0, height_ = 0;
    int clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0;
    std::vector<std::uint32_t> tinted_;    // scratch: a tinted texture under a coverage mask
    std::vector<std::uint8_t> coverage_;   // scratch: the coverage mask of a group
    std::vector<std::int32_t> triangles_;  // scratch: pixman triangles, six 16.16 coordinates each
};

}  // namespace eng
