#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

class b2Fixture;

namespace eng {

class PhysicsWorld;
class Rigidbody2D;
namespace physics_detail {
struct BodyRecord;
struct WorldImpl;
// Fixture user data: which collider, and its layer as of the last sync (the contact filter reads it).
struct FixtureLink {
    Collider2D* collider = nullptr;
    int layer = 0;
};
}  // namespace physics_detail

// Base of the 2D colliders. Shapes are given in the node's local units and follow the node's world
// scale at run time (the fixtures are rebuilt when the scale or shape changed; a node scaled to about 0
// has no fixtures and no contacts). A collider belongs to the nearest enabled Rigidbody2D on its node or
// an ancestor; without one it is a static body of its own that follows its node.
// Disabling the collider (component or node) removes it from the world and ends its contacts silently.
class Collider2D : public Component {
public:
    static constexpr const char* kName = "Collider2D";

    Collider2D() = default;
    Collider2D(const Collider2D& other);
    ~Collider2D() override;

    Vec2 GetOffset() const { return offset_; }
    void SetOffset(Vec2 offset);
    bool IsTrigger() const { return trigger_; }
    // Changing it ends the current contacts silently; the next step begins them afresh.
    void SetTrigger(bool trigger);
    const std::shared_ptr<PhysicsMaterial2D>& GetSharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
        material_ = std::move(material);
        PhysicsMaterial2D::NoteChange();
    }
    // The collider's material, else its body's, else the defaults.
    float GetFriction() const;
    float GetBounciness() const;

    Rigidbody2D* GetAttachedRigidbody() const;
    PhysicsWorld* GetWorld() const;
    // Box2D fixtures in the world now (0 while off, not yet placed, or scaled to about 0).
    int ShapeCount() const { return static_cast<int>(fixtures_.size()); }
    bool OverlapPoint(Vec2 canvasPoint) const;
    bool IsTouching(const Collider2D* other) const;
    bool IsTouchingLayers(LayerMask mask = kAllLayers) const;
    // World bounding box in canvas units (empty when there are no fixtures).
    Rect GetBounds() const;

    void OnEnable() override;
    void OnDisable() override;

    // A shape in the body's frame, canvas units.
    struct Shape {
        enum class Kind { Circle, Polygon, Edge };
        Kind kind = Kind::Circle;
        Vec2 center;
        float radius = 0;
        std::vector<Vec2> points;  // polygon: convex, counter-clockwise or not; edge: the two ends
    };

protected:
    // Appends this collider's shapes. `toBody` maps the node's local units into the body's frame.
    virtual void BuildShapes(const Affine2& toBody, std::vector<Shape>& out) const = 0;
    // Call after changing a shape parameter.
    void MarkShapeDirty() {
        shapeDirty_ = true;
        ++shapeChanges_;
    }
    // Rises with every MarkShapeDirty of any collider.
    static std::uint64_t ShapeChanges() { return shapeChanges_; }

private:
    friend struct physics_detail::WorldImpl;
    friend class PhysicsSystem;

    Vec2 offset_{};
    bool trigger_ = false;
    std::shared_ptr<PhysicsMaterial2D> material_;

    // Run-time state, never copied.
    physics_detail::BodyRecord* attached_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    physics_detail::FixtureLink link_;
    std::uint32_t generation_ = 0;  // bumped whenever its contacts end silently
    std::uint64_t nodeVersion_ = ~0ull;
    Affine2 toBody_{};
    bool shapeDirty_ = true;
    static inline std::uint64_t shapeChanges_ = 0;
    float appliedFriction_ = -1, appliedBounciness_ = -1;
    // The material the applied values came from and its version then (held, so its address is not reused).
    std::shared_ptr<PhysicsMaterial2D> appliedSource_;
    std::uint32_t appliedVersion_ = ~0u;
};

}  // namespace eng
