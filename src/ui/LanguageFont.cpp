/*
 * Chooses fonts for a language and cuts texts into stretches by font. Candidates gives a fixed
 * preference list, Files narrows it to what is installed, and SplitRuns decodes UTF-8 and asks the
 * caller's hasGlyph which font of a list can draw each code point. The font numbers in the runs
 * are positions in the caller's list, so that list must keep its order between splitting and
 * drawing.
 */
#include "ui/LanguageFont.h"

#include <array>
#include <system_error>
#include <utility>

namespace {

constexpr std::string_view kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr std::string_view kNotoSans = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
constexpr std::string_view kNotoThai = "/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf";
constexpr std::string_view kMicroHei = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// Full-width punctuation in a few keys ("Like our game？") comes from the CJK font.
constexpr std::array<std::string_view, 3> kLatin{kDejaVu, kNotoSans, kMicroHei};
constexpr std::array<std::string_view, 3> kCjk{kMicroHei, kDejaVu, kNotoSans};
constexpr std::array<std::string_view, 3> kThai{kNotoThai, kDejaVu, kNotoSans};

}  // namespace

std::span<const std::string_view> LanguageFont::Candidates(LanguageName language) {
    switch (language) {
        case LanguageName::c_chs:
        case LanguageName::c_cht:
        case LanguageName::c_japanese:
        case LanguageName::c_korean:
            return kCjk;
        case LanguageName::c_thai:
            return kThai;
        default:
            return kLatin;
    }
}

std::vector<std::filesystem::path> LanguageFont::Files(LanguageName language) {
    std::vector<std::filesystem::path> out;
    for (std::string_view candidate : Candidates(language)) {
        // With the error_code overload a path that can't be examined counts as absent instead of
        // throwing. If no candidate exists, the result is empty.
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) out.emplace_back(candidate);
    }
    return out;
}

namespace {

// The code point at `pos` and its length in bytes; malformed input gives U+FFFD for one byte.
std::pair<char32_t, std::size_t> Decode(std::string_view s, std::size_t pos) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char c = byte(pos);
    // The lead byte's high bits give the length; 0 marks a byte that can't start a character. For
    // "é" (C3 A9), C3 >> 5 is 6, so n is 2; the mask 0x7F >> 2 = 0x1F leaves 3, and (3 << 6) |
    // 0x29 gives U+00E9.
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // Also catches a sequence cut off by the end of the text, before its missing bytes are read.
    // The length is never 0, so the loop in SplitRuns always advances.
    if (n == 0 || pos + n > s.size()) return {U'\uFFFD', 1};
    char32_t cp = n == 1 ? c : c & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(pos + k) & 0xC0) != 0x80) return {U'\uFFFD', 1};
        cp = (cp << 6) | (byte(pos + k) & 0x3F);
    }
    return {cp, n};
}

}  // namespace

std::vector<LanguageFont::Run> LanguageFont::SplitRuns(std::string_view utf8, std::size_t fontCount,
                                                       const HasGlyph& hasGlyph) {
    std::vector<Run> runs;
    for (std::size_t pos = 0; pos < utf8.size();) {
        auto [cp, length] = Decode(utf8, pos);
        std::size_t font = 0;
        for (std::size_t f = 0; f < fontCount; ++f)
            if (hasGlyph(f, cp)) {
                font = f;
                break;
            }
        // Neighbours with the same font merge, so the runs cover the text without gaps. If font 0
        // has only Latin and font 1 has "中", "A中B" gives {0,0,1}, {1,1,3}, {0,4,1}.
        if (!runs.empty() && runs.back().font == font)
            runs.back().length += length;
        else
            runs.push_back(Run{font, pos, length});
        pos += length;
    }
    return runs;
}
