#pragma once
#include <map>

// The duel's rules as numbers: the base seconds of a side's clock, the bonus seconds a merge earns by the
// level it makes, the top level that ends a duel and the highest level the dropper hands out. A plain
// value: the judge, the clock and the windows all ask it, so no rule is written twice.
struct DuelRules {
    static constexpr int kTopLevel = 11;
    static constexpr int kMaxDropLevel = 5;
    // A top-piece win faster than this (ms of duel time) is not posted.
    static constexpr int kMinTopPieceMs = 30000;

    int baseSeconds = 60;
    int topLevel = kTopLevel;
    int maxDropLevel = kMaxDropLevel;
    std::map<int, int> bonusByProductLevel;  // seconds; a level missing here earns 0
    // Gadgets by what they do to the box (ids of the gadget table; 0 when the table has no such gadget).
    int rainbowGadget = 0;  // its touch turns a piece into the next level
    int hammerGadget = 0;   // removes one piece
    int sweepGadget = 0;    // removes every piece of the touched one's level

    // Seconds a merge earns that makes a piece of `productLevel` (0 for a level the table does not list).
    int BonusSeconds(int productLevel) const;
    // A side's whole clock in seconds: the base and the bonus it earned.
    int SideSeconds(int bonusSeconds) const { return baseSeconds + bonusSeconds; }
    bool IsTopLevel(int level) const { return level >= topLevel; }
    bool CanDrop(int level) const { return level >= 1 && level <= maxDropLevel; }

    // From the online clock asset, the gadget table and the dropper's limits; the defaults for what is missing.
    static DuelRules FromConfig();
};

// What the result table shows of one duel: the base seconds of a side's clock, and each side's bonus seconds
// and spawned pieces of the big levels, as the duel ended.
struct DuelTally {
    int baseSeconds = DuelRules{}.baseSeconds;
    int ownBonus = 0;
    int otherBonus = 0;
    int ownBigPieces = 0;
    int otherBigPieces = 0;
};

// The numbers one duel gives its pieces: the own box's (the first own piece is 2) and the computer
// opponent's (1, 2, 3 ...). Held by the duel manager and reset when a duel's play starts.
struct DuelPieceIds {
    int own = 1;
    int bot = 0;
    int NextOwn() { return ++own; }
    int NextBot() { return ++bot; }
    void Reset() { *this = {}; }
};
