/*
 * Turns the joint components' settings into Box2D joints and keeps both in step. Enabling or
 * rebuilding only queues the joint with PhysicsSystem; the Box2D object appears when CreateJoint
 * runs later with a JointBuild holding the converted bodies and anchors. Setters either drop and
 * requeue the joint through Rebuild or, for hinge limits, the motor and the rod length, also
 * change the live one in place. A null joint_ means not built, so settings are then just stored
 * for CreateJoint to read.
 */
#include <algorithm>

#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {

using namespace physics_detail;

// joint_ is not among the copied Fields and starts null, so the copy never destroys the source's
// Box2D joint.
Joint2D::Joint2D(const Joint2D& o) : Component(o) { CopyFields(*this, o); }

Joint2D::~Joint2D() {
    if (joint_) {
        // The world is reached through body A, since the component keeps no pointer to it; this
        // needs both bodies to be still alive.
        joint_->GetBodyA()->GetWorld()->DestroyJoint(joint_);
        joint_ = nullptr;
    }
}

Rigidbody2D* Joint2D::GetAttachedRigidbody() const { return GetComponent<Rigidbody2D>(); }

void Joint2D::OnEnable() {
    // Auto-configured values are taken afresh after each enable.
    configured_ = false;
    GetNode()->GetScene()->GetSystem<PhysicsSystem>().QueueJoint(this);
}

void Joint2D::OnDisable() {
    if (joint_) {
        joint_->GetBodyA()->GetWorld()->DestroyJoint(joint_);
        joint_ = nullptr;
    }
}

void Joint2D::Rebuild() {
    if (joint_) {
        joint_->GetBodyA()->GetWorld()->DestroyJoint(joint_);
        joint_ = nullptr;
    }
    // A joint that is off or has no node is not queued here; OnEnable does that later. Until the
    // new joint is built, IsConnected is false and a hinge reads angle and speed 0.
    if (GetNode() && !IsDestroyed() && IsActiveAndEnabled())
        GetNode()->GetScene()->GetSystem<PhysicsSystem>().QueueJoint(this);
}

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    if (connectedBody_.Get() == body) return;
    connectedBody_ = body;
    configured_ = false;
    Rebuild();
}

void Joint2D::SetEnableCollision(bool enable) {
    if (enable == enableCollision_) return;
    enableCollision_ = enable;
    Rebuild();
}

void Joint2D::SetAnchor(Vec2 anchor) {
    anchor_ = anchor;
    Rebuild();
}

void Joint2D::SetConnectedAnchor(Vec2 anchor) {
    connectedAnchor_ = anchor;
    // An explicit anchor turns auto-configuration off, or the next build could replace it.
    autoConfigureConnectedAnchor_ = false;
    Rebuild();
}

void Joint2D::SetAutoConfigureConnectedAnchor(bool on) {
    autoConfigureConnectedAnchor_ = on;
    if (on) configured_ = false;
    Rebuild();
}

void Joint2D::RemapReferences(const CloneMap& map) { RemapFields(*this, map); }

void HingeJoint2D::SetLimits(bool use, float lowerDegrees, float upperDegrees) {
    useLimits_ = use;
    // Swapped limits are put in order, as Box2D requires lower <= upper: SetLimits(true, 30, -10)
    // stores -10 and 30.
    lower_ = std::min(lowerDegrees, upperDegrees);
    upper_ = std::max(lowerDegrees, upperDegrees);
    if (auto* j = static_cast<b2RevoluteJoint*>(joint_)) {
        j->EnableLimit(use);
        j->SetLimits(lower_ * kDeg2Rad, upper_ * kDeg2Rad);
    }
}

void HingeJoint2D::SetMotor(bool use, float speed, float maxTorque) {
    useMotor_ = use;
    motorSpeed_ = speed;
    maxMotorTorque_ = std::max(0.0f, maxTorque);
    // Changed in place because a rebuild would take a new reference angle and so move the hinge's
    // zero.
    if (auto* j = static_cast<b2RevoluteJoint*>(joint_)) {
        j->EnableMotor(use);
        j->SetMotorSpeed(motorSpeed_ * kDeg2Rad);
        j->SetMaxMotorTorque(maxMotorTorque_);
    }
}

float HingeJoint2D::GetJointAngle() const {
    return joint_ ? static_cast<b2RevoluteJoint*>(joint_)->GetJointAngle() * kRad2Deg : 0.0f;
}

float HingeJoint2D::GetJointSpeed() const {
    return joint_ ? static_cast<b2RevoluteJoint*>(joint_)->GetJointSpeed() * kRad2Deg : 0.0f;
}

b2Joint* HingeJoint2D::CreateJoint(const JointBuild& b) {
    b2RevoluteJointDef def;
    def.bodyA = b.bodyA;
    def.bodyB = b.bodyB;
    def.localAnchorA = b.localAnchorA;
    def.localAnchorB = b.localAnchorB;
    // The pose at build time becomes angle 0: with A at 30 degrees and B at 50 the reference is
    // 20, and limits of -10 to 10 let B turn between 40 and 60 while A stays still.
    def.referenceAngle = b.bodyB->GetAngle() - b.bodyA->GetAngle();
    def.enableLimit = useLimits_;
    def.lowerAngle = lower_ * kDeg2Rad;
    def.upperAngle = upper_ * kDeg2Rad;
    def.enableMotor = useMotor_;
    def.motorSpeed = motorSpeed_ * kDeg2Rad;
    def.maxMotorTorque = maxMotorTorque_;
    def.collideConnected = b.collideConnected;
    return b.world->CreateJoint(&def);
}

void DistanceJoint2D::SetDistance(float canvasUnits) {
    if (!Finite(canvasUnits)) return;
    distance_ = std::max(0.0f, canvasUnits);
    // Keeps a later build from measuring over the value just set.
    autoConfigureDistance_ = false;
    if (auto* j = static_cast<b2DistanceJoint*>(joint_)) {
        float len = std::max(distance_ * kWorldUnitsPerCanvasUnit, b2_linearSlop);
        j->SetLength(len);
        j->SetMaxLength(len);
        j->SetMinLength(maxDistanceOnly_ ? b2_linearSlop : len);
    }
}

void DistanceJoint2D::SetAutoConfigureDistance(bool on) {
    autoConfigureDistance_ = on;
    Rebuild();
}

void DistanceJoint2D::SetMaxDistanceOnly(bool rope) {
    if (rope == maxDistanceOnly_) return;
    maxDistanceOnly_ = rope;
    Rebuild();
}

b2Joint* DistanceJoint2D::CreateJoint(const JointBuild& b) {
    // Measured on the first build only, so a later rebuild keeps the length instead of adopting
    // the anchors' current gap.
    if (autoConfigureDistance_ && b.firstBuild)
        distance_ = b2Distance(b.worldAnchorA, b.worldAnchorB) * kCanvasUnitsPerWorldUnit;
    // A distance of 0 still gives Box2D a length of b2_linearSlop.
    float len = std::max(distance_ * kWorldUnitsPerCanvasUnit, b2_linearSlop);
    b2DistanceJointDef def;
    def.bodyA = b.bodyA;
    def.bodyB = b.bodyB;
    def.localAnchorA = b.localAnchorA;
    def.localAnchorB = b.localAnchorB;
    def.length = len;
    def.maxLength = len;
    // Equal minimum and maximum make a rigid rod; the tiny minimum lets a rope go slack.
    def.minLength = maxDistanceOnly_ ? b2_linearSlop : len;
    def.collideConnected = b.collideConnected;
    return b.world->CreateJoint(&def);
}

}  // namespace eng
