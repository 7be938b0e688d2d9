#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "duel/rules/DuelRules.h"
#include "play/GadgetUseEnum.h"
#include "play/GameMediation.h"

// What a judge makes of a claim or a verdict: taken (the duel ends so), ignored (it changes nothing: late,
// doubled, or outside the duel) or refused (it cannot be true, and the duel ends as no contest).
struct Ruling {
    enum class Kind { Verdict, Ignored, NoContest };

    Kind kind = Kind::Ignored;
    bool masterWins = false;
    GameWinType why = GameWinType::TimeOut;
    std::string reason;  // developer text: why it was ignored or refused

    static Ruling Accept(bool masterWins, GameWinType why) { return {Kind::Verdict, masterWins, why, {}}; }
    static Ruling Ignore(std::string reason) { return {Kind::Ignored, false, GameWinType::TimeOut, std::move(reason)}; }
    static Ruling Refuse(std::string reason) {
        return {Kind::NoContest, false, GameWinType::TimeOut, std::move(reason)};
    }
    bool Accepted() const { return kind == Kind::Verdict; }
};

// One side's judge of a duel against a person. It keeps the opponent's box as the opponent's notices tell it
// (which pieces live, at which level, which were removed by a merge) and weighs every notice, claim and
// verdict against it and against what the own box declared:
// - a dropped piece has a level the dropper hands out, a merge product the level after two pieces it saw
//   merge (or after a piece the rainbow gadget touched), and no piece id comes twice;
// - a merge notice names a removed piece whose product came and a kept piece of the same level, so no id
//   serves two merges, and the bonus seconds it reports are capped by the merges seen;
// - the master takes any claim of its own box and any concession, but a claim that it lost only when the
//   mirror shows it (the opponent's top piece, or the master's own clock run out);
// - the other side takes a verdict that it won, and one that it lost only when its own box declared that
//   loss, its own clock ran out, or the mirror shows the master's top piece.
// Plain C++: no scene, no room, no statics; the duel manager feeds it and acts on its answers.
class DuelJudge {
public:
    // Clocks of two processes differ by a few hundred ms at most: a time-out within this is taken.
    static constexpr int kClockToleranceMs = 1000;
    // A box holds far fewer; a flood of spawns beyond this is no real box.
    static constexpr std::size_t kMaxLivePieces = 512;

    explicit DuelJudge(DuelRules rules = {}) : rules_(std::move(rules)) {}

    // A new duel: everything seen is forgotten.
    void Begin(DuelRules rules);
    const DuelRules& Rules() const { return rules_; }

    // The opponent's box, notice by notice; each answers why the notice cannot be true, or nothing.
    std::optional<std::string> OtherSpawn(uint16_t id, int level, bool isNew);
    std::optional<std::string> OtherRemoval(uint16_t id);
    std::optional<std::string> OtherGadget(int gadgetId, uint16_t pieceId, GadgetUseEnum phase);
    struct MergeNote {
        int bonusSeconds = 0;  // the opponent's bonus total as taken
        std::optional<std::string> refused;
    };
    MergeNote OtherMerge(uint16_t removedId, uint16_t keptId, int reportedBonusSeconds);

    // The opponent's bonus seconds as taken, and whether a top-level piece was made in its box.
    int OtherBonusSeconds() const { return otherBonus_; }
    bool OtherTopPieceMade() const { return otherTopMade_; }

    // The own box declared its end (a loss over the line or the clock, or its top piece).
    void OwnEnd(bool ownWin, GameWinType why) { ownEnd_ = {ownWin, why}; }

    // The master's judgement of the first claim of a duel; later ones are ignored. `ownRemainingMs` is the
    // master's own clock.
    Ruling Claim(bool fromSelf, bool masterWins, GameWinType why, int ownRemainingMs);
    // The other side's reading of the master's verdict. `ownRemainingMs` is the own clock.
    Ruling Verdict(bool masterWins, GameWinType why, int ownRemainingMs) const;
    bool Judged() const { return judged_; }

private:
    DuelRules rules_;
    std::map<uint16_t, int> live_;       // the opponent's pieces in its box, by id
    std::set<uint16_t> seen_;            // every id spawned this duel
    std::map<uint16_t, int> removed_;    // removed by a merge, its merge notice not come yet
    // Products come at the end of each merge's move, so two merges of one level in flight may bring their
    // products in either order: products are counted per level of their parts, not tied to a removed id.
    std::map<int, int> produced_;        // level of the parts -> products come, their notices not yet
    std::map<int, int> rainbowTouched_;  // level -> pieces the rainbow touched, products not come yet
    int allowedBonus_ = 0;
    int otherBonus_ = 0;
    bool otherTopMade_ = false;
    std::optional<std::pair<bool, GameWinType>> ownEnd_;
    bool judged_ = false;
};
