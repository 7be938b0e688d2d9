/*
 * Links collider components to Box2D: BuildShapes turns a collider's geometry into shapes in body
 * space, and queries read the fixtures in fixtures_. Enabling only queues the collider with the
 * physics system; attached_ is null while it belongs to no body record, and disabling or
 * destroying it detaches it. Geometry setters build nothing themselves but mark the shape dirty.
 * OverlapPoint brings the world up to date first, while the touching and bounds queries answer
 * from the contacts and fixtures as they stand.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {

using namespace physics_detail;

// Copies the settings but not the fixtures, which belong to the source's body. Capacity is used
// instead of size, so a source whose list is empty at the moment still passes on its room.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other), offset_(other.offset_), trigger_(other.trigger_), material_(other.material_) {
    // Room for the shapes its source had, so a pooled copy entering the world allocates nothing then.
    fixtures_.reserve(std::max<std::size_t>(other.fixtures_.capacity(), 1));
}

Collider2D::~Collider2D() {
    // Fixture links point back at their collider, so it has to leave the world before its memory
    // goes.
    if (attached_) attached_->world->Impl().Detach(this);
}

void Collider2D::SetOffset(Vec2 offset) {
    if (offset == offset_) return;
    offset_ = offset;
    MarkShapeDirty();
}

void Collider2D::SetTrigger(bool trigger) {
    if (trigger == trigger_) return;
    trigger_ = trigger;
    // Unlike the other setters, this drops the existing fixtures at once instead of only marking
    // the shape dirty.
    if (attached_) attached_->world->Impl().DestroyFixtures(this, EndMode::Silent);
    MarkShapeDirty();
}

float Collider2D::GetFriction() const {
    // The collider's own material wins outright, then the attached body's shared one, then the
    // default. While detached the body is not consulted, so the answer can change on attaching.
    if (material_) return material_->GetFriction();
    Rigidbody2D* rb = attached_ ? attached_->rb : nullptr;
    if (rb && rb->GetSharedMaterial()) return rb->GetSharedMaterial()->GetFriction();
    return PhysicsMaterial2D::kDefaultFriction;
}

float Collider2D::GetBounciness() const {
    // Same order as GetFriction; values of two materials are never blended.
    if (material_) return material_->GetBounciness();
    Rigidbody2D* rb = attached_ ? attached_->rb : nullptr;
    if (rb && rb->GetSharedMaterial()) return rb->GetSharedMaterial()->GetBounciness();
    return PhysicsMaterial2D::kDefaultBounciness;
}

Rigidbody2D* Collider2D::GetAttachedRigidbody() const {
    if (attached_) return attached_->rb;
    // Covers an enabled collider that is still waiting to be attached, by searching from its node.
    // A disabled one has no body.
    return GetNode() && IsActiveAndEnabled() ? FindBody(GetNode()) : nullptr;
}

PhysicsWorld* Collider2D::GetWorld() const { return attached_ ? attached_->world : nullptr; }

namespace {
// Brings the collider's world up to date before a query about it.
void SyncFor(const Collider2D& c, BodyRecord* const& attached) {
    if (!c.GetNode() || !c.IsActiveAndEnabled()) return;
    if (!attached)
        if (auto* sys = c.GetNode()->GetScene()->FindSystem<PhysicsSystem>()) sys->Flush();
    // The parameter is a reference to the member pointer, so this test sees a record set during
    // Flush; a pointer passed by value would still be null.
    if (attached) attached->world->Impl().Sync();
}
}  // namespace

bool Collider2D::OverlapPoint(Vec2 canvasPoint) const {
    SyncFor(*this, attached_);
    // Fixtures live in physics units, so the canvas point is converted first. Box2D's edge shapes
    // contain no point, so an edge collider answers false everywhere.
    b2Vec2 p = ToWorld(canvasPoint);
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint(p)) return true;
    return false;
}

bool Collider2D::IsTouching(const Collider2D* other) const {
    // Contacts exist only within one world, so colliders of different worlds cannot touch.
    if (!other || !attached_ || !other->attached_ || attached_->world != other->attached_->world) return false;
    return attached_->world->Impl().Touching(this, other);
}

bool Collider2D::IsTouchingLayers(LayerMask mask) const {
    if (!attached_) return false;
    // The list covers the whole body, which may carry fixtures of several colliders, so each
    // contact is checked for this one.
    for (b2ContactEdge* ce = attached_->body->GetContactList(); ce; ce = ce->next) {
        b2Contact* k = ce->contact;
        // Box2D keeps a contact as soon as the bounding boxes overlap; this asks whether the
        // shapes really meet.
        if (!k->IsTouching()) continue;
        FixtureLink* a = LinkOf(k->GetFixtureA());
        FixtureLink* b = LinkOf(k->GetFixtureB());
        if (!a || !b) continue;
        // This collider may be on either side of the contact, and the mask is tested against the
        // layer of the opposite side.
        if (a->collider == this && (mask & LayerBit(b->layer))) return true;
        if (b->collider == this && (mask & LayerBit(a->layer))) return true;
    }
    return false;
}

Rect Collider2D::GetBounds() const {
    if (!attached_ || fixtures_.empty()) return {};
    b2AABB box;
    box.lowerBound.SetZero();
    box.upperBound.SetZero();
    // The first box replaces the zero one instead of joining it. Otherwise the bounds would
    // stretch to the origin: a shape from 3 to 5 would report 0 to 5.
    bool any = false;
    for (b2Fixture* f : fixtures_)
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            b2AABB a;
            f->GetShape()->ComputeAABB(&a, attached_->body->GetTransform(), i);
            if (any)
                box.Combine(a);
            else
                box = a;
            any = true;
        }
    Vec2 lo = ToCanvas(box.lowerBound), hi = ToCanvas(box.upperBound);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void Collider2D::OnEnable() { GetNode()->GetScene()->GetSystem<PhysicsSystem>().QueueCollider(this); }

void Collider2D::OnDisable() {
    if (attached_) attached_->world->Impl().Detach(this);
}

namespace {
// Length of the (a, b) pair, which rotation leaves unchanged and which drops the sign of a
// mirrored axis: a = 0, b = -2 gives 2.
float ScaleX(const Affine2& m) { return std::sqrt(m.a * m.a + m.b * m.b); }
float ScaleY(const Affine2& m) { return std::sqrt(m.c * m.c + m.d * m.d); }
Vec2 Apply(const Affine2& m, Vec2 p) { return m.Apply(Vec3(p)).xy(); }

// Twice the signed area of the triangle o, a, b: positive for a counter-clockwise turn, zero when
// the points are in line. (0,0), (1,0), (0,1) gives 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Shoelace sum: a unit square gives 1 counter-clockwise and -1 clockwise.
float SignedArea(const std::vector<Vec2>& p) {
    float s = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec2& a = p[i];
        const Vec2& b = p[(i + 1) % p.size()];
        s += a.x * b.y - b.x * a.y;
    }
    return s * 0.5f;
}

bool IsConvex(const std::vector<Vec2>& p) {
    int sign = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        float c = Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]);
        // Points in line with their neighbours have no turn and do not count against convexity.
        if (c == 0) continue;
        int s = c > 0 ? 1 : -1;
        if (sign == 0) sign = s;
        if (s != sign) return false;
    }
    return true;
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Expects a, b, c counter-clockwise. Points on an edge count as inside, so they also block an
    // ear.
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping of a simple polygon into triangles (counter-clockwise).
std::vector<std::vector<Vec2>> Triangulate(std::vector<Vec2> pts) {
    std::vector<std::vector<Vec2>> out;
    // The corner tests below assume counter-clockwise order, so clockwise input is reversed.
    if (SignedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
    std::vector<std::size_t> idx(pts.size());
    for (std::size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    std::size_t guard = 0;
    while (idx.size() > 3 && guard++ < pts.size() * pts.size()) {
        bool clipped = false;
        for (std::size_t i = 0; i < idx.size(); ++i) {
            std::size_t ip = idx[(i + idx.size() - 1) % idx.size()], ic = idx[i], in = idx[(i + 1) % idx.size()];
            Vec2 a = pts[ip], b = pts[ic], c = pts[in];
            // A reflex or straight corner cannot be an ear.
            if (Cross(a, b, c) <= 0) continue;
            bool empty = true;
            for (std::size_t k : idx) {
                if (k == ip || k == ic || k == in) continue;
                if (InTriangle(pts[k], a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            // Cuts off the tip b and starts the search again, since its neighbours now have
            // different corners.
            out.push_back({a, b, c});
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // self-intersecting or degenerate: keep what was clipped
    }
    // Fully clipped, n points give n - 2 triangles, so five give three. If clipping stopped early,
    // more than three points are left and that remainder is dropped.
    if (idx.size() == 3) out.push_back({pts[idx[0]], pts[idx[1]], pts[idx[2]]});
    return out;
}
}  // namespace

void CircleCollider2D::SetRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    MarkShapeDirty();
}

void CircleCollider2D::BuildShapes(const Affine2& toBody, std::vector<Shape>& out) const {
    Shape s;
    s.kind = Shape::Kind::Circle;
    s.center = Apply(toBody, GetOffset());
    // A Box2D circle cannot become an ellipse, so uneven scaling takes the larger factor: radius
    // 50 under scales 2 and 3 gives 150.
    s.radius = std::fabs(radius_) * std::max(ScaleX(toBody), ScaleY(toBody));
    out.push_back(std::move(s));
}

void BoxCollider2D::SetSize(Vec2 size) {
    if (size == size_) return;
    size_ = size;
    MarkShapeDirty();
}

void BoxCollider2D::BuildShapes(const Affine2& toBody, std::vector<Shape>& out) const {
    // Negative sizes give the same box as positive ones. Size 100 x 100 with offset (10, 0) spans
    // x from -40 to 60 and y from -50 to 50, before toBody is applied.
    Vec2 h{std::fabs(size_.x) * 0.5f, std::fabs(size_.y) * 0.5f};
    Vec2 o = GetOffset();
    Shape s;
    s.kind = Shape::Kind::Polygon;
    s.points = {Apply(toBody, {o.x - h.x, o.y - h.y}), Apply(toBody, {o.x + h.x, o.y - h.y}),
                Apply(toBody, {o.x + h.x, o.y + h.y}), Apply(toBody, {o.x - h.x, o.y + h.y})};
    out.push_back(std::move(s));
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    MarkShapeDirty();
}

void PolygonCollider2D::BuildShapes(const Affine2& toBody, std::vector<Shape>& out) const {
    std::vector<Vec2> pts;
    for (Vec2 p : points_)
        if (pts.empty() || !(p == pts.back())) pts.push_back(p + GetOffset());
    while (pts.size() > 1 && pts.front() == pts.back()) pts.pop_back();
    // Too few points produce no shape at all, which is not treated as an error.
    if (pts.size() < 3) return;
    auto emit = [&](const std::vector<Vec2>& poly) {
        Shape s;
        s.kind = Shape::Kind::Polygon;
        for (Vec2 p : poly) s.points.push_back(Apply(toBody, p));
        out.push_back(std::move(s));
    };
    // A Box2D polygon must be convex and holds at most eight vertices by default. Other outlines
    // become triangles: a convex one with nine corners turns into seven.
    if (pts.size() <= 8 && IsConvex(pts)) {
        emit(pts);
        return;
    }
    for (auto& tri : Triangulate(pts)) emit(tri);
}

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    MarkShapeDirty();
}

void EdgeCollider2D::BuildShapes(const Affine2& toBody, std::vector<Shape>& out) const {
    // Makes an open chain, one shape per neighbouring pair: four points give three segments, and
    // the last is not joined to the first. Writing i + 1 < size() also keeps an empty list from
    // wrapping below zero.
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
        Shape s;
        s.kind = Shape::Kind::Edge;
        s.points = {Apply(toBody, points_[i] + GetOffset()), Apply(toBody, points_[i + 1] + GetOffset())};
        out.push_back(std::move(s));
    }
}

}  // namespace eng
