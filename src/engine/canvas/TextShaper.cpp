#include "engine/canvas/TextShaper.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <list>
#include <map>
#include <mutex>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/canvas/FontSet.h"
#include "engine/canvas/RichText.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

constexpr std::size_t kCacheLimit = 256;
// Pixels kept of texts no text shows any more.
constexpr std::size_t kIdleBytes = 1u << 20;
constexpr std::size_t kSpareEntries = 8;  // evicted pictures kept for reuse
// Spares kept ready for texts that first appear: made with the cache and made up again after a frame that had
// to allocate pictures anyway (a cache still filling), then let go from the least recently used idle pictures
// beyond the latest kKeptIdle.
constexpr std::size_t kSpareFloor = 4;
constexpr std::size_t kKeptIdle = 4;
constexpr std::size_t kSparePixels = 128u << 10;  // the room a spare made ahead has: a score's picture
constexpr std::size_t kKeyRoom = 128;
// Best fit tries many sizes; each open face keeps its tables.
constexpr std::size_t kOpenFontLimit = 64;
// Faces opened ahead and not yet asked for: the game's windows together use about a hundred.
constexpr std::size_t kAheadFontLimit = 128;

bool EnsureTtf() {
    static bool ok = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        Log::Error(std::string("Text: SDL_ttf could not start: ") + TTF_GetError());
        return false;
    }();
    return ok;
}

// A face by path, size, synthetic bold and outline; looked up without building a key.
using FaceKey = std::tuple<std::string, int, bool, int>;
using FaceView = std::tuple<std::string_view, int, bool, int>;

// A font file mapped once for the process's life: faces read their tables from memory instead of seeking
// through the file for each one, and hold no file open. Null (with SDL's error set) when it does not map.
const std::span<const std::byte>* MappedFontFile(const std::string& path) {
    // Only under the font lock; never unmapped, since faces may close as late as the exit.
    static auto& files = *new std::map<std::string, std::span<const std::byte>, std::less<>>();
    if (auto it = files.find(path); it != files.end()) return &it->second;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        SDL_SetError("Couldn't open %s: %s", path.c_str(), std::strerror(errno));
        return nullptr;
    }
    struct stat st {};
    void* data = MAP_FAILED;
    if (::fstat(fd, &st) == 0 && st.st_size > 0)
        data = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    const int err = errno;
    ::close(fd);
    if (data == MAP_FAILED) {
        SDL_SetError("Couldn't read %s: %s", path.c_str(), st.st_size > 0 ? std::strerror(err) : "empty file");
        return nullptr;
    }
    return &files.emplace(path, std::span(static_cast<const std::byte*>(data), static_cast<std::size_t>(st.st_size)))
                .first->second;
}

void FinishFacesAheadAtExit();

// Null when the file does not open.
TTF_Font* OpenFace(const std::string& path, int size, bool synthetic, int outline) {
    const std::span<const std::byte>* file = MappedFontFile(path);
    if (!file) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(file->data(), static_cast<int>(file->size()));
    TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;
    if (!f) return nullptr;
    // The shaping library frees its shared font functions at exit, in a handler it registers with the first
    // face; ours, registered after it, runs before it and lets a worker still opening faces finish first.
    static std::once_flag atExit;
    std::call_once(atExit, [] { std::atexit(FinishFacesAheadAtExit); });
    if (synthetic) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    if (outline > 0) TTF_SetFontOutline(f, outline);
    return f;
}

struct FontCache {
    std::map<FaceKey, TTF_Font*, std::less<>> open;  // the main thread's
    std::set<std::string> failed;
    std::size_t opened = 0;  // faces opened so far, ahead or not

    // Faces asked for ahead, opened by a worker so that no frame waits for a font file. Faces of one FreeType
    // library may be used on different threads as long as making and closing faces is serialised: `lock`
    // guards every open and close, and the slots. Only the main thread adds or removes slots; the worker
    // fills them in, so it never allocates while the game runs.
    struct Ahead {
        FaceKey key;
        TTF_Font* font = nullptr;
        bool tried = false;  // by the worker: `font` is the face, or null when the file did not open
    };
    std::mutex lock;
    std::vector<Ahead> ahead;  // the oldest asked for first; the worker opens the latest first
    std::thread worker;
    bool working = false;
    bool held = false;

