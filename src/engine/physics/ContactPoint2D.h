#pragma once
#include "engine/core/Math.h"

namespace eng {

class Collider2D;
class Rigidbody2D;

// One point of a touching contact, seen from one side. `otherCollider` is this side's collider and
// `collider` the one it touches (the naming game code expects). The pointers are valid during the call
// that hands the point out.
struct ContactPoint2D {
    Vec2 point;               // canvas units
    Vec2 normal;              // unit, pointing from `collider` toward this side (the direction this side is pushed)
    float separation = 0;     // canvas units, negative when overlapping
    float normalImpulse = 0;  // world units (N*s) of the last step
    float tangentImpulse = 0;
    Collider2D* collider = nullptr;         // the other side
    Collider2D* otherCollider = nullptr;    // this side
    Rigidbody2D* rigidbody = nullptr;       // the other side's body (null for a body-less static collider)
    Rigidbody2D* otherRigidbody = nullptr;  // this side's body
};

}  // namespace eng
