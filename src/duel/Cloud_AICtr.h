#pragma once
#include <memory>
#include <optional>

#include "app/GeneralFSM.h"
#include "duel/Cloud_AICtrState.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/AnimationCurve.h"

class Cloud;
class Plumora;

// The computer opponent's hand on its own dropper: waits 1-2 s, thinks for a time that grows with the pile
// (animationCurve over the pile-height fraction), then aims the waiting piece at a reachable piece of its
// level (or next to a piece one level up) and otherwise drops at random, never onto the highest piece of a
// box filled above 80 %. It reads its box only through the dropper, the four markers and ray casts.
// Sits on the node the dropper hangs from (that node is moved sideways to aim). Positions are world
// positions (canvas units); times are milliseconds. Main thread only.
class Cloud_AICtr : public eng::Component {
    ENG_COMPONENT(Cloud_AICtr)
public:
    static constexpr float kDeadFraction = 0.8f;
    static constexpr int kStartWaitMinMs = 1000;
    static constexpr int kStartWaitMaxMs = 2000;  // exclusive
    static constexpr int kWalkLimit = 10;         // other-level pieces looked at before a walk gives up
    static constexpr float kAimSpread = 1.2f;     // an aim off the piece's centre leans this much further
    static constexpr float kRayMargin = 10;       // canvas units kept inside a piece's edge for the side rays
    static constexpr float kOuterStrip = 0.02f;   // share of the drop range where level 1 goes

    Cloud_AICtr();
    Cloud_AICtr(const Cloud_AICtr& other);

    bool isAble = false;
    eng::Handle<Cloud> cloud;
    eng::Handle<eng::Node> cloud_Left, cloud_Right;  // world x: the drop range
    eng::Handle<eng::Node> cloud_Top, cloud_Buttom;  // world y: the box for the pile-height fraction
    float thinkingTimeMax = 3000;
    float thinkingTimeMin = 800;
    eng::AnimationCurve animationCurve;
    bool smallPMTrend = true;  // the side the bot keeps its small pieces on: true = left
    std::unique_ptr<GeneralFSM> fsm;

    // Once, by the bot box: the state machine and its five states.
    void Init();
    void Enable();
    // Stops at once: a start wait still running is dropped with the state.
    void Disable();
    std::optional<Cloud_AICtrState> CurrentState() const;

    // The landed piece with the highest top edge (the waiting piece left out), or null.
    Plumora* HighestPM() const;
    // (world y of the highest piece - bottom) / (top - bottom); not clamped. 0 without a piece.
    float PileFraction() const;
    // Would a piece dropped at (x, y) land on the highest piece of a box filled above 80 %?
    bool isWillBeDead(float x, float y) const;
    // The thinking time for curve value `a`: uniform between (a + 1) * min and a * max.
    float DrawThinkingMs(float a) const;
    // A column over `w` (its centre, then a little left and right) whose ray first meets a piece of the
    // waiting level; the aim x leans outward by kAimSpread.
    std::optional<eng::Vec3> RayToPlumora(Plumora* w) const;
    // The piece a straight-down ray from (x, y) meets first on the dropper's line mask, or null.
    Plumora* PieceBelow(float x, float y) const;
    // Moves the hand to x, drops (a refused drop is fine) and thinks again.
    void DropAt(float x);
    eng::Vec3 Hand() const;
    int WaitingLevel() const;

    void Update() override;
    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.cloud, s.cloud_Left, s.cloud_Right, s.cloud_Top, s.cloud_Buttom, s.thinkingTimeMax,
                 s.thinkingTimeMin, s.animationCurve);
    }
};