    // Under `lock`: starts the worker on the slots not yet tried, unless it is running or held.
    void StartWorker() {
        if (held || working || std::none_of(ahead.begin(), ahead.end(), [](const Ahead& a) { return !a.tried; }))
            return;
        if (worker.joinable()) worker.join();  // done with its last list
        working = true;
        worker = std::thread([this] { OpenWanted(); });
    }

    void CloseAll() {
        std::lock_guard hold(lock);
        if (TTF_WasInit())
            for (auto& [key, f] : open) TTF_CloseFont(f);
        open.clear();
    }
    // The worker: one face per hold of the lock, so a text asking for another face waits for one at most.
    void OpenWanted() {
        for (;;) {
            std::lock_guard hold(lock);
            auto next = std::find_if(ahead.rbegin(), ahead.rend(), [](const Ahead& a) { return !a.tried; });
            if (next == ahead.rend()) {
                working = false;
                return;
            }
            auto& [path, size, synthetic, outline] = next->key;
            // A file that does not open is left to the main thread, which reports it when a text needs it.
            next->font = OpenFace(path, size, synthetic, outline);
            next->tried = true;
            if (next->font) ++opened;
        }
    }
    void FinishAhead() {
        std::thread t;
        {
            std::lock_guard hold(lock);
            t = std::move(worker);
        }
        if (t.joinable()) t.join();
    }
    ~FontCache() {
        FinishAhead();
        CloseAll();
        if (TTF_WasInit()) {
            for (Ahead& a : ahead)
                if (a.font) TTF_CloseFont(a.font);
            TTF_Quit();
        }
    }
};

FontCache& Fonts() {
    static FontCache c;
    return c;
}

void FinishFacesAheadAtExit() { Fonts().FinishAhead(); }

// Called where no shaping holds fonts: drops them all when too many are open.
void TrimFonts() {
    if (Fonts().open.size() > kOpenFontLimit) Fonts().CloseAll();
}

// Null (with one clear error line per file) when the font cannot be opened.
TTF_Font* GetFont(FontScript script, int size, bool bold, int outline) {
    if (!EnsureTtf()) return nullptr;
    bool synthetic = false;
    const std::string& path = FontSet::FontPath(script, bold, &synthetic);
    auto& c = Fonts();
    const FaceView view(path, size, synthetic, outline);
    if (auto it = c.open.find(view); it != c.open.end()) return it->second;
    if (c.failed.count(path)) return nullptr;
    TTF_Font* f = nullptr;
    {
        std::lock_guard hold(c.lock);
        auto a = std::find_if(c.ahead.begin(), c.ahead.end(), [&](const FontCache::Ahead& x) { return x.key == view; });
        if (a != c.ahead.end() && a->font) {
            f = a->font;
        } else {
            // Not opened ahead (or not yet, or it did not open there): opened here, and not by the worker.
            f = OpenFace(path, size, synthetic, outline);
            if (f) ++c.opened;
        }
        if (a != c.ahead.end()) c.ahead.erase(a);
    }
    if (!f) {
        c.failed.insert(path);
        Log::Error("Text: font file missing or unreadable: " + path + " (" + TTF_GetError() + ")");
        return nullptr;
    }
    c.open.emplace(FaceKey(path, size, synthetic, outline), f);
    return f;
}

void DecodeInto(std::string_view s, std::vector<char32_t>& out) {
    out.clear();
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0xFFFD;
        int len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 0x6 && i + 1 < s.size()) {
            cp = ((c & 0x1F) << 6) | (s[i + 1] & 0x3F);
            len = 2;
        } else if ((c >> 4) == 0xE && i + 2 < s.size()) {
            cp = ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
            len = 3;
        } else if ((c >> 3) == 0x1E && i + 3 < s.size()) {
            cp = ((c & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) | (s[i + 3] & 0x3F);
            len = 4;
        }
        for (int k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
                cp = 0xFFFD;
                len = k;
                break;
            }
        out.push_back(cp);
        i += len;
    }
}

void Encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool IsCombining(char32_t c) {
    return (c >= 0x300 && c <= 0x36F) || c == 0xE31 || (c >= 0xE34 && c <= 0xE3A) || (c >= 0xE47 && c <= 0xE4E) ||
           c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F);
}

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

bool IsSlash(char32_t c) { return c == '/' || c == '\\'; }
bool IsDash(char32_t c) { return c == '-' || c == '_'; }

