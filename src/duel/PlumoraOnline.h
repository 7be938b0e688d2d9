#pragma once
#include <memory>

#include "duel/DuelBoxFrame.h"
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

    PlumoraOnline() = default;
    PlumoraOnline(const PlumoraOnline& other) : Plumora(other), owner(other.owner), frame(other.frame) {}

    int id = 0;
    // The duel this piece plays in and the own box it plays in; handed to the template by the duel window,
    // so every copy has them.
    IDuelOwner* owner = nullptr;
    std::shared_ptr<const DuelBoxFrame> frame;

    // The piece's position and velocity in the wire frame.
    eng::Vec2 NetLocal() const;
    eng::Vec2 NetVelocity() const;
    const DuelBoxFrame& Frame() const { return DuelBoxFrame::Of(frame); }

    void SetPlumora(int level, bool isNew) override;
    void OnBeforeMerge(Plumora* otherPm) override;
    void OnAfterMerge(Plumora* otherPm, Plumora* newPm, bool isAutoCountData) override;

private:
    int mergedOtherId_ = 0;  // the piece this one's running merge removed
};
