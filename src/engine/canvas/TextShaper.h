#pragma once
#include <cstddef>
#include <memory>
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
    // Null when there is nothing to draw (empty text, missing font).
    static std::shared_ptr<Texture> Render(std::string_view text, const TextStyle& style);
    // Width of the first `codepoints` characters of a one-line text (caret placement), tags excluded.
    // The lines the text is laid out in, tags removed (what a reader sees on each line).
    static std::vector<std::string> LineTexts(std::string_view text, const TextStyle& style);
    static float PrefixWidth(std::string_view text, int codepoints, const TextStyle& style);

    static void ClearCache();
    static std::size_t CacheSize();
};

}  // namespace eng