// Scripts written without spaces: a line may break before any of their characters.
bool BreaksAnywhere(char32_t c) {
    return (c >= 0x0E00 && c <= 0x0E7F) || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

struct Glyph {
    char32_t cp;
    int font;   // index into the shaping chain
    int color;  // index into the colours; -1 = the text's own colour
};

struct Line {
    std::size_t begin = 0, end = 0;  // glyph range, trailing spaces dropped
    float width = 0;
};

// A shaping's working storage. Texts are shaped again whenever they change (a score, a timer), and best fit
// shapes one text at several sizes: kept between shapings, the storage stops allocating once warm.
struct ShapingBuffers {
    std::vector<TTF_Font*> chain;
    std::vector<FontScript> scripts;
    std::vector<Glyph> glyphs;
    std::vector<Color> colors;
    std::vector<Line> lines;
    std::vector<char32_t> decoded;
    std::vector<bool> used;
    std::string utf8;
    bool busy = false;
    void Clear() {
        chain.clear();
        scripts.clear();
        glyphs.clear();
        colors.clear();
        lines.clear();
    }
};

class Shaping {
public:
    Shaping(std::string_view text, const TextStyle& st, int outline)
        : style_(st),
          outline_(outline),
          own_(Shared().busy ? std::make_unique<ShapingBuffers>() : nullptr),
          b_(own_ ? *own_ : Shared()),
          chain_(b_.chain),
          scripts_(b_.scripts),
          glyphs_(b_.glyphs),
          colors_(b_.colors),
          lines_(b_.lines) {
        b_.busy = true;
        b_.Clear();
        // The primary font now, the fallbacks when a glyph first needs them: best fit measures a text at
        // many sizes, and opening every script's face at each of them was most of a first frame's text work.
        if (!OpenNextFont()) return;  // no primary font: nothing is drawn
        ok_ = true;
        // A text without a tag is one run of its own colour; only tagged texts need parsing.
        if (st.richText && text.find('<') != std::string_view::npos) {
            for (const TextRun& r : RichText::Parse(text)) {
                int color = -1;
                if (r.colored) {
                    colors_.push_back(r.color);
                    color = static_cast<int>(colors_.size()) - 1;
                }
                AddGlyphs(r.text, color);
            }
        } else {
            AddGlyphs(text, -1);
        }
        // Line metrics of the fonts in use: a Latin text keeps its own line height.
        std::vector<bool>& used = b_.used;
        used.assign(chain_.size(), false);
        used[0] = true;
        for (auto& g : glyphs_) used[g.font] = true;
        for (std::size_t k = 0; k < chain_.size(); ++k) {
            if (!used[k]) continue;
            ascent_ = std::max(ascent_, TTF_FontAscent(chain_[k]));
            descent_ = std::max(descent_, -TTF_FontDescent(chain_[k]));
            lineSkip_ = std::max(lineSkip_, TTF_FontLineSkip(chain_[k]));
        }
        Wrap();
    }
    ~Shaping() { b_.busy = false; }
    Shaping(const Shaping&) = delete;
    Shaping& operator=(const Shaping&) = delete;

    bool ok() const { return ok_; }
    const std::vector<Line>& lines() const { return lines_; }
    const std::vector<Glyph>& glyphs() const { return glyphs_; }
    TTF_Font* font(int i) const { return chain_[i]; }
    FontScript script(int i) const { return scripts_[i]; }
    const std::vector<Color>& colors() const { return colors_; }
    int ascent() const { return ascent_; }
    float lineHeight() const { return static_cast<float>(ascent_ + descent_); }
    float advance() const { return lineSkip_ * style_.lineSpacing; }

    // Lines kept within maxHeight.
    std::size_t KeptLines() const {
        if (style_.maxHeight <= 0) return lines_.size();
        std::size_t n = 0;
        while (n < lines_.size() && n * advance() + lineHeight() <= style_.maxHeight + 0.5f) ++n;
        return n;
    }
    float BlockWidth(std::size_t lines) const {
        float w = 0;
        for (std::size_t i = 0; i < lines; ++i) w = std::max(w, lines_[i].width);
        return w;
    }
    float BlockHeight(std::size_t lines) const { return lines == 0 ? 0 : (lines - 1) * advance() + lineHeight(); }

    // Width of a glyph range: measured per font so that kerning inside a run counts.
    float Width(std::size_t a, std::size_t b) const {
        float w = 0;
        std::size_t i = a;
        std::string& utf8 = b_.utf8;
        while (i < b) {
            std::size_t j = i;
            utf8.clear();
            while (j < b && glyphs_[j].font == glyphs_[i].font) Encode(glyphs_[j++].cp, utf8);
            int tw = 0, th = 0;
            if (!utf8.empty()) TTF_SizeUTF8(chain_[glyphs_[i].font], utf8.c_str(), &tw, &th);
            w += tw;
            i = j;
        }
        return w;
    }

private:
    void AddGlyphs(std::string_view runText, int color) {
        DecodeInto(runText, b_.decoded);
        for (char32_t cp : b_.decoded) {
            if (cp == '\r') continue;
            int font = 0;
            if (cp == '\n') {
                font = 0;
            } else if (IsCombining(cp) && !glyphs_.empty()) {
                font = glyphs_.back().font;
            } else {
                for (std::size_t k = 0; k < chain_.size() || OpenNextFont(); ++k)
                    if (TTF_GlyphIsProvided32(chain_[k], cp)) {
                        font = static_cast<int>(k);
                        break;
                    }
            }
            glyphs_.push_back({cp, font, color});
        }
    }

    void Wrap() {
        std::size_t n = glyphs_.size(), start = 0;
        while (start <= n) {
            std::size_t end = start;
            while (end < n && glyphs_[end].cp != '\n') ++end;
            WrapParagraph(start, end);
            if (end >= n) break;
            start = end + 1;
        }
    }

    std::size_t TrimEnd(std::size_t a, std::size_t b) const {
        while (b > a && IsSpace(glyphs_[b - 1].cp)) --b;
        return b;
    }

    std::size_t WordEnd(std::size_t a, std::size_t b) const {
        while (a < b && !IsSpace(glyphs_[a].cp)) ++a;
        return a;
    }

    void AddLine(std::size_t a, std::size_t b) {
        b = TrimEnd(a, b);
        lines_.push_back({a, b, Width(a, b)});
    }

    void WrapParagraph(std::size_t a, std::size_t b) {
        if (style_.wrapWidth <= 0) {
            AddLine(a, b);
            return;
        }
        float limit = style_.wrapWidth;
        std::size_t lineStart = a;
        while (true) {
            if (Width(lineStart, TrimEnd(lineStart, b)) <= limit) {
                AddLine(lineStart, b);
                return;
            }
            // Longest prefix ending at a break opportunity that fits.
            std::size_t best = lineStart;
            // Inside words: the last fitting place after a path separator, and after a dash.
            std::size_t afterSlash = lineStart, afterDash = lineStart;
            for (std::size_t i = lineStart + 1; i < b; ++i) {
                char32_t prev = glyphs_[i - 1].cp, cur = glyphs_[i].cp;
                bool breakHere = (IsSpace(prev) && !IsSpace(cur)) ||
                                 ((BreaksAnywhere(cur) || BreaksAnywhere(prev)) && !IsCombining(cur) && !IsSpace(cur));
                bool soft = !breakHere && !IsSpace(cur) && !IsCombining(cur) && (IsSlash(prev) || IsDash(prev));
                if (!breakHere && !soft) continue;
                if (Width(lineStart, TrimEnd(lineStart, i)) > limit) break;
                if (breakHere)
                    best = i;
                else
                    (IsSlash(prev) ? afterSlash : afterDash) = i;
            }
            // A word that needs a line of its own anyway (a long file path) starts on this one and goes on
            // at its separators, so it never splits inside a name or a number.
            if (afterSlash > best && (best == lineStart || Width(best, WordEnd(best, b)) > limit)) best = afterSlash;
            if (best == lineStart && afterDash > lineStart) best = afterDash;
            if (best == lineStart) {
                // One word longer than the line: cut it between characters.
                std::size_t i = lineStart + 1;
                while (i < b && (IsCombining(glyphs_[i].cp) || Width(lineStart, i + 1) <= limit)) ++i;
                best = i;
            }
            AddLine(lineStart, best);
            lineStart = best;
            while (lineStart < b && IsSpace(glyphs_[lineStart].cp)) ++lineStart;
            if (lineStart >= b) return;
        }
    }

    // Adds the next font of the fallback order that opens to the chain; false when none is left (or the
    // primary itself does not open). The chain holds fonts in that order, as if all had been opened at once.
    bool OpenNextFont() {
        const auto order = FontSet::FallbackOrder();
        while (nextFont_ < order.size()) {
            const FontScript s = order[nextFont_++];
            TTF_Font* f = GetFont(s, std::max(1, style_.fontSize), style_.bold, outline_);
            if (f) {
                chain_.push_back(f);
                scripts_.push_back(s);
                return true;
            }
            if (s == FontSet::PrimaryScript()) {
                nextFont_ = order.size();
                return false;
            }
        }
        return false;
    }

    static ShapingBuffers& Shared() {
        static ShapingBuffers buffers;
        return buffers;
    }

    const TextStyle& style_;
    int outline_ = 0;
    std::size_t nextFont_ = 0;             // the next font of the fallback order OpenNextFont tries
    std::unique_ptr<ShapingBuffers> own_;  // only while another shaping holds the shared buffers
    ShapingBuffers& b_;
    std::vector<TTF_Font*>& chain_;
    std::vector<FontScript>& scripts_;
    std::vector<Glyph>& glyphs_;
    std::vector<Color>& colors_;
    std::vector<Line>& lines_;
    int ascent_ = 0, descent_ = 0, lineSkip_ = 0;
    bool ok_ = false;
};

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255)); }

