/*
 * Each component owns one PhysicsWorld and registers it with the scene's PhysicsSystem while
 * enabled.
 */
#include "engine/physics/PhysicsWorld2D.h"

#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {

PhysicsWorld2D::PhysicsWorld2D() : world_(std::make_unique<PhysicsWorld>("World")) {}

// The copy builds a separate world and takes over name, gravity, mode and trigger setting; bodies
// stay with the source's world.
PhysicsWorld2D::PhysicsWorld2D(const PhysicsWorld2D& o)
    : Component(o), world_(std::make_unique<PhysicsWorld>(o.world_->GetName())) {
    world_->SetGravity(o.world_->GetGravity());
    world_->SetSimulationMode(o.world_->GetSimulationMode());
    world_->SetQueriesHitTriggers(o.world_->GetQueriesHitTriggers());
}

PhysicsWorld2D::~PhysicsWorld2D() {
    // The system was handed a raw pointer, so this must run before world_ is freed, right after
    // this body; node, scene or system may be absent.
    if (auto* scene = GetNode() ? GetNode()->GetScene() : nullptr)
        if (auto* sys = scene->FindSystem<PhysicsSystem>()) sys->UnregisterWorld(world_.get());
}

void PhysicsWorld2D::OnEnable() { GetNode()->GetScene()->GetSystem<PhysicsSystem>().RegisterWorld(world_.get()); }

void PhysicsWorld2D::OnDisable() {
    if (auto* sys = GetNode()->GetScene()->FindSystem<PhysicsSystem>()) sys->UnregisterWorld(world_.get());
}

}  // namespace eng
