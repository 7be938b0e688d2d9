#pragma once
#include "engine/anim/AnimationEvent.h"

namespace eng {

// Mixed into a component (class X : public Component, public AnimationEventReceiver) to receive the
// clip events of an Animator on the same node, by name: if (e.name == "End") End();
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

}  // namespace eng
