#pragma once
#include <functional>
#include <memory>

#include "engine/canvas/RectTransform.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/task/Routine.h"
#include "engine/tween/AnimationCurve.h"

// One line of the super remove: a rectangle with its pivot at its base that turns towards its aim and
// grows to it over `time` seconds by its curve. Once past triggerTime of its growth it runs onTrigger
// (once); when grown it hands itself to `completed`.
class GadgetSR_LIne : public eng::Component {
    ENG_COMPONENT(GadgetSR_LIne)
public:
    static constexpr float kZeroLength = 0.00001f;

    GadgetSR_LIne() = default;
    GadgetSR_LIne(const GadgetSR_LIne& other) : Component(other), curve(other.curve), triggerTime(other.triggerTime) {}

    eng::Handle<eng::RectTransform> _rectTransform;
    eng::Handle<eng::Node> aim;
    std::function<void(GadgetSR_LIne*)> completed;
    std::function<void()> onTrigger;
    float time = 0;  // seconds
    float timer = 0;
    eng::Vec3 tempPos{};
    std::shared_ptr<const eng::AnimationCurve> curve;  // share of the full length over 0..1
    float triggerTime = 0.8f;                          // share of `time` after which the target is hit

    void SetData(eng::Node* aimNode, float growTime, std::function<void()> trigger,
                 std::function<void(GadgetSR_LIne*)> done);
    void Play();
    bool Hit() const { return hit_; }

    void Awake() override;

private:
    static eng::Routine Grow(eng::Handle<GadgetSR_LIne> self);
    bool hit_ = false;
};
