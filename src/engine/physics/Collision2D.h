#pragma once
#include <array>
#include <string>

#include "engine/physics/ContactPoint2D.h"
#include "engine/scene/Node.h"

namespace eng {

// What a contact hook (Component::OnCollisionEnter2D / OnCollisionExit2D) is told about a contact.
// As in ContactPoint2D, `collider` is the other side and `otherCollider` the receiver's own collider.
// Valid during the call only.
struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
    Node* node = nullptr;   // the other collider's node
    Vec2 relativeVelocity;  // other minus own, world units per second, when the contact began
    int contactCount = 0;   // 0 for exits
    std::array<ContactPoint2D, 2> contacts{};

    const std::string& GetName() const { return node->GetName(); }
    const std::string& GetTag() const { return node->GetTag(); }
    bool CompareTag(std::string_view tag) const { return node->CompareTag(tag); }
    int GetLayer() const { return node->GetLayer(); }
    template <class T>
    T* GetComponent() const {
        return node ? node->GetComponent<T>() : nullptr;
    }
};

}  // namespace eng
