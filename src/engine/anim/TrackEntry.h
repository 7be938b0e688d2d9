#pragma once
#include <string>

#include "engine/anim/AnimationEvent.h"
#include "engine/core/Event.h"

namespace eng {

// One animation set or queued on a track of a SkeletalAnimation. Shared: the caller may keep it and
// subscribe to its own events.
class TrackEntry {
public:
    std::string animation;  // empty for the empty animation
    int track = 0;
    bool loop = false;
    float duration = 0;   // of one pass; the mix time for the empty animation
    float delay = 0;      // queued: starts when the previous entry's track time reaches this
    float trackTime = 0;  // seconds since it started
    float timeScale = 1;
    bool IsEmpty() const { return animation.empty(); }
    // Position within the current pass, 0..duration.
    float AnimationTime() const;

    Event<TrackEntry&> onStart;
    Event<TrackEntry&> onComplete;  // each pass of a loop, and the end of a single pass
    Event<TrackEntry&> onEnd;       // replaced or cleared
    Event<TrackEntry&, const AnimationEvent&> onEvent;
};

}  // namespace eng