// Paints the coverage of a white SDL_ttf surface in `color` over the pixels, source-over.
void Composite(Texture& tex, SDL_Surface* src, int x0, int y0, Color color) {
    SDL_Surface* s = src;
    if (src->format->format != SDL_PIXELFORMAT_ARGB8888) s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!s) return;
    SDL_LockSurface(s);
    std::uint8_t* px = tex.Pixels().data();
    for (int y = 0; y < s->h; ++y) {
        int ty = y0 + y;
        if (ty < 0 || ty >= tex.height) continue;
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            int tx = x0 + x;
            if (tx < 0 || tx >= tex.width) continue;
            float a = ((row[x] >> 24) & 0xFF) / 255.0f * color.a;
            if (a <= 0) continue;
            std::uint8_t* d = px + (static_cast<std::size_t>(ty) * tex.width + tx) * 4;
            float da = d[3] / 255.0f;
            float oa = a + da * (1 - a);
            auto mix = [&](float sc, std::uint8_t dc) { return (sc * a + dc / 255.0f * da * (1 - a)) / oa; };
            d[0] = ToByte(mix(color.r, d[0]));
            d[1] = ToByte(mix(color.g, d[1]));
            d[2] = ToByte(mix(color.b, d[2]));
            d[3] = ToByte(oa);
        }
    }
    SDL_UnlockSurface(s);
    if (s != src) SDL_FreeSurface(s);
}

