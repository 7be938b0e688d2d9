#pragma once
#include <optional>

#include "engine/platform/Language.h"

namespace eng {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Facts about the device the game asks for, each overridable for tests and the command line.
class Device {
public:
    // From LC_ALL, else LC_MESSAGES, else LANG (the first one set and not empty), unless overridden.
    static Language GetLanguage();
    static const char* LanguageName() { return LanguageEnglishName(GetLanguage()); }
    static void SetLanguageOverride(std::optional<Language> language);
    // The lookup itself, over given values of LC_ALL, LC_MESSAGES and LANG (null = unset).
    static Language LanguageFromEnvironment(const char* lcAll, const char* lcMessages, const char* lang);

    // A desktop is taken to be on a local network; tests switch it off.
    static NetworkReachability InternetReachability();
    static void SetInternetReachability(NetworkReachability reachability);
    static bool IsNetworkReachable() { return InternetReachability() != NetworkReachability::NotReachable; }
};

}  // namespace eng
