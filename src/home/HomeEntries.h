#pragma once
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "home/HomeEntry.h"

// Where the home window's buttons lead. A mode or window that is built wires its opener here at start-up;
// until then its button answers with the localized "Coming soon" toast, never with nothing. The day's popups
// (daily reward, check-in) are queued by the functions added with AddDailyPopup, in order, each time a home
// window is created. Main thread only.
//
//   HomeEntries::Set(HomeEntry::Level, [] { UIManager::Instance()->ShowWindow<Panel_LevelEnter>(); });
class HomeEntries {
public:
    using Opener = std::function<void()>;
    static constexpr const char* kComingSoon = "Coming soon";

    // A null opener unwires the entry.
    static void Set(HomeEntry entry, Opener opener);
    static bool Has(HomeEntry entry);
    // The entry's opener; without one the "Coming soon" toast. True when an opener ran.
    static bool Open(HomeEntry entry);
    // A popup with a key replaces the earlier one of that key, keeping its place (wiring run again).
    static void AddDailyPopup(std::function<void()> enqueue, std::string key = {});
    static void RunDailyPopups();
    // Forgets every opener and popup (tests, a new run).
    static void Clear();

private:
    static std::map<HomeEntry, Opener>& Openers();
    static std::vector<std::pair<std::string, std::function<void()>>>& DailyPopups();
};
