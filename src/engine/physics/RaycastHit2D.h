#pragma once
#include "engine/core/Math.h"

namespace eng {

class Collider2D;
class Rigidbody2D;
class Node;

// The closest hit of a ray cast. Positions and distance in canvas units.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Node* node = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    float fraction = 0;  // of the ray's length
};

}  // namespace eng
