#pragma once
#include <optional>
#include <string>

#include "engine/net/NetworkReachability.h"
#include "engine/platform/Language.h"

namespace eng {

// Facts about the device the game asks for, each overridable for tests and the command line.
class Device {
public:
    // From LC_ALL, else LC_MESSAGES, else LANG (the first one set and not empty), unless overridden.
    static Language GetLanguage();
    static const char* LanguageName() { return LanguageEnglishName(GetLanguage()); }
    // --language and tests; the game's localization reads the same value.
    static void SetLanguageOverride(std::optional<Language> language);
    static std::optional<Language> LanguageOverride();
    // The process environment's language, ignoring any override.
    static Language EnvironmentLanguage();
    // The lookup itself, over given values of LC_ALL, LC_MESSAGES and LANG (null = unset).
    static Language LanguageFromEnvironment(const char* lcAll, const char* lcMessages, const char* lang);

    // A stable identifier of this installation: a GUID made on first use and kept in the preference store
    // (never the machine's own id). "n/a" when there is no store to keep it in, or as overridden.
    static std::string UniqueIdentifier();
    static void SetUniqueIdentifierOverride(std::optional<std::string> id);

    // The switch the HTTP clients honour (NetworkReachability); tests and the off-line mode turn it off there.
    static bool IsNetworkReachable() { return NetworkReachability::IsReachable(); }
};

}  // namespace eng
