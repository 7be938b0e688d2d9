#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/task/Routine.h"

namespace eng {
class BoxCollider2D;
class HingeJoint2D;
class Image;
class RectTransform;
class Rigidbody2D;
}  // namespace eng

// One link of a chain or rope: a small box body hinged to the link before it. The parts are the link's own
// components, found when it is first used. Sizes are canvas units of the chain's spawner.
class ChainNode : public eng::Component {
    ENG_COMPONENT(ChainNode)
public:
    ChainNode() = default;
    ChainNode(const ChainNode& other) : Component(other) {}

    eng::Handle<eng::HingeJoint2D> hingeJoint2D;
    eng::Handle<eng::Rigidbody2D> rigidbody2D;
    eng::Handle<eng::RectTransform> rectTransform;
    eng::Handle<eng::Image> chainImg;
    eng::Handle<eng::BoxCollider2D> collider2D;

    // Looks the parts up when they are not known yet.
    void FindParts();
    void SleepRigid();
    // Wakes the body a frame later.
    void WakeUpRigid();

private:
    eng::Routine WakeNextFrame();
};
