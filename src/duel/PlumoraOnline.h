#pragma once
#include <functional>

#include "engine/core/Math.h"
#include "play/Plumora.h"

class IDuelOwner;

// The piece of the own box in a duel: a Plumora with a network id (the next own number of its duel,
// taken whenever its level is set, so the first piece of a duel is 2). It reports merge products, merge
// removals and merges on the own side's event hub, earns the bonus seconds of the own clock, declares the
// duel won when a merge makes the top level, and sends a score flight to the own clock bar for big merges.
// Drops are reported by the duel window. Main thread only.
class PlumoraOnline : public Plumora {
    ENG_COMPONENT(PlumoraOnline)
public:
    static constexpr float kFlightWalkTime = 0.7f;
    static constexpr float kFlightStopTime = 2.0f;

    // The own box's frame on the wire: a local position p becomes (p - netOrigin) * netScale, so pieces
    // travel in canvas units measured from the box's bottom-left corner. Set by the duel window.
    static inline eng::Vec2 netOrigin{};
    static inline float netScale = 1;
    // Where a big merge's score flight ends (the own bar's particle target), and what runs when it lands.
    static inline std::function<eng::Node*()> scoreTarget;
    static inline std::function<void()> onScoreLanded;
    // The bonus seconds one own merge earned (the own bar's "+N s").
    static inline std::function<void(int)> onBonusSeconds;

    PlumoraOnline() = default;
    PlumoraOnline(const PlumoraOnline& other) : Plumora(other), owner(other.owner) {}

    int id = 0;
    // The duel this piece plays in; handed to the template by the duel window, so every copy has it.
    IDuelOwner* owner = nullptr;

    // The piece's position and velocity in the wire frame.
    eng::Vec2 NetLocal() const;
    eng::Vec2 NetVelocity() const;
    static eng::Vec2 ToNet(eng::Vec2 local) {
        return {(local.x - netOrigin.x) * netScale, (local.y - netOrigin.y) * netScale};
    }

    void SetPlumora(int level, bool isNew) override;
    void OnBeforeMerge(Plumora* otherPm) override;
    void OnAfterMerge(Plumora* otherPm, Plumora* newPm, bool isAutoCountData) override;

private:
    int mergedOtherId_ = 0;  // the piece this one's running merge removed
};