void DrawPass(Texture& tex, const Shaping& sh, std::size_t lines, const TextStyle& st, bool outlinePass, float blockW,
              int pad) {
    const auto& g = sh.glyphs();
    static std::string utf8;  // kept between texts: a changing score is drawn without allocating for its runs
    for (std::size_t li = 0; li < lines; ++li) {
        const Line& line = sh.lines()[li];
        float x = pad + (blockW - line.width) * st.alignX;
        float baseline = pad + li * sh.advance() + sh.ascent();
        std::size_t i = line.begin;
        while (i < line.end) {
            std::size_t j = i;
            utf8.clear();
            while (j < line.end && g[j].font == g[i].font && g[j].color == g[i].color) Encode(g[j++].cp, utf8);
            TTF_Font* f = sh.font(g[i].font);
            int w = 0, h = 0;
            TTF_SizeUTF8(f, utf8.c_str(), &w, &h);
            Color c = g[i].color < 0 ? Color{st.color.r, st.color.g, st.color.b, 1} : sh.colors()[g[i].color];
            TTF_Font* drawFont = f;
            int shift = 0;
            if (outlinePass) {
                // The outlined face of the same font: its glyphs grow by the outline on every side.
                drawFont = GetFont(sh.script(g[i].font), std::max(1, st.fontSize), st.bold, st.outlineWidth);
                c = st.outlineColor;
                shift = st.outlineWidth;
            }
            if (drawFont && !utf8.empty()) {
                if (SDL_Surface* surf = TTF_RenderUTF8_Blended(drawFont, utf8.c_str(), SDL_Color{255, 255, 255, 255})) {
                    int top = static_cast<int>(std::lround(baseline)) - TTF_FontAscent(f) - shift;
                    Composite(tex, surf, static_cast<int>(std::lround(x)) - shift, top, c);
                    SDL_FreeSurface(surf);
                }
            }
            x += w;
            i = j;
        }
    }
}

