#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Which font family draws a text: chosen by the game's language, with the others as fallbacks for
// characters the first one lacks (a Chinese player name in an English UI).
enum class FontScript { Latin, Cjk, Thai };

// The font files per script, under a settable folder. Process-wide. Defaults (Debian font packages):
// DejaVu Sans for Latin, Cyrillic and Vietnamese, WenQuanYi Micro Hei for CJK, Noto Sans Thai for Thai,
// under "/usr/share/fonts/truetype".
class FontSet {
public:
    static void SetFontFolder(std::string folder);
    static const std::string& FontFolder();

    // Language names as the platform reports them ("ChineseSimplified", "Japanese", "Thai", "English" ...);
    // CJK languages use the CJK font, Thai the Thai font, everything else the Latin one.
    static void SetLanguage(std::string_view language);
    static FontScript ScriptForLanguage(std::string_view language);
    static FontScript PrimaryScript();
    static void SetPrimaryScript(FontScript script);

    // File names relative to the font folder (or absolute); an empty bold file means a synthesised bold.
    static void SetFontFiles(FontScript script, std::string regular, std::string bold);
    // The resolved path (looked up once per change of the fonts in use); `syntheticBold` tells whether bold
    // must be faked on the regular file.
    static const std::string& FontPath(FontScript script, bool bold, bool* syntheticBold = nullptr);
    // Primary script first, then the others.
    static std::array<FontScript, 3> FallbackOrder();

    // Bumps whenever the fonts in use change (folder, language, files).
    static std::uint64_t Version();
};

}  // namespace eng
