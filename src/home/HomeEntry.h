#pragma once

// The places the home window leads to that other parts of the game open: each is wired once, at start-up,
// through HomeEntries::Set.
enum class HomeEntry {
    Level,         // level mode's entry window
    LevelMap,      // level map
    LevelSelect,   // the list of every level
    Online,        // the duel's mode chooser
    Rank,          // season leaderboards
    DailyCheckIn,  // daily check-in window
    MonthCard,     // month-card window
    PictureSet,    // the piece picture set
    Shop,          // shop tab
    Build,         // build tab
    BuildGuide,    // the building guide's first step; while none is wired no guide is pending
};