struct CacheEntry {
    std::shared_ptr<Texture> texture;
    std::list<std::string>::iterator order;
};

struct TextureCache {
    using Map = std::unordered_map<std::string, CacheEntry>;
    Map entries;
    std::list<std::string> lru;  // most recent first
    std::uint64_t counter = 0;
    // Evicted entries with their texture, which nothing else held, kept for the next new text: a score that
    // changes all game long reuses their storage instead of allocating a picture each time.
    std::vector<Map::node_type> spare;
    std::list<std::string> spareOrder;
    std::string key;         // the key being looked up, kept for its storage
    bool allocated = false;  // a picture was made new since the spares were last made up

    TextureCache() {
        // Room for every entry the cache and its spares hold, so that adding one never grows the buckets.
        entries.reserve(kCacheLimit + kSpareEntries + 1);
        MakeSpares();
        key.reserve(kKeyRoom);
    }

    // Spares up to kSpareFloor, each with room for a score's picture and its key.
    void MakeSpares() {
        while (spare.size() < kSpareFloor) {
            auto tex = std::make_shared<Texture>();
            tex->Pixels().reserve(kSparePixels);
            std::string k(kKeyRoom, '\0');
            k[0] = static_cast<char>(spare.size());
            auto node = entries.extract(entries.emplace(std::move(k), CacheEntry{std::move(tex), {}}).first);
            node.key().clear();
            spare.push_back(std::move(node));
            spareOrder.emplace_back().reserve(kKeyRoom);
        }
    }

    // Moves the entry (its texture held by nobody else) out of the cache into the spares, its order with it.
    void LetGo(Map::iterator e) {
        spareOrder.splice(spareOrder.end(), lru, e->second.order);
        spare.push_back(entries.extract(e));
    }
};

TextureCache& Cache() {
    static TextureCache c;
    return c;
}

// The picture a new text of `bytes` pixel bytes is drawn into, taken out of the cache: `outgoing` when only the
// cache and its caller hold it (a changing score keeps drawing into its own picture), else a spare; the first of
// them with room for the pixels, else the first there is. Empty when there is neither.
TextureCache::Map::node_type TakeRoom(TextureCache& cache, std::size_t bytes,
                                      const std::shared_ptr<Texture>& outgoing) {
    auto room = [](const std::shared_ptr<Texture>& t) { return t->Pixels().capacity(); };
    auto takeSpare = [&](std::size_t i) {
        TextureCache::Map::node_type node = std::move(cache.spare[i]);
        cache.spare.erase(cache.spare.begin() + static_cast<std::ptrdiff_t>(i));
        return node;
    };
    auto own = cache.entries.end();
    // Held by the cache, the caller's member and nobody else.
    if (outgoing && outgoing.use_count() == 2)
        own = std::find_if(cache.entries.begin(), cache.entries.end(),
                           [&](const auto& e) { return e.second.texture == outgoing; });
    if (own != cache.entries.end() && room(own->second.texture) >= bytes) {
        cache.LetGo(own);
        return takeSpare(cache.spare.size() - 1);
    }
    // The spare with the least room that is enough, so a larger text later finds a larger one.
    std::size_t best = cache.spare.size();
    for (std::size_t i = 0; i < cache.spare.size(); ++i) {
        const std::size_t r = room(cache.spare[i].mapped().texture);
        if (r >= bytes && (best == cache.spare.size() || r < room(cache.spare[best].mapped().texture))) best = i;
    }
    if (best < cache.spare.size()) return takeSpare(best);
    if (own != cache.entries.end()) {
        cache.LetGo(own);
        return takeSpare(cache.spare.size() - 1);
    }
    if (!cache.spare.empty()) return takeSpare(cache.spare.size() - 1);
    return {};
}

