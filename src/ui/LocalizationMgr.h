#pragma once
#include <map>
#include <string>
#include <string_view>

#include "config/LanguageName.h"
#include "engine/core/Event.h"
#include "ui/SystemLanguage.h"

// Every player-facing text in every language. Keys are the English source texts, so a key without a text
// shows itself. The tables are filled once at start-up from the packed table file's language rows; the
// device language read then stays current for the run. Main thread only.
class LocalizationMgr {
public:
    using LanguageTable = std::map<std::string, std::string, std::less<>>;

    // The key's text in the current language, else the key itself (with one red log line).
    static std::string GetString(std::string_view key);

    // Adds one text; the first text added for a key in a language wins.
    static void AddLanguage(std::string_view languageType, std::string_view key, std::string_view value);

    // Makes the device's language current (any language the game has no column for is English).
    // The flag is the table loader's and changes nothing.
    static void CheckSystemLanguage(bool unused = false);
    // Makes the packed table file's texts come here (ExcelDataMgr's receiver), then the device language
    // current. Harmless to call again.
    static void ReceiveTableTexts();
    // The language table a device language is shown in.
    static LanguageName MapSystemLanguage(SystemLanguage language);

    static bool IsJapanese();
    static bool IsKorea();
    static const std::string& GetCurrentLanguageName();
    static LanguageName GetCurrentLanguageType();
    // Sets the current language without raising OnLocalLize.
    static void ChangeLanguage(LanguageName language);

    // Whether at least one language table exists.
    static bool IsInit();
    // Removes all language tables (the current language stays).
    static void Clear();
    // Adds, in every language, targetKey with the text of originalKey used as a pattern for targetvalue.
    static void DynamicAddKeyToAllLauguage(std::string_view originalKey, std::string_view targetKey,
                                           std::string_view targetvalue);

    // The table of a language, or null (tests, tools).
    static const LanguageTable* FindTable(std::string_view languageType);

    // Raised on a language change; LocalizationText widgets listen while enabled.
    static inline eng::Event<> OnLocalLize;
    static inline SystemLanguage currentSysLanguage = SystemLanguage::Unknown;

private:
    static std::map<std::string, LanguageTable, std::less<>>& AllLanguage();
    static std::string& CurrentLanguageName();
};
