#pragma once
#include <memory>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Component.h"

namespace eng {

// Gives its node's subtree a physics world of its own (one per box): bodies under this node join it.
// While the component is disabled, its bodies fall back to the next world up.
class PhysicsWorld2D final : public Component {
    ENG_COMPONENT(PhysicsWorld2D)
public:
    PhysicsWorld2D();
    PhysicsWorld2D(const PhysicsWorld2D& other);
    ~PhysicsWorld2D() override;

    PhysicsWorld& World() { return *world_; }
    const PhysicsWorld& World() const { return *world_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    std::unique_ptr<PhysicsWorld> world_;
};

}  // namespace eng
