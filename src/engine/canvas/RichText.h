#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

// A piece of text in one colour; `colored` false means the text's own colour.
struct TextRun {
    std::string text;
    Color color;
    bool colored = false;
};

// Colour tags: <color=#RRGGBB>…</color>, also #RRGGBBAA and a few names (red, green, blue, white, black,
// yellow, orange, grey). <b>, <i> and <size=…> with their closing tags are dropped without effect;
// anything else that looks like a tag stays as text.
class RichText {
public:
    static std::vector<TextRun> Parse(std::string_view text);
    // The text without tags.
    static std::string Strip(std::string_view text);
    static bool ParseColor(std::string_view value, Color& out);
};

}  // namespace eng
