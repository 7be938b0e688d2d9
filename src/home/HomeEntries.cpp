/*
 * Keeps two function-local tables: one opener for each home entry, and an ordered list of popup
 * functions. Set, Has and Open work on the first, AddDailyPopup and RunDailyPopups on the second,
 * and Clear empties both. The functions run from copies, so they may change the tables meanwhile.
 */
#include "home/HomeEntries.h"

#include <utility>

#include "ui/LocalizationMgr.h"
#include "ui/NoticeHelper.h"

// Built on the first call, so wiring from another file's static initialiser finds the map ready.
std::map<HomeEntry, HomeEntries::Opener>& HomeEntries::Openers() {
    static std::map<HomeEntry, Opener> openers;
    return openers;
}

std::vector<std::pair<std::string, std::function<void()>>>& HomeEntries::DailyPopups() {
    static std::vector<std::pair<std::string, std::function<void()>>> popups;
    return popups;
}

void HomeEntries::Set(HomeEntry entry, Opener opener) {
    if (opener)
        Openers()[entry] = std::move(opener);
    else
        Openers().erase(entry);
}

bool HomeEntries::Has(HomeEntry entry) { return Openers().contains(entry); }

bool HomeEntries::Open(HomeEntry entry) {
    auto it = Openers().find(entry);
    if (it == Openers().end()) {
        NoticeHelper::ShowNotcie(LocalizationMgr::GetString(kComingSoon), true, 2);
        return false;
    }
    Opener opener = it->second;  // the opener may rewire entries
    opener();
    return true;
}

void HomeEntries::AddDailyPopup(std::function<void()> enqueue, std::string key) {
    if (!enqueue) return;
    // Popups without a key are always appended, so adding one twice runs it twice.
    if (!key.empty())
        for (auto& [k, popup] : DailyPopups())
            if (k == key) {
                popup = std::move(enqueue);
                return;
            }
    DailyPopups().emplace_back(std::move(key), std::move(enqueue));
}

void HomeEntries::RunDailyPopups() {
    const auto popups = DailyPopups();  // a popup may add others
    for (const auto& [key, enqueue] : popups) enqueue();
}

void HomeEntries::Clear() {
    Openers().clear();
    DailyPopups().clear();
}
