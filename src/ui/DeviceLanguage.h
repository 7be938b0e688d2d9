#pragma once
#include <optional>
#include <string_view>

#include "ui/SystemLanguage.h"

// Where the device language comes from on the desktop: a set override (the --language switch, tests),
// else the locale environment (LC_ALL, LC_MESSAGES, LANG; the first one set and not empty wins).
class DeviceLanguage {
public:
    static SystemLanguage Get();

    static void SetOverride(std::optional<SystemLanguage> language);
    static std::optional<SystemLanguage> Override();

    // "zh_TW.UTF-8", "pt-BR", "ja", "zh-Hans": the language (and for Chinese the script or region).
    // "C", "POSIX", "" and unknown codes are Unknown.
    static SystemLanguage FromLocale(std::string_view locale);
    static SystemLanguage FromEnvironment();

    // A setting as a person types it: a language table name ("c_japanese"), an English name
    // ("Japanese", any case) or a locale ("ja_JP.UTF-8"). None when it names no language.
    static std::optional<SystemLanguage> Parse(std::string_view setting);
};
