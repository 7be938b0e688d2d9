#pragma once

class IPMServerMethodsInterface;
class PMEvent;
struct DuelPieceIds;
struct DuelRules;

// What a duel's pieces, clock bars and computer opponent need of the duel that owns them (the duel
// manager). The duel window hands it to them; none of them looks the manager up. Main thread only.
class IDuelOwner {
public:
    virtual ~IDuelOwner() = default;
    // The own side's event hub and the opponent side's.
    virtual PMEvent& OwnSide() = 0;
    virtual PMEvent& OtherSide() = 0;
    // The opponent's box object, where the computer opponent reports as a person's box would.
    virtual IPMServerMethodsInterface* OpponentBox() = 0;
    virtual const DuelRules& Rules() const = 0;
    virtual DuelPieceIds& PieceIds() = 0;
    // Milliseconds since the agreed start.
    virtual int GameTimeMs() const = 0;
    // Milliseconds a side that earned `bonusSeconds` has left.
    virtual int SideRemainingMs(int bonusSeconds) const = 0;
    virtual int OwnBonusSeconds() const = 0;
    virtual int OtherBonusSeconds() const = 0;
    // An own merge made a piece of `productLevel`: its bonus joins the own clock; answers the seconds earned.
    virtual int AddOwnMerge(int productLevel) = 0;
    // The own box made the top piece now; answers the duel time it took (ms).
    virtual int NoteOwnTopPiece() = 0;
    virtual bool DuelPlaying() const = 0;
    virtual bool OtherLeft() const = 0;
};
