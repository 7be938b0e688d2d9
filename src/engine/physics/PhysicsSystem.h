#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/VectorPool.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/SceneSystem.h"

namespace eng {

class Scene;
class Node;
class PhysicsWorld;
class Rigidbody2D;
class Collider2D;
class Joint2D;

// The scene's physics: the default world, the worlds of PhysicsWorld2D components, and the 32x32 layer
// collision matrix (all pairs collide by default) that every world's contact filter consults.
//
// Contacts: Box2D's callbacks only record. After a step, its begin and end events are delivered one
// after another, in the order Box2D began them, to side A's components and then side B's (the
// collider's node, and its body's node when that is another node), each given the other collider.
// A side whose collider was disabled, destroyed or had its body switched off by an earlier handler of
// the same batch is skipped. Begin and exit are per collider pair: a pair touching through several
// fixtures begins once. Triggers (either collider is a trigger) get OnTriggerEnter2D / OnTriggerExit2D.
// Disabling a body or collider ends its contacts silently (no exits); enabling it again begins afresh.
// Rebuilding a fixture (scale change, body type change) keeps a continuing contact: no new begin.
class PhysicsSystem final : public SceneSystem {
public:
    static constexpr int kOrder = 20;

    explicit PhysicsSystem(Scene& scene);
    ~PhysicsSystem() override;

    Scene& GetScene() const { return scene_; }
    PhysicsWorld& DefaultWorld() { return *default_; }
    // The default world first, then the PhysicsWorld2D worlds in the order they were enabled.
    const std::vector<PhysicsWorld*>& Worlds() const { return worlds_; }
    // The world that bodies on this node join.
    PhysicsWorld& ResolveWorld(const Node* node);

    bool GetLayerCollision(int layerA, int layerB) const;
    void SetLayerCollision(int layerA, int layerB, bool collide);
    LayerMask GetLayerCollisionMask(int layer) const;
    // Sets the row and the matching column, keeping the matrix symmetric.
    void SetLayerCollisionMask(int layer, LayerMask mask);
    std::uint32_t MatrixVersion() const { return matrixVersion_; }

    // Places bodies, colliders and joints that are waiting to be placed.
    void Flush();

    void OnFixedStep(float dt) override;
    void OnSceneTeardown() override;

    // For the physics components.
    void QueueBody(Rigidbody2D* body);
    void QueueCollider(Collider2D* collider);
    void QueueJoint(Joint2D* joint);
    void RegisterWorld(PhysicsWorld* world);
    void UnregisterWorld(PhysicsWorld* world);

private:
    Scene& scene_;
    std::unique_ptr<PhysicsWorld> default_;
    std::vector<PhysicsWorld*> worlds_;
    VectorPool<PhysicsWorld*> worldsPool_;  // the copy each step walks, kept between steps
    std::array<LayerMask, 32> matrix_{};
    std::uint32_t matrixVersion_ = 0;
    std::vector<Handle<Rigidbody2D>> pendingBodies_;
    std::vector<Handle<Collider2D>> pendingColliders_;
    std::vector<Handle<Joint2D>> pendingJoints_;
    // What Flush works through, kept for their storage.
    std::vector<Handle<Rigidbody2D>> flushBodies_;
    std::vector<Handle<Collider2D>> flushColliders_;
    std::vector<Handle<Joint2D>> flushJoints_, waitingJoints_;
    bool worldsChanged_ = false;
    bool flushing_ = false;
};

}  // namespace eng
