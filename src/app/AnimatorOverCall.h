#pragma once
#include <string>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/scene/Component.h"

// Catches the "OverCall" marker that AnimatorOverCallMgr plants at the end of every clip of the animator
// on this object, and hands it to the manager under its key.
class AnimatorOverCall : public eng::Component, public eng::AnimationEventReceiver {
    ENG_COMPONENT(AnimatorOverCall)
public:
    static constexpr const char* kEventName = "OverCall";

    AnimatorOverCall() = default;
    AnimatorOverCall(const AnimatorOverCall& other) : eng::Component(other) {}  // a copy has no key yet

    std::string instanceID;

    void SetInstanceID(std::string id) { instanceID = std::move(id); }
    // The marker's target: a clip of the animator reached its end.
    void OverCall();

    void OnAnimationEvent(const eng::AnimationEvent& event) override;
    void OnDestroy() override;
};