void CacheKey(std::string_view text, const TextStyle& s, std::string& k) {
    // Raw bytes: this runs for every text every frame.
    k.clear();
    k.reserve(text.size() + 80);
    k.append(text);
    k += '\x1f';
    auto add = [&](auto v) { k.append(reinterpret_cast<const char*>(&v), sizeof(v)); };
    add(s.fontSize);
    add(s.bold);
    add(s.lineSpacing);
    add(s.richText);
    add(s.wrapWidth);
    add(s.maxHeight);
    add(s.alignX);
    add(s.color.r), add(s.color.g), add(s.color.b);
    add(s.outlineColor.r), add(s.outlineColor.g), add(s.outlineColor.b), add(s.outlineColor.a);
    add(s.outlineWidth);
    add(FontSet::Version());
}

}  // namespace

TextMetrics TextShaper::Measure(std::string_view text, const TextStyle& style) {
    TrimFonts();
    TextMetrics m;
    int pad = std::max(0, style.outlineWidth);
    Shaping sh(text, style, 0);
    if (!sh.ok()) return m;
    m.ok = true;
    m.lineHeight = sh.lineHeight();
    if (text.empty()) return m;
    std::size_t lines = sh.KeptLines();
    m.lines = static_cast<int>(lines);
    if (lines == 0) return m;
    m.width = std::ceil(sh.BlockWidth(lines)) + 2 * pad;
    m.height = std::ceil(sh.BlockHeight(lines)) + 2 * pad;
    return m;
}

std::vector<std::string> TextShaper::LineTexts(std::string_view text, const TextStyle& style) {
    TrimFonts();
    std::vector<std::string> out;
    Shaping sh(text, style, 0);
    if (!sh.ok() || text.empty()) return out;
    for (std::size_t i = 0; i < sh.KeptLines(); ++i) {
        const Line& line = sh.lines()[i];
        std::string utf8;
        for (std::size_t g = line.begin; g < line.end; ++g) Encode(sh.glyphs()[g].cp, utf8);
        out.push_back(std::move(utf8));
    }
    return out;
}

float TextShaper::PrefixWidth(std::string_view text, int codepoints, const TextStyle& style) {
    TrimFonts();
    TextStyle one = style;
    one.wrapWidth = 0;
    one.maxHeight = 0;
    Shaping sh(text, one, 0);
    if (!sh.ok()) return 0;
    std::size_t n = std::min<std::size_t>(std::max(0, codepoints), sh.glyphs().size());
    return sh.Width(0, n);
}

std::shared_ptr<Texture> TextShaper::Render(std::string_view text, const TextStyle& style,
                                            const std::shared_ptr<Texture>& outgoing) {
    if (text.empty()) return nullptr;
    auto& cache = Cache();
    const std::string& key = cache.key;
    CacheKey(text, style, cache.key);
    if (auto it = cache.entries.find(key); it != cache.entries.end()) {
        cache.lru.splice(cache.lru.begin(), cache.lru, it->second.order);
        return it->second.texture;
    }
    TrimFonts();
    Shaping sh(text, style, 0);
    if (!sh.ok()) return nullptr;
    std::size_t lines = sh.KeptLines();
    if (lines == 0) return nullptr;
    int pad = std::max(0, style.outlineWidth);
    float blockW = sh.BlockWidth(lines);
    const int width = static_cast<int>(std::ceil(blockW)) + 2 * pad;
    const int height = static_cast<int>(std::ceil(sh.BlockHeight(lines))) + 2 * pad;
    if (width <= 0 || height <= 0) return nullptr;
    const std::size_t bytes = static_cast<std::size_t>(width) * height * 4;
    TextureCache::Map::node_type node = TakeRoom(cache, bytes, outgoing);
    if (!node) cache.allocated = true;
    std::shared_ptr<Texture> tex = node ? node.mapped().texture : std::make_shared<Texture>();
    // A reused picture gets a version no renderer has seen, so its old pixels are never shown for the new text.
    const std::uint32_t version = node ? tex->version + 1 : 1;
    tex->name = "text#" + std::to_string(++cache.counter);
    tex->width = width;
    tex->height = height;
    std::vector<std::uint8_t>& pixels = tex->Pixels();
    // With room to grow: a score gaining a digit draws into the picture it had.
    if (pixels.capacity() < bytes) pixels.reserve(std::max(bytes, pixels.capacity() + pixels.capacity() / 2));
    pixels.assign(bytes, 0);
    if (pad > 0) DrawPass(*tex, sh, lines, style, true, blockW, pad);
    DrawPass(*tex, sh, lines, style, false, blockW, pad);
    tex->version = version;

    if (!cache.spareOrder.empty()) {
        cache.lru.splice(cache.lru.begin(), cache.spareOrder, cache.spareOrder.begin());
        cache.lru.front() = key;
    } else {
        cache.lru.push_front(key);
    }
    if (node) {
        node.key() = key;
        node.mapped() = {tex, cache.lru.begin()};
        cache.entries.insert(std::move(node));
    } else {
        cache.entries[key] = {tex, cache.lru.begin()};
    }
    // Forget the least recently used textures nobody draws any more.
    std::size_t idle = 0, idleCount = 0;
    for (const auto& [k, e] : cache.entries)
        if (e.texture.use_count() == 1) idle += e.texture->Pixels().size(), ++idleCount;
    auto over = [&] {
        return cache.entries.size() > kCacheLimit || idle > kIdleBytes ||
               (cache.spare.size() < kSpareFloor && idleCount > kKeptIdle);
    };
    for (auto it = std::prev(cache.lru.end()); over() && it != cache.lru.begin();) {
        auto e = cache.entries.find(*it);
        auto prev = std::prev(it);
        if (e != cache.entries.end() && e->second.texture.use_count() == 1) {
            idle -= e->second.texture->Pixels().size();
            --idleCount;
            if (cache.spare.size() < kSpareEntries) {
                cache.LetGo(e);
            } else {
                cache.entries.erase(e);
                cache.lru.erase(it);
            }
        }
        it = prev;
    }
    return tex;
}

