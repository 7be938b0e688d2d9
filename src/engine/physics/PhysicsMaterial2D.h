#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace eng {

// Friction and bounciness shared by the colliders that use it; a change reaches all of them at their
// next step. Per contact, Box2D mixes two colliders' values: friction sqrt(f1 * f2), bounciness max.
class PhysicsMaterial2D {
public:
    static constexpr float kDefaultFriction = 0.4f;
    static constexpr float kDefaultBounciness = 0.0f;

    PhysicsMaterial2D() = default;
    PhysicsMaterial2D(std::string name, float friction, float bounciness)
        : name_(std::move(name)),
          friction_(friction < 0 ? 0 : friction),
          bounciness_(bounciness < 0 ? 0 : bounciness) {}

    static std::shared_ptr<PhysicsMaterial2D> Create(std::string name, float friction, float bounciness) {
        return std::make_shared<PhysicsMaterial2D>(std::move(name), friction, bounciness);
    }

    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    float GetFriction() const { return friction_; }
    void SetFriction(float f) {
        friction_ = f < 0 ? 0 : f;
        ++version_;
        ++changes_;
    }
    float GetBounciness() const { return bounciness_; }
    void SetBounciness(float b) {
        bounciness_ = b < 0 ? 0 : b;
        ++version_;
        ++changes_;
    }
    // Bumped by every change, so colliders know to refresh their fixtures.
    std::uint32_t Version() const { return version_; }
    // Rises with every change of any material and with everything that changes which material a collider
    // takes its values from (a material set on a collider or body, a collider joining or leaving a body):
    // where it has not moved, every collider still has the values it was last given.
    static std::uint64_t Changes() { return changes_; }
    static void NoteChange() { ++changes_; }

private:
    std::string name_;
    float friction_ = kDefaultFriction;
    float bounciness_ = kDefaultBounciness;
    std::uint32_t version_ = 0;
    static inline std::uint64_t changes_ = 0;
};

}  // namespace eng
