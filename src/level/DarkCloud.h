#pragma once
#include <list>
#include <memory>

#include "app/Timer_Stopwatch.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/task/Routine.h"

namespace eng {
class Node;
}

// The level hazard that crosses the box and drops extra pieces. Drops gather while power keeps coming;
// once none has come for the wait, the cloud moves from moveLimit_Start to moveLimit_End and fires one
// drop point each time it has gone that far past dropLimit_Start. Drops handed over mid-crossing are
// kept for a second crossing right after. Markers and the cloud body are positioned in world space.
class DarkCloud : public eng::Component {
    ENG_COMPONENT(DarkCloud)
public:
    static constexpr float kStartSpeed = 10;    // world units per second until InitSet
    static constexpr float kDefaultWait = 2;    // seconds, for Init
    static constexpr float kDropSpan = 0.999f;  // drop points stay short of dropLimit_End
    static constexpr float kAtEnd = 1e-10f;     // squared distance counted as arrived
    static constexpr float kNoPath = 1e-5f;

    DarkCloud();
    DarkCloud(const DarkCloud& other);

    // Told of every drop point (world position); the level window makes the piece there.
    eng::Event<eng::Vec3> triggerCallback;

    float speed = kStartSpeed;
    eng::Handle<eng::Node> trans_DarkCloud;
    eng::Handle<eng::Node> moveLimit_Start, moveLimit_End;
    eng::Handle<eng::Node> dropLimit_Start, dropLimit_End;
    std::unique_ptr<Timer_Stopwatch> timer_DropWait;
    // Drop points left in the crossing, as offsets from dropLimit_Start.
    std::list<eng::Vec3> dropPosLinkList;

    bool isRun() const { return isRun_; }
    int dropTime() const { return dropTime_; }
    int dropTimeCache() const { return dropTimeCache_; }

    void InitSet(float speed, float cacheTime);
    void Init() { InitSet(speed, kDefaultWait); }
    void AddDropTime(int time);
    void Stop();
    void Run();

    void Update() override;
    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.speed, s.trans_DarkCloud, s.moveLimit_Start, s.moveLimit_End, s.dropLimit_Start, s.dropLimit_End);
    }

private:
    eng::Routine Crossing(unsigned run);
    void PrepareCrossing();
    eng::Vec3 At(const eng::Handle<eng::Node>& marker) const;

    bool isRun_ = false;
    int dropTime_ = 0;
    int dropTimeCache_ = 0;
    // Bumped by Stop and Run, so a crossing that was stopped from inside a drop ends at once.
    unsigned run_ = 0;
    eng::RoutineHandle crossing_;
};
