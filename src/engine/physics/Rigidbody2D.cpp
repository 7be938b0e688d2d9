/*
 * Keeps a body's settings in its own fields and mirrors them into a Box2D body for as long as
 * record_ is set. Most setters store the value first and then forward it, so a setting made before
 * the body exists is there when it is placed. Velocity, pose and awake state are read from the
 * live body when there is one, since the simulation changes them. OnEnable queues the body and its
 * colliders with PhysicsSystem, and force calls flush that queue through EnsureBody instead of
 * waiting. OnDisable and the destructor give the body back to its world.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {

using namespace physics_detail;

// Velocities go through the getters, so a copy of a moving body starts with its present motion and
// not with the last value set. The record, pending wake state and move targets keep their
// defaults, so the copy has no body until it is placed itself.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& o)
    : Component(o),
      type_(o.type_),
      simulated_(o.simulated_),
      velocity_(o.GetVelocity()),
      angularVelocity_(o.GetAngularVelocity()),
      gravityScale_(o.gravityScale_),
      mass_(o.mass_),
      drag_(o.drag_),
      angularDrag_(o.angularDrag_),
      bullet_(o.bullet_),
      constraints_(o.constraints_),
      sleepMode_(o.sleepMode_),
      material_(o.material_) {}

Rigidbody2D::~Rigidbody2D() {
    if (record_) record_->world->Impl().DestroyBody(record_, false);
}

// Callers must use the result: a body without a node, destroyed or inactive is turned away before
// the scene is touched, and record_ is read again after the flush because the flush may leave it
// null.
bool Rigidbody2D::EnsureBody() const {
    if (record_) return true;
    if (!GetNode() || IsDestroyed() || !IsActiveAndEnabled()) return false;
    if (auto* sys = GetNode()->GetScene()->FindSystem<PhysicsSystem>()) sys->Flush();
    return record_ != nullptr;
}

// Queues the body, then the colliders on its node and the active nodes below. The walk has no
// check for a nested Rigidbody2D, so colliders under one are queued as well.
void Rigidbody2D::OnEnable() {
    auto& sys = GetNode()->GetScene()->GetSystem<PhysicsSystem>();
    sys.QueueBody(this);
    // Colliders below may have belonged to another body (or to none) until now.
    // Queued as found, without a list: a piece enabled mid-game allocates nothing here.
    GetNode()->Visit([&sys](Node& n) {
        if (!n.ActiveInHierarchy()) return false;
        for (auto& c : n.Components())
            if (auto* collider = c->As<Collider2D>(); collider && !collider->IsDestroyed()) sys.QueueCollider(collider);
        return true;
    });
}

void Rigidbody2D::OnDisable() {
    if (record_) record_->world->Impl().DestroyBody(record_, true);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == type_) return;
    type_ = type;
    if (record_) record_->world->Impl().SetBodyType(*record_, type);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    if (simulated == simulated_) return;
    simulated_ = simulated;
    if (record_) record_->world->Impl().SetSimulated(*record_, simulated);
}

// While a body exists, velocity_ holds only the last value set, because steps change the body and
// not the field.
Vec2 Rigidbody2D::GetVelocity() const { return record_ ? FromB2(record_->body->GetLinearVelocity()) : velocity_; }

// A NaN or infinite component is dropped silently and the old velocity stays.
void Rigidbody2D::SetVelocity(Vec2 v) {
    if (!Finite(B2(v))) return;
    velocity_ = v;
    if (record_) record_->body->SetLinearVelocity(B2(v));
}

// Box2D works in radians, so a body turning at pi per second reads as 180.
float Rigidbody2D::GetAngularVelocity() const {
    return record_ ? record_->body->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

// With rotation frozen only the field changes; the getter goes on reporting the body's own rate.
void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!Finite(degreesPerSecond)) return;
    angularVelocity_ = degreesPerSecond;
    // Box2D would still integrate it on a body with fixed rotation.
    if (record_ && !IsFreezeRotation()) record_->body->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void Rigidbody2D::SetGravityScale(float scale) {
    if (!Finite(scale)) return;
    gravityScale_ = scale;
    if (record_) {
        record_->body->SetGravityScale(scale);
        // A sleeping body is not integrated, so without this it would hang where it is after its
        // gravity is switched on.
        if (scale != 0) record_->body->SetAwake(true);
    }
}

void Rigidbody2D::SetMass(float mass) {
    // Zero, negative and non-finite masses are refused, and the previous mass stays in force.
    if (!Finite(mass) || mass <= 0) {
        Log::Error(Format("Physics: mass {0} refused for \"{1}\"; it keeps {2}", mass, GetName(), mass_));
        return;
    }
    mass_ = mass;
    if (record_) record_->world->Impl().ApplyMass(*record_);
}

float Rigidbody2D::GetInertia() const {
    if (!record_) return 0;
    const b2Body* b = record_->body;
    // Box2D gives the inertia about the body's origin, so the parallel-axis term is taken off.
    // With mass 2 and a centre 3 units from the origin, 2 * 9 = 18 is subtracted.
    return b->GetInertia() - b->GetMass() * b2Dot(b->GetLocalCenter(), b->GetLocalCenter());
}

void Rigidbody2D::SetDrag(float d) {
    if (!Finite(d)) return;
    // Negative drag is stored as 0, so the getter returns 0 after SetDrag(-1).
    drag_ = std::max(0.0f, d);
    if (record_) record_->body->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float d) {
    if (!Finite(d)) return;
    angularDrag_ = std::max(0.0f, d);
    if (record_) record_->body->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetBullet(bool bullet) {
    bullet_ = bullet;
    if (record_) record_->body->SetBullet(bullet);
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D constraints) {
    // Read before constraints_ is overwritten. Only a change of the rotation flag touches the
    // body, because SetFixedRotation also zeroes its spin.
    bool rotationWas = IsFreezeRotation();
    constraints_ = constraints;
    if (record_ && rotationWas != IsFreezeRotation()) {
        // Box2D resets the mass data here; put the set mass back.
        record_->body->SetFixedRotation(IsFreezeRotation());
        record_->world->Impl().ApplyMass(*record_);
    }
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    auto bits = static_cast<std::uint8_t>(constraints_);
    auto flag = static_cast<std::uint8_t>(RigidbodyConstraints2D::FreezeRotation);
    // Sets or clears the one flag and leaves the other constraint bits as they were.
    SetConstraints(static_cast<RigidbodyConstraints2D>(freeze ? (bits | flag) : (bits & ~flag)));
}

void Rigidbody2D::SetSleepMode(RigidbodySleepMode2D mode) {
    sleepMode_ = mode;
    // Switching to StartAsleep does not put an existing body to sleep; it only allows it to.
    if (record_) record_->body->SetSleepingAllowed(mode != RigidbodySleepMode2D::NeverSleep);
}

bool Rigidbody2D::IsAwake() const {
    if (record_) return record_->body->IsAwake();
    // Before the body exists, the latest Sleep or WakeUp call outranks the sleep mode.
    return pendingAwake_.value_or(sleepMode_ != RigidbodySleepMode2D::StartAsleep);
}

// On a live body Box2D also clears its velocities and accumulated forces.
void Rigidbody2D::Sleep() {
    if (record_)
        record_->body->SetAwake(false);
    else
        pendingAwake_ = false;
}

void Rigidbody2D::WakeUp() {
    if (record_)
        record_->body->SetAwake(true);
    else
        pendingAwake_ = true;
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    // The value is checked first, so bad input never causes a flush.
    if (!Finite(B2(force)) || !EnsureBody()) return;
    b2Body* b = record_->body;
    // An impulse changes the velocity at once (6 on a mass of 2 adds 3), while a force acts over
    // the next step. The true argument wakes a sleeping body, which would otherwise ignore both.
    if (mode == ForceMode2D::Impulse)
        b->ApplyLinearImpulseToCenter(B2(force), true);
    else
        b->ApplyForceToCenter(B2(force), true);
}

// Only the point is converted from canvas units. A point off the centre of mass turns the body as
// well as pushing it.
void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 canvasPoint, ForceMode2D mode) {
    if (!Finite(B2(force)) || !Finite(B2(canvasPoint)) || !EnsureBody()) return;
    b2Body* b = record_->body;
    if (mode == ForceMode2D::Impulse)
        b->ApplyLinearImpulse(B2(force), ToWorld(canvasPoint), true);
    else
        b->ApplyForce(B2(force), ToWorld(canvasPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!Finite(torque) || !EnsureBody()) return;
    if (mode == ForceMode2D::Impulse)
        record_->body->ApplyAngularImpulse(torque, true);
    else
        record_->body->ApplyTorque(torque, true);
}

// This is the body's origin, not its centre of mass. Without a body or a node the result is (0,
// 0).
Vec2 Rigidbody2D::GetPosition() const {
    if (record_) return ToCanvas(record_->body->GetPosition());
    return GetNode() ? GetNode()->GetPosition().xy() : Vec2{};
}

float Rigidbody2D::GetRotation() const {
    // The angle is not wrapped: two full turns read as 720.
    if (record_) return record_->body->GetAngle() * kRad2Deg;
    return GetNode() ? GetNode()->GetRotationZ() : 0.0f;
}

// Only records the target, so a later call before the step replaces it and the body does not move
// yet.
void Rigidbody2D::MovePosition(Vec2 canvasPosition) {
    if (Finite(B2(canvasPosition))) moveTarget_ = canvasPosition;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (Finite(degrees)) moveRotationTarget_ = degrees;
}

int Rigidbody2D::GetContacts(ContactPoint2D* out, int capacity) const {
    if (!record_ || !out || capacity <= 0) return 0;
    int n = 0;
    b2Body* self = record_->body;
    for (b2ContactEdge* ce = self->GetContactList(); ce && n < capacity; ce = ce->next) {
        b2Contact* k = ce->contact;
        // Box2D lists a contact as soon as the bounding boxes overlap, so pairs that do not touch
        // must be skipped here.
        if (!k->IsTouching() || !k->IsEnabled() || k->GetFixtureA()->IsSensor() || k->GetFixtureB()->IsSensor())
            continue;
        bool selfIsA = k->GetFixtureA()->GetBody() == self;
        FixtureLink* own = LinkOf(selfIsA ? k->GetFixtureA() : k->GetFixtureB());
        FixtureLink* other = LinkOf(selfIsA ? k->GetFixtureB() : k->GetFixtureA());
        if (!own || !other) continue;
        b2WorldManifold wm;
        k->GetWorldManifold(&wm);
        const b2Manifold* m = k->GetManifold();
        // Box2D's normal points from A to B; it is turned to point from the other collider towards
        // this body. If this body is A and the other lies to its right, (1, 0) becomes (-1, 0).
        b2Vec2 normal = selfIsA ? -wm.normal : wm.normal;
        // A manifold can hold two points, so capacity is tested here too and may cut between them.
        for (int i = 0; i < m->pointCount && n < capacity; ++i) {
            ContactPoint2D& cp = out[n++];
            cp.point = ToCanvas(wm.points[i]);
            cp.normal = FromB2(normal);
            cp.separation = wm.separations[i] * kCanvasUnitsPerWorldUnit;
            cp.normalImpulse = m->points[i].normalImpulse;
            cp.tangentImpulse = m->points[i].tangentImpulse;
            // The plain fields name the other side and the "other" fields name this body.
            cp.collider = other->collider;
            cp.otherCollider = own->collider;
            cp.rigidbody = other->collider->GetAttachedRigidbody();
            cp.otherRigidbody = const_cast<Rigidbody2D*>(this);
        }
    }
    return n;
}

std::vector<ContactPoint2D> Rigidbody2D::GetContacts(int maxPoints) const {
    std::vector<ContactPoint2D> v(static_cast<std::size_t>(std::max(0, maxPoints)));
    // Filled at full size, then cut to the count: 10 asked for and 3 found leaves 3. A negative
    // maxPoints gives an empty vector.
    v.resize(static_cast<std::size_t>(GetContacts(v.data(), maxPoints)));
    return v;
}

PhysicsWorld* Rigidbody2D::GetWorld() const { return record_ ? record_->world : nullptr; }

}  // namespace eng
