/*
 * Translates between the engine's language values and the game's through one table that is
 * searched in both directions. Reads of the device language, the environment, a locale or a typed
 * setting are left to the engine, and their result is mapped on the way out. Overrides are mapped
 * the other way and stored by the engine, so nothing is cached here and the next read sees a
 * change.
 */
#include "ui/DeviceLanguage.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "ui/LocalizationMgr.h"

namespace {

using eng::Language;

// Each value stands once on each side, so a value mapped there and back stays the same. The
// searches take the first match, and a second row for the same value would never be reached.
constexpr std::pair<Language, SystemLanguage> kLanguages[] = {
    {Language::Unknown, SystemLanguage::Unknown},
    {Language::English, SystemLanguage::English},
    {Language::Chinese, SystemLanguage::Chinese},
    {Language::ChineseSimplified, SystemLanguage::ChineseSimplified},
    {Language::ChineseTraditional, SystemLanguage::ChineseTraditional},
    {Language::Japanese, SystemLanguage::Japanese},
    {Language::Korean, SystemLanguage::Korean},
    {Language::Thai, SystemLanguage::Thai},
    {Language::Vietnamese, SystemLanguage::Vietnamese},
    {Language::Indonesian, SystemLanguage::Indonesian},
    {Language::Spanish, SystemLanguage::Spanish},
    {Language::Portuguese, SystemLanguage::Portuguese},
    {Language::French, SystemLanguage::French},
    {Language::Russian, SystemLanguage::Russian},
    {Language::German, SystemLanguage::German},
    {Language::Arabic, SystemLanguage::Arabic},
    {Language::Bulgarian, SystemLanguage::Bulgarian},
    {Language::Catalan, SystemLanguage::Catalan},
    {Language::Czech, SystemLanguage::Czech},
    {Language::Danish, SystemLanguage::Danish},
    {Language::Dutch, SystemLanguage::Dutch},
    {Language::Finnish, SystemLanguage::Finnish},
    {Language::Greek, SystemLanguage::Greek},
    {Language::Hebrew, SystemLanguage::Hebrew},
    {Language::Hindi, SystemLanguage::Hindi},
    {Language::Hungarian, SystemLanguage::Hungarian},
    {Language::Italian, SystemLanguage::Italian},
    {Language::Malay, SystemLanguage::Malay},
    {Language::Norwegian, SystemLanguage::Norwegian},
    {Language::Polish, SystemLanguage::Polish},
    {Language::Romanian, SystemLanguage::Romanian},
    {Language::Slovak, SystemLanguage::Slovak},
    {Language::Swedish, SystemLanguage::Swedish},
    {Language::Turkish, SystemLanguage::Turkish},
    {Language::Ukrainian, SystemLanguage::Ukrainian},
};
// Stops the build when the engine gains a language without a row here. It compares only the count,
// so check the pairs themselves when editing.
static_assert(std::size(kLanguages) == eng::kLanguageCount);

// Keeps "no value" apart from Unknown, which is a value of its own. Members have to call this as
// ::FromEngine, because inside the class the plain name finds the static member, which takes no
// optional.
std::optional<SystemLanguage> FromEngine(std::optional<Language> language) {
    if (!language) return std::nullopt;
    return DeviceLanguage::FromEngine(*language);
}

}  // namespace

std::string_view ToString(SystemLanguage language) {
    return eng::LanguageEnglishName(DeviceLanguage::ToEngine(language));
}

SystemLanguage DeviceLanguage::FromEngine(Language language) {
    for (const auto& [engine, game] : kLanguages)
        if (engine == language) return game;
    // A value without a row becomes Unknown rather than an error; ToEngine does the same.
    return SystemLanguage::Unknown;
}

Language DeviceLanguage::ToEngine(SystemLanguage language) {
    for (const auto& [engine, game] : kLanguages)
        if (game == language) return engine;
    return Language::Unknown;
}

SystemLanguage DeviceLanguage::Get() { return FromEngine(eng::Device::GetLanguage()); }

void DeviceLanguage::SetOverride(std::optional<SystemLanguage> language) {
    // An empty optional clears the override. The mapped value is wrapped so that both branches of
    // the conditional can become the same optional type.
    eng::Device::SetLanguageOverride(language ? std::optional(ToEngine(*language)) : std::nullopt);
}

std::optional<SystemLanguage> DeviceLanguage::Override() { return ::FromEngine(eng::Device::LanguageOverride()); }

SystemLanguage DeviceLanguage::FromLocale(std::string_view locale) {
    return FromEngine(eng::LanguageFromLocale(locale));
}

SystemLanguage DeviceLanguage::FromEnvironment() { return FromEngine(eng::Device::EnvironmentLanguage()); }

std::optional<SystemLanguage> DeviceLanguage::Parse(std::string_view setting) {
    return ::FromEngine(eng::ParseLanguage(setting));
}

bool DeviceLanguage::ApplyLanguageOption(std::string_view option) {
    auto language = eng::ParseLanguage(option);
    // Parsed before anything is changed, so a bad name leaves the earlier override in place.
    if (!language) {
        eng::Log::Error("unknown language \"" + std::string(option) + "\"");
        return false;
    }
    eng::Device::SetLanguageOverride(*language);
    // The override has to be set first, since this check picks the text language from the device
    // language. Before the localization is initialised, only the override is stored.
    if (LocalizationMgr::IsInit()) LocalizationMgr::CheckSystemLanguage();
    return true;
}
