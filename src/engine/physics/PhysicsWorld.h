#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RaycastHit2D.h"

namespace eng {

class Collider2D;
class Node;
namespace physics_detail {
struct WorldImpl;
}

// One Box2D world. Bodies join the world of the nearest PhysicsWorld2D component on their node or an
// ancestor, else the scene's default world (PhysicsSystem::DefaultWorld); worlds never interact.
// In FixedUpdate mode the frame's fixed steps advance it (0.02 s each, 8 velocity and 3 position
// iterations); in Script mode only Simulate does. Each step, in order: node moves are pushed into the
// bodies, Box2D steps, nodes take their bodies' poses, and the contacts recorded during the step are
// delivered to the components' contact hooks (see PhysicsSystem.h).
// Queries take and return canvas units; each first brings the world up to date with the nodes.
class PhysicsWorld {
public:
    explicit PhysicsWorld(std::string name = "Default");
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    const std::string& GetName() const { return name_; }

    // World units per second squared (default (0, -9.81)).
    Vec2 GetGravity() const;
    void SetGravity(Vec2 gravity);
    SimulationMode2D GetSimulationMode() const { return mode_; }
    void SetSimulationMode(SimulationMode2D mode) { mode_ = mode; }
    void SetIterations(int velocityIterations, int positionIterations);
    bool GetQueriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool on) { queriesHitTriggers_ = on; }

    // Script mode only: one step of dt seconds with its own contact batch. False (and no step) in
    // FixedUpdate mode, for dt <= 0, or when called from inside a step.
    bool Simulate(float dt);
    std::uint64_t StepCount() const;
    // Bodies in the world (rigidbodies and body-less colliders).
    int BodyCount() const;

    // Closest hit along the ray; distance in canvas units, unlimited meaning kLongRayWorldUnits.
    // Box2D ignores a shape that contains the origin.
    std::optional<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction, float distance = kInfiniteDistance,
                                        LayerMask mask = kAllLayers);
    // Overlaps: colliders whose shapes contain the point or overlap the area, in creation order.
    Collider2D* OverlapPoint(Vec2 point, LayerMask mask = kAllLayers);
    std::vector<Collider2D*> OverlapPointAll(Vec2 point, LayerMask mask = kAllLayers);
    Collider2D* OverlapCircle(Vec2 center, float radius, LayerMask mask = kAllLayers);
    std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, LayerMask mask = kAllLayers);
    Collider2D* OverlapBox(Vec2 center, Vec2 size, float angleDegrees, LayerMask mask = kAllLayers);
    std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, LayerMask mask = kAllLayers);

    // The world that bodies on this node join.
    static PhysicsWorld& Of(const Node& node);

    physics_detail::WorldImpl& Impl() { return *impl_; }
    const physics_detail::WorldImpl& Impl() const { return *impl_; }

private:
    std::string name_;
    SimulationMode2D mode_ = SimulationMode2D::FixedUpdate;
    bool queriesHitTriggers_ = true;
    std::unique_ptr<physics_detail::WorldImpl> impl_;
};

}  // namespace eng
