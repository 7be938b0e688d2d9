/*
 * Moves record texts to and from the current preference store and rescues texts that did not load
 * cleanly. After a load, the slot hands the stored text and its parse report to ReportLoad, which
 * copies the text to a side key first and logs second, so the message can name where it went.
 */
#include "player/SaveStore.h"

#include "app/ZelmorDebug.h"
#include "engine/core/Format.h"
#include "engine/prefs/PrefStore.h"

namespace {
constexpr int kMaxAsideCopies = 100;
}

std::string SaveStore::ReadText(std::string_view key) { return eng::PrefStore::Current().GetString(key); }

void SaveStore::WriteText(std::string_view key, std::string_view text) {
    eng::PrefStore::Current().SetString(key, text);
}

void SaveStore::ReserveText(std::string_view key, std::size_t bytes) {
    eng::PrefStore::Current().ReserveString(key, bytes);
}

bool SaveStore::HasKey(std::string_view key) { return eng::PrefStore::Current().HasKey(key); }

std::string SaveStore::KeepAside(std::string_view key, std::string_view text) {
    auto& store = eng::PrefStore::Current();
    std::string base = std::string(key) + ".corrupt";
    std::string name = base;
    // Tries "<key>.corrupt", then ".2" up to ".100", stopping at a free name or at a copy of this
    // very text. A record that fails the same way on every start therefore adds no further copies.
    for (int n = 1; n <= kMaxAsideCopies; ++n) {
        name = n == 1 ? base : base + "." + std::to_string(n);
        if (!store.HasKey(name)) break;
        if (store.GetString(name) == text) return name;
    }
    store.SetString(name, text);
    return name;
}

void SaveStore::ReportLoad(std::string_view key, std::string_view text, const JsonHelper::RecordReport& report) {
    using Outcome = JsonHelper::RecordOutcome;
    if (report.outcome == Outcome::Empty || report.outcome == Outcome::Ok) return;
    // Needed for single bad members too: the next Save writes the whole record back, defaults
    // included.
    std::string aside = KeepAside(key, text);
    if (report.outcome == Outcome::Failed) {
        ZelmorDebug::LogError(eng::Format(
            "saved record \"{0}\" cannot be read ({1}); its text is kept as \"{2}\" and the defaults are used", key,
            report.error, aside));
        return;
    }
    std::string members;
    for (const auto& m : report.badMembers) members += (members.empty() ? "" : ", ") + m;
    ZelmorDebug::LogError(eng::Format(
        "saved record \"{0}\": members {1} do not fit and keep their defaults; the stored text is kept as \"{2}\"", key,
        members, aside));
}
