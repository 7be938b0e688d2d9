#pragma once
#include <optional>
#include <string_view>

#include "engine/platform/Language.h"
#include "ui/SystemLanguage.h"

// The device language in the game's terms. The engine's platform layer (eng::Device, eng::Language) reads
// the locale environment and the command-line names; this maps its value to SystemLanguage. An override
// set here or through eng::Device (the --language switch) is the same one.
class DeviceLanguage {
public:
    static SystemLanguage Get();

    static void SetOverride(std::optional<SystemLanguage> language);
    static std::optional<SystemLanguage> Override();

    // "zh_TW.UTF-8", "pt-BR", "ja", "zh-Hans": the language (and for Chinese the script or region).
    // "C", "POSIX", "" and unknown codes are Unknown.
    static SystemLanguage FromLocale(std::string_view locale);
    // LC_ALL, LC_MESSAGES, LANG: the first one set and not empty wins.
    static SystemLanguage FromEnvironment();

    // A setting as a person types it: a language table name ("c_japanese"), an English name
    // ("Japanese", any case) or a locale ("ja_JP.UTF-8"). None when it names no language.
    static std::optional<SystemLanguage> Parse(std::string_view setting);

    // The start-up's --language value: makes it the device language for the engine and the localization
    // (re-picking the current text language when the tables are already loaded). False, with an error
    // logged and nothing changed, when it names no language.
    static bool ApplyLanguageOption(std::string_view option);

    static SystemLanguage FromEngine(eng::Language language);
    static eng::Language ToEngine(SystemLanguage language);
};