void TextShaper::ClearCache() {
    Cache().entries.clear();
    Cache().lru.clear();
    Cache().spare.clear();
    Cache().spareOrder.clear();
}

std::size_t TextShaper::CacheSize() { return Cache().entries.size(); }

void TextShaper::KeepSparesReady() {
    auto& cache = Cache();
    if (!cache.allocated) return;
    cache.allocated = false;
    cache.MakeSpares();
}

void TextShaper::OpenFacesAhead(std::span<const TextStyle> styles) {
    if (styles.empty() || !EnsureTtf()) return;
    auto& c = Fonts();
    const FontScript script = FontSet::PrimaryScript();
    std::lock_guard hold(c.lock);
    if (c.ahead.capacity() < kAheadFontLimit) c.ahead.reserve(kAheadFontLimit);
    auto want = [&](int size, bool bold, int outline) {
        bool synthetic = false;
        const std::string& path = FontSet::FontPath(script, bold, &synthetic);
        const FaceView view(path, std::max(1, size), synthetic, outline);
        if (c.open.count(view) || c.failed.count(path)) return;
        auto have =
            std::find_if(c.ahead.begin(), c.ahead.end(), [&](const FontCache::Ahead& a) { return a.key == view; });
        if (have != c.ahead.end()) {
            std::rotate(have, have + 1, c.ahead.end());  // asked for again: kept the longest, opened sooner
            return;
        }
        // Faces opened ahead stay open until a text asks for them: when there are too many, the faces asked for
        // longest ago make room, those not yet opened first.
        if (c.ahead.size() >= kAheadFontLimit) {
            auto out = std::find_if(c.ahead.begin(), c.ahead.end(), [](const FontCache::Ahead& a) { return !a.tried; });
            if (out == c.ahead.end()) out = c.ahead.begin();
            if (out->font) TTF_CloseFont(out->font);
            c.ahead.erase(out);
        }
        c.ahead.push_back({FaceKey(path, std::max(1, size), synthetic, outline)});
    };
    for (const TextStyle& st : styles) {
        want(st.fontSize, st.bold, 0);
        if (st.outlineWidth > 0) want(st.fontSize, st.bold, st.outlineWidth);
    }
    c.StartWorker();
}

void TextShaper::HoldFacesAhead(bool hold) {
    auto& c = Fonts();
    std::lock_guard guard(c.lock);
    c.held = hold;
    c.StartWorker();
}

void TextShaper::FinishOpeningAhead() { Fonts().FinishAhead(); }

std::size_t TextShaper::FacesOpened() {
    auto& c = Fonts();
    std::lock_guard hold(c.lock);
    return c.opened;
}

}  // namespace eng
