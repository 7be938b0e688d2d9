#pragma once
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/task/Task.h"
#include "engine/tween/AnimationCurve.h"

// The super remove's magic stick: shown at a point, its `trans_Rotate` child swings by curve x scale
// degrees over time_Scale seconds, then it hides.
class GadgetSR_MagicStick : public eng::Component {
    ENG_COMPONENT(GadgetSR_MagicStick)
public:
    GadgetSR_MagicStick() = default;
    GadgetSR_MagicStick(const GadgetSR_MagicStick& other)
        : Component(other), curve(other.curve), time_Scale(other.time_Scale), scale(other.scale) {}

    eng::Handle<eng::Node> trans_Rotate;
    std::shared_ptr<const eng::AnimationCurve> curve;
    float time_Scale = 0.5f;  // seconds
    float scale = 30;         // degrees
    float scale_Timer = 0;

    // Completes with true when the swing is over.
    eng::Task<bool> Play(eng::Vec3 worldPos);
    void Show();
    void Hide();

    void Awake() override;
};
