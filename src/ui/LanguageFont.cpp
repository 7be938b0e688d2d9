#include "ui/LanguageFont.h"

#include <array>
#include <system_error>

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
        case LanguageName::c_korean: return kCjk;
        case LanguageName::c_thai: return kThai;
        default: return kLatin;
    }
}

std::vector<std::filesystem::path> LanguageFont::Files(LanguageName language) {
    std::vector<std::filesystem::path> out;
    for (std::string_view candidate : Candidates(language)) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) out.emplace_back(candidate);
    }
    return out;
}
