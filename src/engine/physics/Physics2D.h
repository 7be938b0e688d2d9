/*
 * Forwards static calls to the physics of whichever scene is current at the time of the call, and
 * keeps no state itself. Layer calls go to the PhysicsSystem, queries to its default world, so
 * colliders placed in another PhysicsWorld are not found here.
 */
#pragma once
#include <optional>
#include <vector>

#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

// Shortcuts on the current scene's physics: the layer matrix and the default world's queries.
class Physics2D {
public:
    static PhysicsSystem& System();
    static PhysicsWorld& DefaultWorld() { return System().DefaultWorld(); }

    // The system is told whether layers collide, the reverse of `ignore`: IgnoreLayerCollision(3,
    // 5) passes false for that pair, and GetIgnoreLayerCollision negates the answer back.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true) {
        System().SetLayerCollision(layerA, layerB, !ignore);
    }
    static bool GetIgnoreLayerCollision(int layerA, int layerB) { return !System().GetLayerCollision(layerA, layerB); }
    static LayerMask GetLayerCollisionMask(int layer) { return System().GetLayerCollisionMask(layer); }
    static void SetLayerCollisionMask(int layer, LayerMask mask) { System().SetLayerCollisionMask(layer, mask); }

    static std::optional<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction, float distance = kInfiniteDistance,
                                               LayerMask mask = kAllLayers) {
        return DefaultWorld().Raycast(origin, direction, distance, mask);
    }
    static Collider2D* OverlapPoint(Vec2 point, LayerMask mask = kAllLayers) {
        return DefaultWorld().OverlapPoint(point, mask);
    }
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, LayerMask mask = kAllLayers) {
        return DefaultWorld().OverlapCircleAll(center, radius, mask);
    }
};

}  // namespace eng
