#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/ContactPoint2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

namespace eng {

class PhysicsWorld;
namespace physics_detail {
struct BodyRecord;
struct WorldImpl;
}  // namespace physics_detail

// A Box2D body that follows its node both ways: moving the node (SetPosition, a tween, a reparent)
// teleports the body before the next step, and after each step the node takes the body's pose.
// The body joins the world of the nearest PhysicsWorld2D on its node or an ancestor, else the scene's
// default world. Settings may be changed at any time, also before the body exists.
// Mass is set directly (default 1); the rotational inertia follows the shapes scaled to that mass,
// which is I = 1/2 m r^2 for a circle about its centre.
class Rigidbody2D final : public Component {
    ENG_COMPONENT(Rigidbody2D)
public:
    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& other);
    ~Rigidbody2D() override;

    RigidbodyType2D GetBodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);
    bool IsKinematic() const { return type_ == RigidbodyType2D::Kinematic; }

    // Off: the body leaves the simulation (Box2D's enabled flag); its contacts end silently.
    bool IsSimulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    // World units per second.
    Vec2 GetVelocity() const;
    void SetVelocity(Vec2 velocity);
    // Degrees per second, counter-clockwise.
    float GetAngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    float GetGravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float GetMass() const { return mass_; }
    void SetMass(float mass);
    // About the centre of mass, world units (kg m^2); 0 before the body exists or without area.
    float GetInertia() const;
    float GetDrag() const { return drag_; }
    void SetDrag(float linearDamping);
    float GetAngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float angularDamping);

    bool IsBullet() const { return bullet_; }
    void SetBullet(bool bullet);
    CollisionDetectionMode2D GetCollisionDetectionMode() const {
        return bullet_ ? CollisionDetectionMode2D::Continuous : CollisionDetectionMode2D::Discrete;
    }
    void SetCollisionDetectionMode(CollisionDetectionMode2D mode) {
        SetBullet(mode == CollisionDetectionMode2D::Continuous);
    }

    RigidbodyConstraints2D GetConstraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints2D constraints);
    bool IsFreezeRotation() const { return HasConstraint(constraints_, RigidbodyConstraints2D::FreezeRotation); }
    void SetFreezeRotation(bool freeze);

    RigidbodySleepMode2D GetSleepMode() const { return sleepMode_; }
    void SetSleepMode(RigidbodySleepMode2D mode);
    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }
    void Sleep();
    void WakeUp();

    // Forces and impulses in world units; a point in canvas units.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 force, Vec2 canvasPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    // The body's pose (canvas units, degrees); the node's while there is no body.
    Vec2 GetPosition() const;
    float GetRotation() const;
    // Moves the body there during the next step, with the velocity that takes it there (so it pushes
    // what is in the way, unlike a teleport). The velocity returns to its former value after that step.
    void MovePosition(Vec2 canvasPosition);
    void MoveRotation(float degrees);

    // Current touching contact points (triggers excluded), at most `capacity`; returns how many.
    int GetContacts(ContactPoint2D* out, int capacity) const;
    std::vector<ContactPoint2D> GetContacts(int maxPoints = 10) const;

    // Used by colliders of this body that have no material of their own.
    const std::shared_ptr<PhysicsMaterial2D>& GetSharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
        material_ = std::move(material);
        PhysicsMaterial2D::NoteChange();
    }

    // The world the body is in (null while it has no body: disabled, or not placed yet).
    PhysicsWorld* GetWorld() const;
    bool HasBody() const { return record_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct physics_detail::WorldImpl;
    friend class PhysicsSystem;

    // Places the body now if it is waiting to be placed; true when it has a body afterwards.
    bool EnsureBody() const;

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    Vec2 velocity_{};
    float angularVelocity_ = 0;  // degrees per second
    float gravityScale_ = 1;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool bullet_ = false;
    RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
    RigidbodySleepMode2D sleepMode_ = RigidbodySleepMode2D::StartAwake;
    std::shared_ptr<PhysicsMaterial2D> material_;

    // Run-time state, never copied.
    physics_detail::BodyRecord* record_ = nullptr;
    std::optional<bool> pendingAwake_;
    std::optional<Vec2> moveTarget_;
    std::optional<float> moveRotationTarget_;
};

}  // namespace eng
