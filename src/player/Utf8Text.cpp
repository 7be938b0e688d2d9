/*
 * Checks, repairs and measures UTF-8 text by walking it one sequence at a time through a shared
 * decoder. A decoded length of 0 marks an ill-formed spot. Validation stops there, while repair
 * and counting both take that single byte as one replacement character and go on at the next byte,
 * so the count matches the repaired text.
 */
#include "player/Utf8Text.h"

#include <cstdint>

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the well-formed sequence at `i` and its code point; 0 when ill-formed.
std::size_t Decode(std::string_view s, std::size_t i, char32_t& cp) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    std::size_t n;
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) {
        n = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        n = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        n = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut short by the end of the text is refused here, which also keeps the loop below
    // in bounds.
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Bytes C0 80 decode to 0, below the two-byte minimum 0x80, so the overlong form is refused.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

}  // namespace

bool Utf8Text::IsValid(std::string_view text) {
    char32_t cp;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = Decode(text, i, cp);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string Utf8Text::Sanitize(std::string_view text) {
    if (IsValid(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    char32_t cp;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = Decode(text, i, cp);
        if (n == 0) {
            out += kReplacement;
            // Skips one byte: E2 82 41 gives two replacements, then keeps the "A".
            ++i;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}

std::size_t Utf8Text::Utf16Length(std::string_view text) {
    std::size_t units = 0;
    char32_t cp;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = Decode(text, i, cp);
        if (n == 0) {
            ++units;  // counted as the replacement character it becomes
            ++i;
            continue;
        }
        units += cp > 0xFFFF ? 2 : 1;
        i += n;
    }
    return units;
}
