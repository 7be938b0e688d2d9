/*
 * Keeps a Box2D world in agreement with the scene's nodes and turns its contacts into component
 * callbacks. Step has a fixed order: Sync pushes node poses, shapes, layers and materials into
 * Box2D, the solver runs, WriteBack copies poses to the nodes, ProcessContacts turns recorded
 * fixture contacts into events per collider pair, and Deliver calls the handlers last, when Box2D
 * is no longer locked. Raycasts and overlap queries also call Sync first, so they see nodes moved
 * since the last step. Stored version numbers let Sync pass over bodies where nothing has changed.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/StepObserver.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {
StepObserver* gStepObserver = nullptr;
}  // namespace

void StepObserver::Set(StepObserver* observer) { gStepObserver = observer; }
StepObserver* StepObserver::Current() { return gStepObserver; }

namespace physics_detail {
namespace {

// Smallest shapes that get a fixture (world units): a node scaled to about 0 has none.
constexpr float kMinRadius = 0.25f * b2_linearSlop;
// Catches slivers whose edges are long enough: a triangle 1 unit long and 1e-6 high has area 5e-7
// and is refused.
constexpr float kMinPolygonArea = 1e-6f;
// With Box2D's usual slop of 0.005 this is 0.96 canvas units (0.005 * 192).
constexpr float kMinEdge = b2_linearSlop;

// Matrices worked out again after a move differ in their last digits, and an exact test would
// rebuild fixtures for that. The tolerance grows with the value but not below 1: an offset of 500
// may differ by 0.05, one of 0.5 by 0.0001.
bool NearlyEqual(const Affine2& m, const Affine2& n) {
    auto close = [](float a, float b, float tol) { return std::fabs(a - b) <= tol * std::max(1.0f, std::fabs(a)); };
    return close(m.a, n.a, 1e-5f) && close(m.b, n.b, 1e-5f) && close(m.c, n.c, 1e-5f) && close(m.d, n.d, 1e-5f) &&
           close(m.tx, n.tx, 1e-4f) && close(m.ty, n.ty, 1e-4f);
}

// Twice the signed area of the triangle o, a, b: positive for a left turn, 0 for points on one
// line. (0,0), (1,0), (1,1) gives 1.
float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Convex hull (counter-clockwise, collinear points dropped), so Box2D never meets a degenerate polygon.
std::vector<b2Vec2> Hull(std::vector<b2Vec2> pts) {
    std::sort(pts.begin(), pts.end(), [](b2Vec2 a, b2Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (pts.size() < 3) return {};
    std::vector<b2Vec2> h(2 * pts.size());
    std::size_t k = 0;
    // Lower chain, left to right. For (0,0), (1,0), (2,0), (2,2) the cross product at (2,0) is 0,
    // so (1,0) is popped and only the ends of that edge remain.
    for (std::size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && Cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
        h[k++] = pts[i];
    }
    // Upper chain, right to left. t protects the lower chain from being popped; its last point is
    // where this one starts.
    for (std::size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(h[k - 2], h[k - 1], pts[i - 1]) <= 0) --k;
        h[k++] = pts[i - 1];
    }
    // The walk ends on the point it began with, and k - 1 drops that copy. Points all on one line
    // leave 2 here, which ValidPolygon refuses.
    h.resize(k - 1);
    return h;
}

// Run before b2PolygonShape::Set, which needs a proper polygon. A hull with more corners than
// b2_maxPolygonVertices fails too, and BuildFixtures then leaves that shape out.
bool ValidPolygon(const std::vector<b2Vec2>& hull) {
    if (hull.size() < 3 || hull.size() > static_cast<std::size_t>(b2_maxPolygonVertices)) return false;
    float area = 0;
    for (std::size_t i = 0; i < hull.size(); ++i) {
        const b2Vec2& p = hull[i];
        const b2Vec2& q = hull[(i + 1) % hull.size()];
        // Shoelace sum, twice the area and positive because the hull is counter-clockwise. A unit
        // square adds up to 2, halved to 1 at the return.
        area += p.x * q.y - q.x * p.y;
        // Box2D welds points closer than half a slop; keep well clear of that.
        if (b2DistanceSquared(p, q) < b2_linearSlop * b2_linearSlop) return false;
    }
    return area * 0.5f > kMinPolygonArea;
}

}  // namespace

// Finds the nearest body at or above the node, switched off or not. Flush needs the disabled ones
// as well: their colliders must stay out of the world instead of becoming static shapes or joining
// a body higher up.
Rigidbody2D* FindBody(const Node* node) {
    for (const Node* n = node; n; n = n->GetParent())
        for (auto& comp : n->Components())
            if (auto* rb = comp->As<Rigidbody2D>(); rb && !rb->IsDestroyed()) return rb;
    return nullptr;
}

// Sets records, pair nodes and event storage aside, so that placing bodies and tracking contacts
// can do without allocating these until the spares run out.
WorldImpl::WorldImpl(PhysicsWorld& o) : owner(o), world(b2Vec2(0.0f, -9.81f)) {
    world.SetContactListener(this);
    world.SetContactFilter(this);
    world.SetDestructionListener(this);
    spareRecords.reserve(kRecordsAhead);
    for (int i = 0; i < kRecordsAhead; ++i) {
        spareRecords.push_back(std::make_unique<BodyRecord>());
        spareRecords.back()->colliders.reserve(2);
    }
    bodies.reserve(kRecordsAhead);
    // Pair nodes made in a map of their own, so the pair map's buckets (and its order) are as without them.
    PairMap made;
    // The keys only make the nodes distinct; PairAt overwrites them before a node enters the real
    // map.
    for (int i = 0; i < kPairsAhead; ++i) made.emplace(static_cast<std::uint64_t>(i), PairState{});
    sparePairs.reserve(kPairsAhead);
    suspended.reserve(kPairsAhead);  // the contacts of rebuilt fixtures, held over to the next step
    pending.reserve(kEventsAhead);
    batchPool.KeepOneReady(kEventsAhead);
    while (!made.empty()) sparePairs.push_back(made.extract(made.begin()));
}

std::unique_ptr<BodyRecord> WorldImpl::NewRecord() {
    if (spareRecords.empty()) return std::make_unique<BodyRecord>();
    std::unique_ptr<BodyRecord> rec = std::move(spareRecords.back());
    spareRecords.pop_back();
    // Resetting the record would drop the collider list's storage, so it is taken out first and
    // put back empty.
    std::vector<Collider2D*> storage = std::move(rec->colliders);
    storage.clear();
    *rec = BodyRecord{};
    rec->colliders = std::move(storage);
    return rec;
}

WorldImpl::~WorldImpl() {
    // Components outliving the world (should not happen) must not keep pointers into it.
    for (auto& r : bodies) {
        if (r->rb) r->rb->record_ = nullptr;
        for (Collider2D* c : r->colliders) {
            c->attached_ = nullptr;
            c->fixtures_.clear();
        }
    }
    for (b2Joint* j = world.GetJointList(); j; j = j->GetNext())
        if (auto* joint = reinterpret_cast<Joint2D*>(j->GetUserData().pointer)) joint->joint_ = nullptr;
    world.SetContactListener(nullptr);
    world.SetDestructionListener(nullptr);
    if (gStepObserver) gStepObserver->WorldDestroyed(world);
}

// Gives one key for (a, b) and (b, a), as Box2D may report a pair in either order: IDs 7 and 3
// always put 3 in the high half and 7 in the low half.
std::uint64_t WorldImpl::PairKey(const Collider2D* a, const Collider2D* b) {
    auto x = static_cast<std::uint32_t>(a->GetInstanceID());
    auto y = static_cast<std::uint32_t>(b->GetInstanceID());
    if (x > y) std::swap(x, y);
    return (static_cast<std::uint64_t>(x) << 32) | y;
}

// Box2D calls this while the world is locked, when bodies and fixtures may not be created or
// destroyed. So the contact is only noted here, and handlers hear of it from Deliver.
void WorldImpl::BeginContact(b2Contact* contact) {
    FixtureLink* la = LinkOf(contact->GetFixtureA());
    FixtureLink* lb = LinkOf(contact->GetFixtureB());
    if (!la || !lb) return;
    RawContact e;
    e.begin = true;
    e.a = la->collider;
    e.b = lb->collider;
    e.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    // Box2D works out no manifold for sensors, so a trigger has no points or normal to copy.
    if (!e.trigger) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        e.snap.pointCount = std::min(contact->GetManifold()->pointCount, 2);
        for (int i = 0; i < e.snap.pointCount; ++i) {
            e.snap.points[i] = wm.points[i];
            e.snap.separations[i] = wm.separations[i];
        }
        e.snap.normal = wm.normal;
    }
    // Copied now because handlers run after the step, when the solver may have changed both
    // velocities.
    e.snap.velA = contact->GetFixtureA()->GetBody()->GetLinearVelocity();
    e.snap.velB = contact->GetFixtureB()->GetBody()->GetLinearVelocity();
    if (inStep) {
        raw.push_back(e);
    }
}

void WorldImpl::EndContact(b2Contact* contact) {
    FixtureLink* la = LinkOf(contact->GetFixtureA());
    FixtureLink* lb = LinkOf(contact->GetFixtureB());
    if (!la || !lb) return;
    if (inStep) {
        RawContact e;
        e.begin = false;
        e.a = la->collider;
        e.b = lb->collider;
        raw.push_back(e);
        return;
    }
    // Outside a step Box2D ends contacts because a fixture or body went away or changed type.
    auto it = pairs.find(PairKey(la->collider, lb->collider));
    if (it == pairs.end()) return;
    PairState& st = it->second;
    // The count is of touching fixture pairs. Two colliders that touch through three of them need
    // three ends before the pair closes.
    if (--st.count > 0) return;
    st.count = 0;
    // A suspended pair stays in the map at count 0. The next ProcessContacts lets it go on if the
    // new fixtures touch, and otherwise sends its exit.
    if (suspendEnds) {
        if (!st.suspended) {
            st.suspended = true;
            suspended.push_back(it->first);
        }
    } else {
        ErasePair(it);
    }
}

// Box2D asks this when two fixtures come near each other and again after Refilter, not at every
// step. A new layer or matrix therefore takes effect through the Refilter calls in Sync.
bool WorldImpl::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    FixtureLink* la = LinkOf(a);
    FixtureLink* lb = LinkOf(b);
    if (!la || !lb || !system) return true;
    return system->GetLayerCollision(la->layer, lb->layer);
}

void WorldImpl::SayGoodbye(b2Joint* j) {
    // Box2D drops the joints of a destroyed body; the joint waits for its bodies to come back.
    auto* joint = reinterpret_cast<Joint2D*>(j->GetUserData().pointer);
    if (!joint) return;
    // Box2D frees the joint after this call, so the pointer must go now. A null joint_ is also
    // what allows Flush to build the joint again.
    joint->joint_ = nullptr;
    if (system && !joint->IsDestroyed() && joint->IsActiveAndEnabled()) system->QueueJoint(joint);
}

namespace {
// The node's world pose as a body's start; false (and the origin) when it is not finite.
bool PoseFromNode(const Node& node, b2BodyDef& def) {
    def.position = ToWorld(node.GetPosition().xy());
    def.angle = node.GetRotationZ() * kDeg2Rad;
    if (Finite(def.position) && Finite(def.angle)) return true;
    def.position.SetZero();
    def.angle = 0;
    return false;
}
}  // namespace

// rec->node must be set before the call. r stays valid after the move into bodies, because the
// record itself does not change its address.
BodyRecord* WorldImpl::AddBody(std::unique_ptr<BodyRecord> rec, const b2BodyDef& def) {
    BodyRecord* r = rec.get();
    r->body = world.CreateBody(&def);
    if (gStepObserver) gStepObserver->BodyCreated(world, *r->body);
    // WriteBack compares against this pose, so a body that has not moved since does not touch its
    // node.
    r->pos = def.position;
    r->angle = def.angle;
    r->node->LocalToWorld();
    r->nodeVersion = r->node->TransformVersion();
    bodies.push_back(std::move(rec));
    return r;
}

// Starts from what the component holds. After a DestroyBody that includes the velocities
// CaptureState saved, so a body that changes worlds keeps its motion.
BodyRecord* WorldImpl::CreateBody(Rigidbody2D* rb) {
    auto rec = NewRecord();
    BodyRecord* r = rec.get();
    r->world = &owner;
    r->rb = rb;
    r->node = rb->GetNode();
    b2BodyDef def;
    def.type = ToB2(rb->type_);
    if (!PoseFromNode(*r->node, def)) Log::Warning("[Physics] body placed at a non-finite pose: " + r->node->GetName());
    def.linearVelocity = Finite(B2(rb->velocity_)) ? B2(rb->velocity_) : b2Vec2(0, 0);
    def.angularVelocity =
        Finite(rb->angularVelocity_) && !rb->IsFreezeRotation() ? rb->angularVelocity_ * kDeg2Rad : 0.0f;
    def.linearDamping = std::max(0.0f, rb->drag_);
    def.angularDamping = std::max(0.0f, rb->angularDrag_);
    def.allowSleep = rb->sleepMode_ != RigidbodySleepMode2D::NeverSleep;
    // A value in pendingAwake_ wins over the sleep mode, but for one body only: it is cleared
    // below.
    def.awake = rb->pendingAwake_.value_or(rb->sleepMode_ != RigidbodySleepMode2D::StartAsleep);
    def.fixedRotation = rb->IsFreezeRotation();
    def.bullet = rb->bullet_;
    def.enabled = rb->simulated_;
    def.gravityScale = Finite(rb->gravityScale_) ? rb->gravityScale_ : 1.0f;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(r);
    rb->record_ = r;
    rb->pendingAwake_.reset();
    AddBody(std::move(rec), def);
    ApplyMass(*r);
    return r;
}

// Gives a collider with no Rigidbody2D above it a body of its own. Through owner the two go
// together: detaching the collider destroys the body. The caller still has to attach the collider.
BodyRecord* WorldImpl::CreateStaticBody(Collider2D* c) {
    auto rec = NewRecord();
    BodyRecord* r = rec.get();
    r->world = &owner;
    r->owner = c;
    r->node = c->GetNode();
    b2BodyDef def;
    def.type = b2_staticBody;
    PoseFromNode(*r->node, def);
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(r);
    return AddBody(std::move(rec), def);
}

// Must run while the Box2D body exists. Radians per second become the degrees the component keeps,
// and CreateBody turns them back.
void WorldImpl::CaptureState(BodyRecord& r) {
    if (!r.rb || !r.body) return;
    r.rb->velocity_ = FromB2(r.body->GetLinearVelocity());
    r.rb->angularVelocity_ = r.body->GetAngularVelocity() * kRad2Deg;
}

// Takes a body out of the world. With requeue, its live components go back to the system's queues
// and a later Flush places them where they now belong. The record returns to the spares, so
// callers must not use r afterwards.
void WorldImpl::DestroyBody(BodyRecord* r, bool requeue) {
    CaptureState(*r);
    std::vector<Collider2D*>& colliders = colliderScratch;
    colliders.assign(r->colliders.begin(), r->colliders.end());
    r->colliders.clear();
    // Box2D ends the contacts (silently: not in a step) and says goodbye to the joints.
    if (gStepObserver) gStepObserver->BodyDestroyed(world, *r->body);
    world.DestroyBody(r->body);
    r->body = nullptr;
    if (!colliders.empty()) PhysicsMaterial2D::NoteChange();
    for (Collider2D* c : colliders) {
        // The fixtures went with the body, so only the pointers are dropped. The higher generation
        // makes DeliverSide skip events still waiting for this collider.
        c->fixtures_.clear();
        c->attached_ = nullptr;
        ++c->generation_;
        // The owner of a static body is left to the check after the loop, so that it is queued
        // once.
        if (requeue && system && c != r->owner && !c->IsDestroyed() && c->IsActiveAndEnabled())
            system->QueueCollider(c);
    }
    if (r->owner && requeue && system && !r->owner->IsDestroyed() && r->owner->IsActiveAndEnabled())
        system->QueueCollider(r->owner);
    Rigidbody2D* rb = r->rb;
    if (rb) {
        rb->record_ = nullptr;
        if (requeue && system && !rb->IsDestroyed() && rb->IsActiveAndEnabled()) system->QueueBody(rb);
    }
    colliders.clear();
    auto it =
        std::find_if(bodies.begin(), bodies.end(), [r](const std::unique_ptr<BodyRecord>& p) { return p.get() == r; });
    if (it != bodies.end()) {
        spareRecords.push_back(std::move(*it));
        bodies.erase(it);
    }
}

Affine2 WorldImpl::ToBody(const BodyRecord& r, const Collider2D& c) const {
    // The body's frame in canvas units: its pose without scale.
    Vec2 p = ToCanvas(r.body->GetPosition());
    // Without scale in the body's frame, the scale stays in the result and is baked into the
    // shapes. A body at (100, 0) and a collider node at (130, 0) scaled by 2, neither turned, give
    // offset (30, 0) and scale 2.
    Affine2 bodyFrame = Affine2::TRS(Vec3{p.x, p.y, 0}, r.body->GetAngle() * kRad2Deg, Vec3::One());
    Affine2 m = bodyFrame.Inverse() * c.GetNode()->LocalToWorld();
    m.tz = 0;
    return m;
}

void WorldImpl::Attach(Collider2D* c, BodyRecord* r) {
    c->attached_ = r;
    PhysicsMaterial2D::NoteChange();
    r->colliders.push_back(c);
    c->link_.collider = c;
    // ShouldCollide and the queries read the layer from the link, not from the node; Sync
    // refreshes it when the node's layer changes.
    c->link_.layer = c->GetNode()->GetLayer();
    // The shape is baked relative to the body: a body that has not yet followed its node's last move
    // would leave the shape off-centre for good.
    if (r->node->TransformVersion() != r->nodeVersion) {
        PushPose(*r);
        r->node->LocalToWorld();
        r->nodeVersion = r->node->TransformVersion();
    }
    Affine2 m = ToBody(*r, *c);
    BuildFixtures(c, m);
    c->GetNode()->LocalToWorld();
    c->nodeVersion_ = c->GetNode()->TransformVersion();
    c->shapeDirty_ = false;
    // The fixtures have density 0, so the mass has to be set again by hand after each change of
    // shapes.
    ApplyMass(*r);
    // A new static or kinematic shape pushes sleeping bodies out of the way; a dynamic body keeps its sleep.
    if (r->body->GetType() != b2_dynamicBody) WakeOverlapping(r->body);
}

// DestroyFixtures reaches the body through attached_, so that is cleared only afterwards. A
// collider that owns its static body takes the body with it; on any other body the remaining
// shapes give the new centre and inertia.
void WorldImpl::Detach(Collider2D* c) {
    BodyRecord* r = c->attached_;
    if (!r) return;
    DestroyFixtures(c, EndMode::Silent);
    std::erase(r->colliders, c);
    c->attached_ = nullptr;
    PhysicsMaterial2D::NoteChange();
    if (r->owner == c)
        DestroyBody(r, false);
    else
        ApplyMass(*r);
}

// Appends to fixtures_, so the old fixtures must be gone before the call. A shape that is too
// small or not finite is left out while the collider stays attached, and it gets another chance at
// the next rebuild.
void WorldImpl::BuildFixtures(Collider2D* c, const Affine2& toBody) {
    BodyRecord& r = *c->attached_;
    c->toBody_ = toBody;
    std::vector<Collider2D::Shape>& shapes = shapeScratch;
    shapes.clear();
    c->BuildShapes(toBody, shapes);
    b2FixtureDef fd;
    fd.friction = c->GetFriction();
    fd.restitution = c->GetBounciness();
    fd.density = 0;  // mass is set directly (ApplyMass)
    fd.isSensor = c->trigger_;
    fd.userData.pointer = reinterpret_cast<std::uintptr_t>(&c->link_);
    c->appliedFriction_ = fd.friction;
    c->appliedBounciness_ = fd.restitution;
    for (const auto& s : shapes) {
        switch (s.kind) {
            case Collider2D::Shape::Kind::Circle: {
                // A local shape is enough, because CreateFixture makes its own copy.
                b2CircleShape circle;
                circle.m_p = ToWorld(s.center);
                circle.m_radius = s.radius * kWorldUnitsPerCanvasUnit;
                if (!Finite(circle.m_p) || !Finite(circle.m_radius) || circle.m_radius < kMinRadius) break;
                fd.shape = &circle;
                c->fixtures_.push_back(r.body->CreateFixture(&fd));
                break;
            }
            case Collider2D::Shape::Kind::Polygon: {
                std::vector<b2Vec2> pts;
                pts.reserve(s.points.size());
                bool finite = true;
                for (Vec2 p : s.points) {
                    pts.push_back(ToWorld(p));
                    finite = finite && Finite(pts.back());
                }
                if (!finite) break;
                // Points may come in any order: a mirrored node (negative scale) reverses their
                // winding, and the hull is counter-clockwise all the same.
                std::vector<b2Vec2> hull = Hull(std::move(pts));
                if (!ValidPolygon(hull)) break;
                b2PolygonShape poly;
                poly.Set(hull.data(), static_cast<int32>(hull.size()));
                fd.shape = &poly;
                c->fixtures_.push_back(r.body->CreateFixture(&fd));
                break;
            }
            case Collider2D::Shape::Kind::Edge: {
                if (s.points.size() < 2) break;
                b2Vec2 v1 = ToWorld(s.points[0]), v2 = ToWorld(s.points[1]);
                if (!Finite(v1) || !Finite(v2) || b2Distance(v1, v2) < kMinEdge) break;
                b2EdgeShape edge;
                edge.SetTwoSided(v1, v2);
                fd.shape = &edge;
                c->fixtures_.push_back(r.body->CreateFixture(&fd));
                break;
            }
        }
    }
}

// Suspend holds the contacts over for a rebuild. Silent drops them and raises the generation, so
// events already waiting for this collider are skipped too.
void WorldImpl::DestroyFixtures(Collider2D* c, EndMode mode) {
    BodyRecord* r = c->attached_;
    if (r && r->body) {
        // EndContact runs inside DestroyFixture and reads this flag, so it is set for just these
        // calls.
        suspendEnds = mode == EndMode::Suspend;
        for (b2Fixture* f : c->fixtures_) r->body->DestroyFixture(f);
        suspendEnds = false;
    }
    c->fixtures_.clear();
    if (mode == EndMode::Silent) ++c->generation_;
}

// Has to run again whenever the fixtures or the body type change. It does nothing for static and
// kinematic bodies, which have no mass in Box2D.
void WorldImpl::ApplyMass(BodyRecord& r) {
    if (!r.rb || r.body->GetType() != b2_dynamicBody) return;
    // Shapes at density 1 give the centre and the inertia per unit of mass; scale them to the set mass.
    double area = 0, cx = 0, cy = 0, inertia = 0;
    for (b2Fixture* f = r.body->GetFixtureList(); f; f = f->GetNext()) {
        b2MassData md;
        f->GetShape()->ComputeMass(&md, 1.0f);
        area += md.mass;
        cx += static_cast<double>(md.mass) * md.center.x;
        cy += static_cast<double>(md.mass) * md.center.y;
        inertia += md.I;
    }
    float mass = r.rb->mass_;
    if (!Finite(mass) || mass <= 0) {
        Log::Error(Format("Physics: body \"{0}\" has mass {1}; it moves with mass 1", r.node->GetName(), mass));
        mass = 1.0f;
    }
    b2MassData data;
    data.mass = mass;
    // This is what remains when the shapes have no area, as with edges alone: the body has its
    // mass but does not turn.
    data.center.SetZero();
    data.I = 0;
    if (area > 1e-12) {
        cx /= area;
        cy /= area;
        // The sum is about the body's origin, so the centre's share comes off (parallel axis
        // theorem). A 2 x 2 box at the origin has area 4 and inertia 8/3; with mass 2 the scale is
        // 0.5 and the inertia 4/3.
        double aboutCentre = inertia - area * (cx * cx + cy * cy);
        double scale = mass / area;
        double centreTerm = mass * (cx * cx + cy * cy);
        data.center.Set(static_cast<float>(cx), static_cast<float>(cy));
        // Box2D subtracts the centre term again in float: keep rotation only where that stays positive.
        if (aboutCentre * scale > 1e-4 * centreTerm + 1e-9)
            data.I = static_cast<float>(aboutCentre * scale + centreTerm);
    }
    // Box2D asserts on what it derives from these in float; a body that far out or that scaled keeps
    // its mass but loses rotation.
    const float box2dInertia = data.I - data.mass * b2Dot(data.center, data.center);
    if (!Finite(data.center) || !std::isfinite(data.I) || (data.I > 0 && !(box2dInertia > 0))) {
        Log::Error(
            Format("Physics: body \"{0}\" has unusable mass data (centre {1}, {2}; inertia {3}); it "
                   "moves without rotating",
                   r.node->GetName(), data.center.x, data.center.y, data.I));
        data.center.SetZero();
        data.I = 0;
    }
    r.body->SetMassData(&data);
}

void WorldImpl::ApplyMaterial(Collider2D* c) {
    // Every step asks: the material the values come from, unchanged since they were applied, settles it.
    static const std::shared_ptr<PhysicsMaterial2D> kDefaults;
    const Rigidbody2D* rb = c->attached_ ? c->attached_->rb : nullptr;
    // The collider's own material comes first, then its body's, then none at all (kDefaults is
    // null).
    const std::shared_ptr<PhysicsMaterial2D>& source =
        c->material_ ? c->material_ : (rb && rb->GetSharedMaterial() ? rb->GetSharedMaterial() : kDefaults);
    const std::uint32_t version = source ? source->Version() : 0;
    if (source == c->appliedSource_ && version == c->appliedVersion_) return;
    // Holding the shared pointer keeps the old material alive, so a new one cannot appear at the
    // same address and pass for it.
    c->appliedSource_ = source;
    c->appliedVersion_ = version;
    RetuneMaterial(c);
}

void WorldImpl::RetuneMaterial(Collider2D* c) {
    float friction = c->GetFriction();
    float bounciness = c->GetBounciness();
    if (friction == c->appliedFriction_ && bounciness == c->appliedBounciness_) return;
    c->appliedFriction_ = friction;
    c->appliedBounciness_ = bounciness;
    for (b2Fixture* f : c->fixtures_) {
        f->SetFriction(friction);
        f->SetRestitution(bounciness);
    }
    if (!c->attached_) return;
    // Box2D mixes friction and restitution into a contact when the contact is made. Without the
    // reset, colliders already touching would go on with the old mix.
    for (b2ContactEdge* ce = c->attached_->body->GetContactList(); ce; ce = ce->next) {
        b2Contact* k = ce->contact;
        if (LinkOf(k->GetFixtureA())->collider == c || LinkOf(k->GetFixtureB())->collider == c) {
            k->ResetFriction();
            k->ResetRestitution();
        }
    }
}

void WorldImpl::SetBodyType(BodyRecord& r, RigidbodyType2D type) {
    // Box2D drops the body's contacts on a type change; the ones that go on are no new begins.
    suspendEnds = true;
    r.body->SetType(ToB2(type));
    suspendEnds = false;
    // SetType makes Box2D work the mass out from the fixtures, whose density is 0; this puts a
    // dynamic body's set mass back.
    ApplyMass(r);
}

// Switching off makes Box2D end the body's contacts outside a step, so their pairs close without
// events. The higher generation does the same for events already waiting to be delivered.
void WorldImpl::SetSimulated(BodyRecord& r, bool on) {
    if (r.body->IsEnabled() == on) return;
    r.body->SetEnabled(on);
    if (!on)
        for (Collider2D* c : r.colliders) ++c->generation_;
}

// Takes the place of a joint's missing second body. It is static at the origin, so its local
// points equal world points. It has no record and is not in bodies, so WriteBack never meets it.
b2Body* WorldImpl::Ground() {
    if (!ground) {
        b2BodyDef def;
        ground = world.CreateBody(&def);
        if (gStepObserver) gStepObserver->BodyCreated(world, *ground);
    }
    return ground;
}

void WorldImpl::BuildJoint(Joint2D* j, Rigidbody2D* a, Rigidbody2D* b) {
    // Nodes moved since the last step (a link taken from a pool and laid out) have not reached their bodies
    // yet; the local anchors must be taken against where the nodes are now.
    PushPose(*a->record_);
    if (b) PushPose(*b->record_);
    b2Body* ba = a->record_->body;
    b2Body* bb = b ? b->record_->body : Ground();
    Vec2 anchorWorld = a->GetNode()->TransformPoint(Vec3(j->anchor_)).xy();
    Vec2 connectedWorld;
    bool first = !j->configured_;
    // Only the first build measures the connected anchor. A rebuild uses the stored one; otherwise
    // the joint would take whatever gap the bodies had by then as its new rest position.
    if (j->autoConfigureConnectedAnchor_ && first) {
        connectedWorld = anchorWorld;
        j->connectedAnchor_ = b ? b->GetNode()->InverseTransformPoint(Vec3(anchorWorld)).xy() : anchorWorld;
    } else {
        // Without a connected body, connectedAnchor_ is a point in the scene, in canvas units, and
        // needs no transform.
        connectedWorld = b ? b->GetNode()->TransformPoint(Vec3(j->connectedAnchor_)).xy() : j->connectedAnchor_;
    }
    JointBuild build;
    build.world = &world;
    build.bodyA = ba;
    build.bodyB = bb;
    build.worldAnchorA = ToWorld(anchorWorld);
    build.worldAnchorB = ToWorld(connectedWorld);
    build.localAnchorA = ba->GetLocalPoint(build.worldAnchorA);
    build.localAnchorB = bb->GetLocalPoint(build.worldAnchorB);
    build.collideConnected = j->enableCollision_;
    build.firstBuild = first;
    // The joint is not queued again here: with anchors that are not finite it stays unbuilt until
    // something else queues it.
    if (!Finite(build.worldAnchorA) || !Finite(build.worldAnchorB)) return;
    b2Joint* joint = j->CreateJoint(build);
    if (!joint) return;
    joint->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(j);
    j->joint_ = joint;
    j->configured_ = true;
}

// Wakes dynamic bodies near this one, since a sleeping body would not react to a static or
// kinematic shape placed into it. The test is by bounding box, so a close neighbour that does not
// touch may wake as well.
void WorldImpl::WakeOverlapping(b2Body* body) {
    if (!body->GetFixtureList()) return;
    b2AABB box;
    box.lowerBound.SetZero();
    box.upperBound.SetZero();
    bool any = false;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            b2AABB a;
            f->GetShape()->ComputeAABB(&a, body->GetTransform(), i);
            // The first box replaces the zero box. Combining with that would stretch the area to
            // the world origin and wake bodies in between.
            if (!any)
                box = a;
            else
                box.Combine(a);
            any = true;
        }
    struct Waker : b2QueryCallback {
        bool ReportFixture(b2Fixture* f) override {
            if (f->GetBody()->GetType() == b2_dynamicBody) f->GetBody()->SetAwake(true);
            return true;
        }
    } waker;
    world.QueryAABB(&waker, box);
}

// Carries a pose from node to body, the opposite way to WriteBack. A pose that is not finite
// leaves the body where it is.
void WorldImpl::PushPose(BodyRecord& r) {
    Node* n = r.node;
    b2Vec2 pos = ToWorld(n->GetPosition().xy());
    float angle = n->GetRotationZ() * kDeg2Rad;
    if (!Finite(pos) || !Finite(angle)) return;
    const b2Vec2& cur = r.body->GetPosition();
    // Differences this small come from rounding in the conversion to canvas units and degrees, and
    // applying them would wake resting bodies. 1e-5 world units is about 0.002 canvas units.
    if (std::fabs(pos.x - cur.x) <= 1e-5f && std::fabs(pos.y - cur.y) <= 1e-5f &&
        std::fabs(angle - r.body->GetAngle()) <= 1e-5f)
        return;
    r.body->SetTransform(pos, angle);
    // Kept equal to the body, so that WriteBack does not take this move for one made by the
    // solver.
    r.pos = pos;
    r.angle = angle;
    if (r.body->GetType() == b2_dynamicBody)
        r.body->SetAwake(true);
    else
        WakeOverlapping(r.body);
}

// Brings Box2D up to date with the scene before a step or a query. The system's queues come first,
// because placing bodies and colliders changes what the loop below has to look at.
void WorldImpl::Sync() {
    if (system) {
        system->Flush();
        // Any difference in version leads to one pass, however many pairs changed. Refilter makes
        // Box2D ask ShouldCollide again, both for contacts it has and for pairs it turned down.
        if (system->MatrixVersion() != matrixSeen) {
            matrixSeen = system->MatrixVersion();
            for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
                for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
        }
    }
    std::vector<BodyRecord*> moved;
    std::vector<Collider2D*> reattach;
    // Each step asks every collider for its material only when a material or a collider's link to one changed.
    const std::uint64_t materials = PhysicsMaterial2D::Changes();
    // The counter was read after the flush. Each Attach raises it, so newly placed colliders are
    // covered in this pass.
    const bool applyMaterials = materials != materialsSeen;
    materialsSeen = materials;
    const std::uint64_t shapes = Collider2D::ShapeChanges();
    const bool quiet = !applyMaterials && shapes == shapesSeen;
    shapesSeen = shapes;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        BodyRecord& r = *bodies[i];
        Node* n = r.node;
        std::uint64_t nodeVersion = n->TransformVersion();
        // settled is the node version at which body, shapes and layer last agreed. If it still
        // matches and no shape or material has changed anywhere, there is nothing to compare for
        // this body.
        if (quiet && nodeVersion == r.settled && n->GetLayer() == r.settledLayer) continue;
        // Marks the body as unsettled; only reaching the end of this pass with all its colliders
        // in agreement sets a version again.
        r.settled = ~0ull;
        if (nodeVersion != r.nodeVersion) {
            // Moved, or reparented: maybe into another world, which only a change on the way down can bring.
            if (system && n->ChainStamp() != r.worldChain) {
                if (&system->ResolveWorld(n) != &owner) {
                    // Only noted here, because DestroyBody would erase from the list being walked.
                    moved.push_back(&r);
                    continue;
                }
                r.worldChain = n->ChainStamp();
            }
            // The body needs its new pose before ToBody measures the colliders against it.
            PushPose(r);
            n->LocalToWorld();
            nodeVersion = n->TransformVersion();
            r.nodeVersion = nodeVersion;
        }
        bool massDirty = false;
        // Only bodies with colliders on their own node settle: one elsewhere may move or change its body alone.
        bool settles = r.rb != nullptr;
        for (Collider2D* c : r.colliders) {
            Node* cn = c->GetNode();
            settles = settles && cn == n;
            if (c->shapeDirty_ || (cn == n ? nodeVersion : cn->TransformVersion()) != c->nodeVersion_) {
                // A collider on its body's own node cannot have come under another body by
                // reparenting; only the others have to walk up and look.
                if (!r.rb || cn != n) {
                    Rigidbody2D* now = FindBody(cn);
                    if (now != r.rb) {
                        settles = false;
                        reattach.push_back(c);
                        continue;
                    }
                }
                Affine2 m = ToBody(r, *c);
                // When a body and its child nodes move together, the relative transform stays the
                // same and the fixtures are kept. A rebuild comes only from a changed shape or a
                // changed offset, turn or scale against the body.
                if (c->shapeDirty_ || !NearlyEqual(m, c->toBody_)) {
                    DestroyFixtures(c, EndMode::Suspend);
                    BuildFixtures(c, m);
                    massDirty = true;
                    if (r.body->GetType() == b2_dynamicBody)
                        r.body->SetAwake(true);
                    else
                        WakeOverlapping(r.body);
                }
                cn->LocalToWorld();
                c->nodeVersion_ = cn->TransformVersion();
                c->shapeDirty_ = false;
            }
            if (c->link_.layer != cn->GetLayer()) {
                c->link_.layer = cn->GetLayer();
                for (b2Fixture* f : c->fixtures_) f->Refilter();
            }
            if (applyMaterials) ApplyMaterial(c);
        }
        if (massDirty) ApplyMass(r);
        if (settles) {
            r.settled = nodeVersion;
            r.settledLayer = n->GetLayer();
        }
    }
    if (moved.empty() && reattach.empty()) return;
    for (Collider2D* c : reattach) {
        if (!c->attached_) continue;
        Detach(c);
        if (system) system->QueueCollider(c);
    }
    for (BodyRecord* r : moved) {
        // r is only compared with the live records here, and followed once it is found among them.
        bool alive = std::any_of(bodies.begin(), bodies.end(), [r](const auto& p) { return p.get() == r; });
        if (alive) DestroyBody(r, true);
    }
    // A second flush places what was just taken out, before the step or query that called Sync
    // goes on.
    if (system) system->Flush();
}

// Returns false without stepping when called from inside a running step, and for a dt that is
// zero, negative or NaN.
bool WorldImpl::Step(float dt) {
    if (inStep || world.IsLocked() || !(dt > 0)) return false;
    Sync();
    // Scripted moves become one step's velocity; frozen axes are put back after the step.
    struct Saved {
        BodyRecord* r;
        b2Vec2 pos;
        b2Vec2 vel;
        float angVel;
        bool moved;
    };
    std::vector<Saved> saved;
    for (auto& up : bodies) {
        BodyRecord& r = *up;
        Rigidbody2D* rb = r.rb;
        if (!rb) continue;
        // FreezePosition has both axis bits (1 | 2 = 3), so this is true when either axis is
        // frozen.
        bool frozen = HasConstraint(rb->constraints_, RigidbodyConstraints2D::FreezePosition);
        bool moving = rb->moveTarget_ || rb->moveRotationTarget_;
        if (!frozen && !moving) continue;
        // Taken before a scripted move overwrites the velocities, so the body's own can be given
        // back after the step.
        Saved s{&r, r.body->GetPosition(), r.body->GetLinearVelocity(), r.body->GetAngularVelocity(), moving};
        if (rb->moveTarget_) {
            b2Vec2 target = ToWorld(*rb->moveTarget_);
            // The velocity that covers the distance in this one step: a target 96 canvas units
            // away is 0.5 world units, which at dt 0.02 makes 25.
            if (Finite(target)) r.body->SetLinearVelocity((1.0f / dt) * (target - r.body->GetPosition()));
            rb->moveTarget_.reset();
        }
        if (rb->moveRotationTarget_) {
            float target = *rb->moveRotationTarget_ * kDeg2Rad;
            if (Finite(target)) r.body->SetAngularVelocity((target - r.body->GetAngle()) / dt);
            rb->moveRotationTarget_.reset();
        }
        saved.push_back(s);
    }
    if (gStepObserver) gStepObserver->BeforeStep(world, dt);
    // While this is set, BeginContact and EndContact record instead of acting on the pairs, and a
    // nested Step is refused.
    inStep = true;
    world.Step(dt, velocityIterations, positionIterations);
    inStep = false;
    if (gStepObserver) gStepObserver->AfterStep(world);
    ++steps;
    for (const Saved& s : saved) {
        b2Body* b = s.r->body;
        if (!b) continue;
        // The velocity was borrowed for the move. Left in place, it would carry the body on in the
        // next step.
        if (s.moved) {
            b->SetLinearVelocity(s.vel);
            b->SetAngularVelocity(s.angVel);
        }
        RigidbodyConstraints2D cons = s.r->rb->constraints_;
        bool fx = HasConstraint(cons, RigidbodyConstraints2D::FreezePositionX);
        bool fy = HasConstraint(cons, RigidbodyConstraints2D::FreezePositionY);
        if (fx || fy) {
            b2Vec2 p = b->GetPosition();
            b2Vec2 v = b->GetLinearVelocity();
            // Only the frozen axis goes back: with X frozen at 2, a body pushed to (2.3, 5) ends
            // at (2, 5) and keeps its Y velocity.
            if (fx) p.x = s.pos.x, v.x = 0;
            if (fy) p.y = s.pos.y, v.y = 0;
            b->SetTransform(p, b->GetAngle());
            b->SetLinearVelocity(v);
        }
    }
    WriteBack();
    ProcessContacts();
    Deliver();
    return true;
}

void WorldImpl::WriteBack() {
    // Bodies mostly share a parent (the box), which none of these moves: its inverse and turn are worked out
    // once, as SetPosition and SetRotationZ would for each.
    const Node* parent = nullptr;
    Affine2 toParent;
    float parentTurn = 0, parentDepth = 0;
    bool parentKnown = false;
    for (auto& up : bodies) {
        BodyRecord& r = *up;
        if (!r.rb || r.body->GetType() == b2_staticBody || !r.body->IsEnabled()) continue;
        const b2Vec2& p = r.body->GetPosition();
        float a = r.body->GetAngle();
        // An exact comparison is enough: the pose of a sleeping body does not change at all, and
        // its node is left untouched.
        if (p.x == r.pos.x && p.y == r.pos.y && a == r.angle) continue;
        Node* n = r.node;
        if (!parentKnown || n->GetParent() != parent) {
            parent = n->GetParent();
            toParent = parent ? parent->WorldToLocal() : Affine2{};
            parentTurn = parent ? parent->GetRotationZ() : 0.0f;
            parentDepth = parent ? parent->LocalToWorld().tz : 0.0f;
            parentKnown = true;
        }
        // The world z as the node's matrix would carry it, without working the matrix out.
        const float z = parent ? parentDepth + n->GetLocalPosition().z : n->GetLocalPosition().z;
        // A body at x = 2.5 is at 480 canvas units (2.5 * 192), which toParent then brings into
        // the parent's space.
        const Vec3 world{p.x * kCanvasUnitsPerWorldUnit, p.y * kCanvasUnitsPerWorldUnit, z};
        n->SetLocalPosition(parent ? toParent.Apply(world) : world);
        // Under a parent turned by 30 degrees, a body at 75 gets a local rotation of 45.
        if (a != r.angle) n->SetLocalRotationZ(a * kRad2Deg - parentTurn);
        r.pos = p;
        r.angle = a;
        // The world matrices are left to whoever reads them next: a headless frame mostly never does.
        const bool settled = r.settled == r.nodeVersion;
        // Taking over the new version marks the move as already known; otherwise the next Sync
        // would treat it as a node moved by a script.
        r.nodeVersion = n->TransformVersion();
        for (Collider2D* c : r.colliders)
            c->nodeVersion_ = c->GetNode() == n ? r.nodeVersion : c->GetNode()->TransformVersion();
        // Its colliders, all on its node, now agree with the new pose as they did with the old.
        if (settled) r.settled = r.nodeVersion;
    }
}

// Finds the pair or starts an empty one, reusing a spare map node under the new key and allocating
// only when no spare is left.
PairState& WorldImpl::PairAt(std::uint64_t key) {
    if (auto it = pairs.find(key); it != pairs.end()) return it->second;
    if (sparePairs.empty()) return pairs[key];
    PairMap::node_type node = std::move(sparePairs.back());
    sparePairs.pop_back();
    node.key() = key;
    return pairs.insert(std::move(node)).position->second;
}

void WorldImpl::ErasePair(PairMap::iterator it) {
    // The node is kept for reuse and its state reset, so callers must have read what they need
    // from the pair before this.
    PairMap::node_type node = pairs.extract(it);
    node.mapped() = PairState{};
    sparePairs.push_back(std::move(node));
}

void WorldImpl::ProcessContacts() {
    for (const RawContact& e : raw) {
        std::uint64_t key = PairKey(e.a, e.b);
        if (e.begin) {
            PairState& st = PairAt(key);
            // Only the change from 0 to 1 is a begin. A box that lands on two fixtures of one
            // floor collider raises the count to 2 but gives one event.
            if (st.count++ > 0) continue;
            if (st.suspended) {
                st.suspended = false;  // a rebuilt fixture touching again: the contact goes on
                continue;
            }
            st.trigger = e.trigger;
            st.a = e.a;
            st.b = e.b;
            // Kept for the exit as well: a collider switched off in between has a higher
            // generation by then, and its side gets no exit.
            st.genA = e.a->generation_;
            st.genB = e.b->generation_;
            pending.push_back({e.trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, st.a, st.b, st.genA,
                               st.genB, e.snap});
        } else {
            auto it = pairs.find(key);
            if (it == pairs.end()) continue;
            PairState& st = it->second;
            if (--st.count > 0) continue;
            // Queued before ErasePair, which resets the state st refers to. The kind comes from
            // the begin, so an exit always matches its enter.
            pending.push_back({st.trigger ? EventKind::TriggerExit : EventKind::CollisionExit, st.a, st.b, st.genA,
                               st.genB, ContactSnapshot{}});
            ErasePair(it);
        }
    }
    raw.clear();
    // Rebuilt fixtures that touch nothing any more: those contacts have ended.
    for (std::uint64_t key : suspended) {
        auto it = pairs.find(key);
        // Pairs that touched again lost their mark in the loop above, and some may have left the
        // map since.
        if (it == pairs.end() || !it->second.suspended) continue;
        PairState& st = it->second;
        if (st.count > 0) {
            st.suspended = false;
            continue;
        }
        pending.push_back({st.trigger ? EventKind::TriggerExit : EventKind::CollisionExit, st.a, st.b, st.genA, st.genB,
                           ContactSnapshot{}});
        ErasePair(it);
    }
    suspended.clear();
}

void WorldImpl::Deliver() {
    if (pending.empty()) return;
    // A handler may step a world again (Simulate); that batch is its own.
    auto batch = batchPool.Lend();
    batch->swap(pending);
    for (const PendingEvent& ev : *batch) {
        DeliverSide(ev, true);
        DeliverSide(ev, false);
    }
}

void WorldImpl::DeliverSide(const PendingEvent& ev, bool sideA) {
    Collider2D* self = sideA ? ev.a.Get() : ev.b.Get();
    Collider2D* other = sideA ? ev.b.Get() : ev.a.Get();
    std::uint32_t gen = sideA ? ev.genA : ev.genB;
    // Only the receiver's generation is checked; of the other collider it is enough that it still
    // exists.
    if (!self || !other || self->IsDestroyed() || self->generation_ != gen) return;
    if (!self->IsActiveAndEnabled() || !self->attached_) return;

    Rigidbody2D* selfBody = self->attached_->rb;
    Rigidbody2D* otherBody = other->GetAttachedRigidbody();
    Collision2D col;
    col.collider = other;
    col.otherCollider = self;
    col.rigidbody = otherBody;
    col.otherRigidbody = selfBody;
    col.node = other->GetNode();
    const ContactSnapshot& s = ev.snap;
    // The other collider's velocity as the receiver sees it. With A at rest and B moving at (-3,
    // 0), A is given (-3, 0) and B (3, 0).
    b2Vec2 rel = sideA ? s.velB - s.velA : s.velA - s.velB;
    col.relativeVelocity = FromB2(rel);
    col.contactCount = s.pointCount;
    // Box2D's normal runs from A to B, so it is turned round for side A alone.
    b2Vec2 normal = sideA ? -s.normal : s.normal;  // toward the receiver
    for (int i = 0; i < s.pointCount; ++i) {
        ContactPoint2D& cp = col.contacts[i];
        cp.point = ToCanvas(s.points[i]);
        cp.normal = FromB2(normal);
        cp.separation = s.separations[i] * kCanvasUnitsPerWorldUnit;
        cp.collider = other;
        cp.otherCollider = self;
        cp.rigidbody = otherBody;
        cp.otherRigidbody = selfBody;
    }

    // The list is copied as handles before the first call, because a handler may add or destroy
    // components on these nodes.
    auto receivers = receiverPool.Lend();
    for (auto& c : self->GetNode()->Components()) receivers->emplace_back(c.get());
    if (selfBody && selfBody->GetNode() != self->GetNode())
        for (auto& c : selfBody->GetNode()->Components()) receivers->emplace_back(c.get());
    for (auto& h : *receivers) {
        Component* c = h.Get();
        if (!c || c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
        switch (ev.kind) {
            case EventKind::CollisionEnter:
                c->OnCollisionEnter2D(col);
                break;
            case EventKind::CollisionExit:
                c->OnCollisionExit2D(col);
                break;
            case EventKind::TriggerEnter:
                c->OnTriggerEnter2D(other);
                break;
            case EventKind::TriggerExit:
                c->OnTriggerExit2D(other);
                break;
        }
    }
}

// Answers from the pair map without a Sync, so moves since the last step do not show. A suspended
// pair has count 0 and does not count as touching.
bool WorldImpl::Touching(const Collider2D* a, const Collider2D* b) const {
    auto it = pairs.find(PairKey(a, b));
    return it != pairs.end() && it->second.count > 0;
}

}  // namespace physics_detail

using namespace physics_detail;

PhysicsWorld::PhysicsWorld(std::string name) : name_(std::move(name)), impl_(std::make_unique<WorldImpl>(*this)) {}

PhysicsWorld::~PhysicsWorld() = default;

Vec2 PhysicsWorld::GetGravity() const { return FromB2(impl_->world.GetGravity()); }
// A sleeping body does not notice a change of gravity, so the dynamic ones are all woken. A vector
// that is not finite is ignored.
void PhysicsWorld::SetGravity(Vec2 g) {
    if (!Finite(B2(g))) return;
    impl_->world.SetGravity(B2(g));
    for (b2Body* b = impl_->world.GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
}

void PhysicsWorld::SetIterations(int velocity, int position) {
    impl_->velocityIterations = std::max(1, velocity);
    impl_->positionIterations = std::max(1, position);
}

// Worlds in FixedUpdate mode are stepped by the system; refusing them here keeps their time from
// running twice.
bool PhysicsWorld::Simulate(float dt) {
    if (mode_ != SimulationMode2D::Script) return false;
    return impl_->Step(dt);
}

std::uint64_t PhysicsWorld::StepCount() const { return impl_->steps; }
int PhysicsWorld::BodyCount() const { return static_cast<int>(impl_->bodies.size()); }

PhysicsWorld& PhysicsWorld::Of(const Node& node) {
    return node.GetScene()->GetSystem<PhysicsSystem>().ResolveWorld(&node);
}

namespace {

// A layer outside 0 to 31 has no bit in LayerBit, so such a collider is not found even with
// kAllLayers.
bool Accept(const b2Fixture* f, LayerMask mask, bool hitTriggers) {
    const FixtureLink* link = LinkOf(f);
    if (!link) return false;
    if (f->IsSensor() && !hitTriggers) return false;
    return (mask & LayerBit(link->layer)) != 0;
}

// A collider is reported once for each fixture hit; sorting brings the copies together for unique.
// Ordering by instance ID also keeps the result independent of how Box2D's tree is laid out.
std::vector<Collider2D*> Sorted(std::vector<Collider2D*> v) {
    std::sort(v.begin(), v.end(), [](Collider2D* a, Collider2D* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

// Colliders whose shapes overlap `shape` at `xf`.
std::vector<Collider2D*> OverlapShape(b2World& world, const b2Shape& shape, const b2Transform& xf, LayerMask mask,
                                      bool hitTriggers) {
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    struct Query : b2QueryCallback {
        const b2Shape* shape;
        b2Transform xf;
        LayerMask mask;
        bool triggers;
        std::vector<Collider2D*> out;
        bool ReportFixture(b2Fixture* f) override {
            if (!Accept(f, mask, triggers)) return true;
            // The box query only picks candidates; b2TestOverlap compares the shapes themselves.
            // One overlapping child is enough.
            for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i)
                if (b2TestOverlap(shape, 0, f->GetShape(), i, xf, f->GetBody()->GetTransform())) {
                    out.push_back(LinkOf(f)->collider);
                    break;
                }
            return true;
        }
    } q;
    q.shape = &shape;
    q.xf = xf;
    q.mask = mask;
    q.triggers = hitTriggers;
    world.QueryAABB(&q, box);
    return Sorted(std::move(q.out));
}

}  // namespace

std::optional<RaycastHit2D> PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    impl_->Sync();
    float len = direction.Length();
    // Written as !(x > 0) so that NaN is turned away along with zero and negative values.
    if (!(len > 0) || !Finite(B2(origin)) || !(distance > 0)) return std::nullopt;
    Vec2 dir = direction / len;
    float worldDistance = distance * kWorldUnitsPerCanvasUnit;
    // 384 canvas units make a ray of 2 world units; an infinite distance becomes one of 1000.
    if (!std::isfinite(worldDistance) || worldDistance > kLongRayWorldUnits) worldDistance = kLongRayWorldUnits;
    if (!(worldDistance > 0)) return std::nullopt;
    b2Vec2 p1 = ToWorld(origin);
    b2Vec2 p2 = p1 + worldDistance * B2(dir);
    struct Closest : b2RayCastCallback {
        LayerMask mask;
        bool triggers;
        b2Fixture* fixture = nullptr;
        b2Vec2 point, normal;
        float fraction = 1;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fr) override {
            // -1 tells Box2D to pass over this fixture and leave the ray as long as it is.
            if (!Accept(f, mask, triggers)) return -1;
            fixture = f;
            point = p;
            normal = n;
            fraction = fr;
            // Hits come in no set order. Returning the fraction cuts the ray off here, so a later
            // report can only be nearer, and the last one kept is the closest.
            return fr;
        }
    } cb;
    cb.mask = mask;
    cb.triggers = queriesHitTriggers_;
    impl_->world.RayCast(&cb, p1, p2);
    if (!cb.fixture) return std::nullopt;
    RaycastHit2D hit;
    hit.collider = LinkOf(cb.fixture)->collider;
    hit.rigidbody = hit.collider->GetAttachedRigidbody();
    hit.node = hit.collider->GetNode();
    hit.point = ToCanvas(cb.point);
    hit.normal = FromB2(cb.normal);
    hit.fraction = cb.fraction;
    // The fraction is of the ray that was cast: 0.25 of 2 world units is 0.5, or 96 canvas units.
    hit.distance = cb.fraction * worldDistance * kCanvasUnitsPerWorldUnit;
    return hit;
}

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vec2 point, LayerMask mask) {
    impl_->Sync();
    b2Vec2 p = ToWorld(point);
    if (!Finite(p)) return {};
    b2AABB box;
    // The tree is searched with a box, so the point gets a small margin; TestPoint then decides.
    // Edges have no inside, so a point query does not find them.
    box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
    struct Query : b2QueryCallback {
        b2Vec2 p;
        LayerMask mask;
        bool triggers;
        std::vector<Collider2D*> out;
        bool ReportFixture(b2Fixture* f) override {
            if (Accept(f, mask, triggers) && f->TestPoint(p)) out.push_back(LinkOf(f)->collider);
            return true;
        }
    } q;
    q.p = p;
    q.mask = mask;
    q.triggers = queriesHitTriggers_;
    impl_->world.QueryAABB(&q, box);
    return Sorted(std::move(q.out));
}

// Where several colliders cover the point, the one with the lowest instance ID is returned.
Collider2D* PhysicsWorld::OverlapPoint(Vec2 point, LayerMask mask) {
    auto all = OverlapPointAll(point, mask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, LayerMask mask) {
    impl_->Sync();
    b2CircleShape circle;
    circle.m_p.SetZero();
    // A negative radius counts as 0, which leaves just the centre point to test.
    circle.m_radius = std::max(radius, 0.0f) * kWorldUnitsPerCanvasUnit;
    b2Transform xf(ToWorld(center), b2Rot(0));
    if (!Finite(xf.p) || !Finite(circle.m_radius)) return {};
    return OverlapShape(impl_->world, circle, xf, mask, queriesHitTriggers_);
}

Collider2D* PhysicsWorld::OverlapCircle(Vec2 center, float radius, LayerMask mask) {
    auto all = OverlapCircleAll(center, radius, mask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> PhysicsWorld::OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, LayerMask mask) {
    impl_->Sync();
    // SetAsBox takes half sizes: a width of 384 canvas units gives 1 world unit. Negative sizes
    // count as positive ones.
    float hx = std::fabs(size.x) * 0.5f * kWorldUnitsPerCanvasUnit;
    float hy = std::fabs(size.y) * 0.5f * kWorldUnitsPerCanvasUnit;
    b2Transform xf(ToWorld(center), b2Rot(angleDegrees * kDeg2Rad));
    // A box with no width or height is no valid polygon, so it finds nothing.
    if (!Finite(xf.p) || !Finite(hx) || !Finite(hy) || hx <= 0 || hy <= 0) return {};
    b2PolygonShape box;
    box.SetAsBox(hx, hy);
    return OverlapShape(impl_->world, box, xf, mask, queriesHitTriggers_);
}

Collider2D* PhysicsWorld::OverlapBox(Vec2 center, Vec2 size, float angleDegrees, LayerMask mask) {
    auto all = OverlapBoxAll(center, size, angleDegrees, mask);
    return all.empty() ? nullptr : all.front();
}

}  // namespace eng
