#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Player-entered and outside texts must be valid UTF-8 before they reach a saved record or a request.
class Utf8Text {
public:
    static bool IsValid(std::string_view text);
    // Every ill-formed sequence (stray byte, overlong form, surrogate, beyond U+10FFFF, cut short) becomes U+FFFD.
    static std::string Sanitize(std::string_view text);
    // UTF-16 code units of the text (after sanitizing): characters beyond U+FFFF count two.
    static std::size_t Utf16Length(std::string_view text);
};
