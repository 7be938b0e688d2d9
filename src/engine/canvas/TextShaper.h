#pragma once
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/core/Math.h"

namespace eng {

// How a text is laid out and drawn. Sizes in pixels = canvas units.
struct TextStyle {
    int fontSize = 36;
    bool bold = false;
    float lineSpacing = 1;
    bool richText = true;
    float wrapWidth = 0;           // > 0: lines break to fit
    float maxHeight = 0;           // > 0: lines that do not fit are dropped
    float alignX = 0;              // lines inside the block: 0 left, 0.5 centre, 1 right
    Color color = Color::White();  // untagged text; alpha is applied when drawing, not baked
    Color outlineColor = Color::Black();
    int outlineWidth = 0;
    bool operator==(const TextStyle&) const = default;
};

struct TextMetrics {
    float width = 0, height = 0;  // the block, outline included
    int lines = 0;
    float lineHeight = 0;  // one line's height
    bool ok = false;       // false when the font could not be opened
};

// Text layout and rasterisation over SDL_ttf: font per script with fallback per character, word wrapping
// (CJK and Thai may break between characters), colour tags, outline. Rendered textures are cached per
// text and style. Main thread only.
class TextShaper {
public:
    static TextMetrics Measure(std::string_view text, const TextStyle& style);
    // Null when there is nothing to draw (empty text, missing font). A text not drawn before is drawn into a
    // picture the cache has to spare, or else one no text shows, or else `outgoing` (the picture the caller
    // shows now and lets go once this returns) when nobody else holds it: a score changing all game long
    // draws without allocating.
    static std::shared_ptr<Texture> Render(std::string_view text, const TextStyle& style,
                                           const std::shared_ptr<Texture>& outgoing = nullptr);
    // Width of the first `codepoints` characters of a one-line text (caret placement), tags excluded.
    // The lines the text is laid out in, tags removed (what a reader sees on each line).
    static std::vector<std::string> LineTexts(std::string_view text, const TextStyle& style);
    static float PrefixWidth(std::string_view text, int codepoints, const TextStyle& style);

    static void ClearCache();
    static std::size_t CacheSize();
    // Makes the spare pictures up again when the cache had to make pictures new since the last call: called
    // as each frame is drawn, so texts that first appear after a cold start still find one.
    static void KeepSparesReady();

    // Opens the faces texts of these styles draw with (the primary script's, the outlined one too) on a worker
    // thread, so that no frame opens a font file. A face asked for before the worker has opened it is opened
    // where it is asked for, and then not again ahead.
    static void OpenFacesAhead(std::span<const TextStyle> styles);
    // While held, faces asked for ahead are only noted; the worker starts on them when the hold ends. The
    // game holds them while it starts: the worker would take the cores and the font lock its first frames need.
    static void HoldFacesAhead(bool hold);
    // Waits for the worker to finish what it was asked for.
    static void FinishOpeningAhead();
    // Faces opened so far, ahead or where a text needed them.
    static std::size_t FacesOpened();
};

}  // namespace eng
