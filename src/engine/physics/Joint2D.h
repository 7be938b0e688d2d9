#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class b2Joint;

namespace eng {

class Rigidbody2D;
namespace physics_detail {
struct WorldImpl;
struct JointBuild;
}  // namespace physics_detail

// Base of the joints. A joint sits on a node with a Rigidbody2D and connects it to `connectedBody`, or
// to a fixed point of the world when there is none. It exists in Box2D while both bodies exist in the
// same world; it is rebuilt when a body is rebuilt (re-enabled, moved to another world).
// Anchors: `anchor` in the own node's local units; `connectedAnchor` in the connected node's local units,
// or a canvas point when there is no connected body. With autoConfigureConnectedAnchor (the default for
// hinges) the connected anchor is taken where the anchor is when the joint is built.
class Joint2D : public Component {
public:
    static constexpr const char* kName = "Joint2D";

    Joint2D() = default;
    Joint2D(const Joint2D& other);
    ~Joint2D() override;

    Rigidbody2D* GetConnectedBody() const { return connectedBody_.Get(); }
    void SetConnectedBody(Rigidbody2D* body);
    bool GetEnableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool enable);
    Vec2 GetAnchor() const { return anchor_; }
    void SetAnchor(Vec2 localAnchor);
    Vec2 GetConnectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(Vec2 anchor);
    bool GetAutoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
    void SetAutoConfigureConnectedAnchor(bool on);

    Rigidbody2D* GetAttachedRigidbody() const;
    // True while the Box2D joint exists.
    bool IsConnected() const { return joint_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;
    friend struct CloneFields;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.connectedBody_, s.enableCollision_, s.anchor_, s.connectedAnchor_, s.autoConfigureConnectedAnchor_);
    }

protected:
    // Builds the Box2D joint (anchors already converted); see JointBuild in the physics sources.
    virtual b2Joint* CreateJoint(const physics_detail::JointBuild& build) = 0;
    // Settings changed: rebuild at the next step.
    void Rebuild();
    void SetAutoConfigureConnectedAnchorDefault(bool on) { autoConfigureConnectedAnchor_ = on; }
    b2Joint* joint_ = nullptr;

private:
    friend struct physics_detail::WorldImpl;
    friend class PhysicsSystem;

    Handle<Rigidbody2D> connectedBody_;
    bool enableCollision_ = false;
    Vec2 anchor_{};
    Vec2 connectedAnchor_{};
    bool autoConfigureConnectedAnchor_ = true;
    bool configured_ = false;  // auto-configured values taken since the last enable
    bool warnedWorlds_ = false;
};

}  // namespace eng
