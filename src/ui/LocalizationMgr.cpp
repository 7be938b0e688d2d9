/*
 * Looks up texts by language name and key, and holds which language is current. ReceiveTableTexts
 * hooks the table loader: its addText callback fills the tables through AddLanguage, and textsDone
 * then selects the device's language. GetString reads the table of the current name. Tables and
 * name are shared static state and are independent: changing the language touches no table, and
 * clearing the tables leaves the name.
 */
#include "ui/LocalizationMgr.h"

#include <stdexcept>

#include "app/TaggedLog.h"
#include "config/ExcelDataMgr.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "ui/DeviceLanguage.h"

// Created on first call, so it is usable even during static initialisation. The transparent
// comparator std::less<> lets find take a string_view without building a string.
std::map<std::string, LocalizationMgr::LanguageTable, std::less<>>& LocalizationMgr::AllLanguage() {
    static std::map<std::string, LanguageTable, std::less<>> m_AllLanguage;
    return m_AllLanguage;
}

std::string& LocalizationMgr::CurrentLanguageName() {
    static std::string currentLanguageName(ToString(LanguageName::c_english));
    return currentLanguageName;
}

// A language without a table and a key without a text end the same way: a log line and the key as
// result. Returns a copy, so the caller's string survives Clear.
std::string LocalizationMgr::GetString(std::string_view key) {
    if (const LanguageTable* table = FindTable(CurrentLanguageName())) {
        auto it = table->find(key);
        if (it != table->end()) return it->second;
    }
    tagged_log::Red(std::string(key) + " 当前语言没有配置");
    return std::string(key);
}

void LocalizationMgr::AddLanguage(std::string_view languageType, std::string_view key, std::string_view value) {
    auto& all = AllLanguage();
    auto it = all.find(languageType);
    if (it == all.end()) {
        // Runs for the first text of a language, so the log names each new table once rather than
        // for each text.
        it = all.emplace(std::string(languageType), LanguageTable{}).first;
        tagged_log::Plain("获取配置表语言类型" + std::string(languageType));
    }
    // try_emplace keeps the text already there.
    it->second.try_emplace(std::string(key), std::string(value));
}

LanguageName LocalizationMgr::MapSystemLanguage(SystemLanguage language) {
    switch (language) {
        // Chinese reported without a script is treated as simplified.
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
            return LanguageName::c_chs;
        case SystemLanguage::ChineseTraditional:
            return LanguageName::c_cht;
        case SystemLanguage::Japanese:
            return LanguageName::c_japanese;
        case SystemLanguage::Korean:
            return LanguageName::c_korean;
        case SystemLanguage::Thai:
            return LanguageName::c_thai;
        case SystemLanguage::Vietnamese:
            return LanguageName::c_vietnamese;
        case SystemLanguage::Indonesian:
            return LanguageName::c_indonesia;
        case SystemLanguage::Spanish:
            return LanguageName::c_spanish;
        case SystemLanguage::Portuguese:
            return LanguageName::c_portuguese;
        case SystemLanguage::French:
            return LanguageName::c_french;
        case SystemLanguage::Russian:
            return LanguageName::c_russian;
        case SystemLanguage::German:
            return LanguageName::c_german;
        default:
            return LanguageName::c_english;
    }
}

// Must run before the loader delivers its texts. The callbacks capture nothing and call static
// methods, so they depend on no object's lifetime.
void LocalizationMgr::ReceiveTableTexts() {
    ExcelDataMgr::textReceiver = {
        .addText = [](std::string_view language, std::string_view key,
                      std::string_view text) { AddLanguage(language, key, text); },
        .textsDone = [] { CheckSystemLanguage(false); },
    };
}

// Stores both the mapped language and the raw device language; several device values can map to
// one table, so the second can't be recovered from the first. OnLocalLize is not raised here.
void LocalizationMgr::CheckSystemLanguage(bool /*unused*/) {
    SystemLanguage device = DeviceLanguage::Get();
    eng::Log::Info(eng::Format("检测到当前的系统语言是{0}", ToString(device)));
    CurrentLanguageName() = std::string(ToString(MapSystemLanguage(device)));
    currentSysLanguage = device;
}

// Compares names, so the literals here and in IsKorea must match the spelling ToString gives for
// these languages.
bool LocalizationMgr::IsJapanese() { return CurrentLanguageName() == "c_japanese"; }
bool LocalizationMgr::IsKorea() { return CurrentLanguageName() == "c_korean"; }

const std::string& LocalizationMgr::GetCurrentLanguageName() { return CurrentLanguageName(); }

LanguageName LocalizationMgr::GetCurrentLanguageType() {
    // A name that doesn't parse counts as English.
    return ParseLanguageName(CurrentLanguageName()).value_or(LanguageName::c_english);
}

void LocalizationMgr::ChangeLanguage(LanguageName language) { CurrentLanguageName() = std::string(ToString(language)); }

bool LocalizationMgr::IsInit() { return !AllLanguage().empty(); }

// Pointers obtained from FindTable are invalid afterwards, and GetString returns keys until tables
// are added again.
void LocalizationMgr::Clear() { AllLanguage().clear(); }

void LocalizationMgr::DynamicAddKeyToAllLauguage(std::string_view originalKey, std::string_view targetKey,
                                                 std::string_view targetvalue) {
    try {
        for (auto& [language, table] : AllLanguage()) {
            // Tested before the original key is looked up, so a language that already has
            // targetKey keeps its text and needs no originalKey.
            if (table.find(targetKey) != table.end()) {
                eng::Log::Info("动态添加多语言:重复添加了语言key值-->key:" + std::string(targetKey));
                continue;
            }
            auto original = table.find(originalKey);
            // Leaves the whole loop, not just this language: those earlier in the map's name order
            // keep their new entry, later ones aren't reached.
            if (original == table.end()) throw std::out_of_range("no text for the original key in " + language);
            // With the original text "Get {0}" and targetvalue "5", targetKey gets "Get 5".
            table.emplace(std::string(targetKey), eng::Format(original->second, targetvalue));
        }
    } catch (const std::exception&) {
        eng::Log::Error("动态添加多语言出错originalKey: " + std::string(originalKey) +
                        ",targetKey:" + std::string(targetKey) + ",targetvalue:" + std::string(targetvalue));
    }
}

const LocalizationMgr::LanguageTable* LocalizationMgr::FindTable(std::string_view languageType) {
    auto& all = AllLanguage();
    auto it = all.find(languageType);
    return it == all.end() ? nullptr : &it->second;
}
