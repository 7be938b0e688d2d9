#pragma once
#include <functional>
#include <memory>

#include "engine/core/Math.h"

namespace eng {
class Node;
}

// The own box of one duel as its pieces see it, filled by the duel window that holds the box and handed to
// the pieces with their duel: the wire frame, and where an own merge's score flight and bonus seconds show.
// The computer opponent's box has the own box's size and local frame, so its pieces use the same wire frame.
struct DuelBoxFrame {
    // A local position p goes on the wire as (p - origin) * scale: canvas units from the box's bottom-left
    // inner corner.
    eng::Vec2 origin{};
    float scale = 1;
    // Where a big merge's score flight ends (the own bar's particle target), and what runs when it lands.
    std::function<eng::Node*()> scoreTarget;
    std::function<void()> onScoreLanded;
    // The bonus seconds one own merge earned (the own bar's "+N s").
    std::function<void(int)> onBonusSeconds;

    eng::Vec2 ToNet(eng::Vec2 local) const { return {(local.x - origin.x) * scale, (local.y - origin.y) * scale}; }
    eng::Vec2 VelocityToNet(eng::Vec2 v) const { return {v.x * scale, v.y * scale}; }
    // The frame a piece was handed; one that was never handed a frame sends its local frame as it is.
    static const DuelBoxFrame& Of(const std::shared_ptr<const DuelBoxFrame>& frame) {
        static const DuelBoxFrame unset;
        return frame ? *frame : unset;
    }
};
