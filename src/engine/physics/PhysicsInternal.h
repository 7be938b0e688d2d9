#pragma once
// Shared by the physics sources only: the one place that includes Box2D.
#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/VectorPool.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsTypes.h"

namespace eng {
class Node;
class PhysicsSystem;
class PhysicsWorld;
class Rigidbody2D;
class Joint2D;
}  // namespace eng

namespace eng::physics_detail {

inline b2Vec2 ToWorld(Vec2 canvas) {
    return {canvas.x * kWorldUnitsPerCanvasUnit, canvas.y * kWorldUnitsPerCanvasUnit};
}
inline Vec2 ToCanvas(const b2Vec2& w) { return {w.x * kCanvasUnitsPerWorldUnit, w.y * kCanvasUnitsPerWorldUnit}; }
inline b2Vec2 B2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }
inline bool Finite(float f) { return std::isfinite(f); }
inline bool Finite(const b2Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }
inline b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

inline FixtureLink* LinkOf(const b2Fixture* f) {
    return reinterpret_cast<FixtureLink*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// One Box2D body and the components it serves: a Rigidbody2D, or the static body of a collider without one.
struct BodyRecord {
    PhysicsWorld* world = nullptr;
    b2Body* body = nullptr;
    Rigidbody2D* rb = nullptr;
    Collider2D* owner = nullptr;  // set for the static body of a body-less collider
    Node* node = nullptr;
    std::vector<Collider2D*> colliders;
    std::uint64_t nodeVersion = ~0ull;  // node transform version the body last agreed with
    std::uint64_t worldChain = ~0ull;   // node chain stamp its world was last resolved at
    // The node transform version at which every collider sat on the body's own node, agreed with it and had
    // its layer (settledLayer) and material: with no shape or material change anywhere since, nothing to check.
    std::uint64_t settled = ~0ull;
    int settledLayer = -1;
    b2Vec2 pos{0, 0};  // pose last pushed into or taken from the body
    float angle = 0;
};

// What Joint2D::CreateJoint gets: bodies and anchors in Box2D terms.
struct JointBuild {
    b2World* world = nullptr;
    b2Body* bodyA = nullptr;
    b2Body* bodyB = nullptr;  // the world's ground body when there is no connected body
    b2Vec2 localAnchorA, localAnchorB;
    b2Vec2 worldAnchorA, worldAnchorB;
    bool collideConnected = false;
    bool firstBuild = true;  // auto-configured values are taken now
};

enum class EventKind { CollisionEnter, CollisionExit, TriggerEnter, TriggerExit };

struct ContactSnapshot {
    int pointCount = 0;
    b2Vec2 points[2];
    float separations[2] = {0, 0};
    float normalImpulses[2] = {0, 0};
    b2Vec2 normal{0, 0};  // from A to B
    b2Vec2 velA{0, 0}, velB{0, 0};
};

// Recorded by the Box2D callbacks during a step.
struct RawContact {
    bool begin = true;
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    bool trigger = false;
    ContactSnapshot snap;
};

// Touching state of one collider pair.
struct PairState {
    int count = 0;  // touching Box2D contacts between their fixtures
    bool trigger = false;
    bool suspended = false;   // its fixtures were rebuilt: a begin in the next step continues it
    Handle<Collider2D> a, b;  // in begin order
    std::uint32_t genA = 0, genB = 0;
};

struct PendingEvent {
    EventKind kind;
    Handle<Collider2D> a, b;
    std::uint32_t genA = 0, genB = 0;
    ContactSnapshot snap;
};

enum class EndMode {
    Silent,   // the collider leaves: no exit, pending deliveries to it are dropped
    Suspend,  // the fixtures are rebuilt: a contact that goes on is no new begin
};

struct WorldImpl final : b2ContactListener, b2ContactFilter, b2DestructionListener {
    explicit WorldImpl(PhysicsWorld& owner);
    ~WorldImpl() override;

    PhysicsWorld& owner;
    b2World world;
    PhysicsSystem* system = nullptr;  // set while registered
    std::vector<std::unique_ptr<BodyRecord>> bodies;
    // Records of destroyed bodies (and some made ahead), with their collider lists' storage: pieces that come
    // and go allocate no record.
    std::vector<std::unique_ptr<BodyRecord>> spareRecords;
    std::vector<Collider2D*> colliderScratch;  // DestroyBody's list of the colliders it detaches
    b2Body* ground = nullptr;
    int velocityIterations = 8;
    int positionIterations = 3;
    bool inStep = false;
    bool suspendEnds = false;
    std::uint64_t steps = 0;
    std::uint32_t matrixSeen = ~0u;
    std::uint64_t materialsSeen = ~std::uint64_t{0};
    std::uint64_t shapesSeen = ~std::uint64_t{0};
    std::vector<RawContact> raw;
    using PairMap = std::unordered_map<std::uint64_t, PairState>;
    PairMap pairs;
    std::vector<PairMap::node_type> sparePairs;  // ended pairs' nodes: contacts that come and go allocate nothing
    std::vector<std::uint64_t> suspended;
    std::vector<PendingEvent> pending;
    std::vector<Collider2D::Shape> shapeScratch;  // BuildFixtures' buffer: pieces growing in rebuild every step

    static constexpr int kRecordsAhead = 96;
    static constexpr int kPairsAhead = 384;
    // A step's contact events in a full box, a merge burst's included; the list and its delivered batch swap.
    static constexpr int kEventsAhead = 128;
    std::unique_ptr<BodyRecord> NewRecord();
    PairState& PairAt(std::uint64_t key);
    void ErasePair(PairMap::iterator it);

    // Box2D callbacks.
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture*) override {}

    BodyRecord* CreateBody(Rigidbody2D* rb);
    BodyRecord* CreateStaticBody(Collider2D* owner);
    // Makes the Box2D body of a filled-in record and keeps the record.
    BodyRecord* AddBody(std::unique_ptr<BodyRecord> rec, const b2BodyDef& def);
    // Silent. With requeue, the rigidbody and colliders that are still enabled wait to be placed again.
    void DestroyBody(BodyRecord* record, bool requeue);
    void Attach(Collider2D* c, BodyRecord* record);
    // Silent; a body-less collider's static body goes with it.
    void Detach(Collider2D* c);
    void BuildFixtures(Collider2D* c, const Affine2& toBody);
    void DestroyFixtures(Collider2D* c, EndMode mode);
    void ApplyMass(BodyRecord& r);
    // Cheap while the collider's material (or its body's) is the one last applied, at the same version.
    void ApplyMaterial(Collider2D* c);
    void RetuneMaterial(Collider2D* c);
    void SetBodyType(BodyRecord& r, RigidbodyType2D type);
    void SetSimulated(BodyRecord& r, bool on);
    void BuildJoint(Joint2D* joint, Rigidbody2D* a, Rigidbody2D* b);
    b2Body* Ground();

    // Pushes node changes into the world: placements, teleports, shape rebuilds, layers, materials.
    void Sync();
    bool Step(float dt);
    void WriteBack();
    void ProcessContacts();
    void Deliver();
    void DeliverSide(const PendingEvent& ev, bool sideA);
    // Buffers of (possibly nested) deliveries, kept between steps.
    VectorPool<PendingEvent> batchPool;
    VectorPool<Handle<Component>> receiverPool;

    Affine2 ToBody(const BodyRecord& r, const Collider2D& c) const;
    void PushPose(BodyRecord& r);
    void WakeOverlapping(b2Body* body);
    void CaptureState(BodyRecord& r);
    bool Touching(const Collider2D* a, const Collider2D* b) const;
    static std::uint64_t PairKey(const Collider2D* a, const Collider2D* b);
};

// The nearest Rigidbody2D on the node or an ancestor, enabled or not: a collider of a disabled body is
// out of the world until the body is enabled again.
Rigidbody2D* FindBody(const Node* node);

}  // namespace eng::physics_detail
