/*
 * Decides which physics world bodies, colliders and joints live in, and steps those worlds.
 * Components only put themselves in a queue; Flush works the queues off in the order bodies,
 * colliders, joints, because each kind needs the ones before it. When a world is added, bodies
 * that now resolve elsewhere go through the same queues. OnFixedStep flushes and then steps the
 * worlds in FixedUpdate mode. The layer matrix has a version number, which a world compares with
 * the last one it saw to know when to filter its fixtures again.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {

using namespace physics_detail;

PhysicsSystem::PhysicsSystem(Scene& scene) : scene_(scene), default_(std::make_unique<PhysicsWorld>("Default")) {
    matrix_.fill(kAllLayers);
    RegisterWorld(default_.get());
}

// default_ is still alive here, as members go after this body. The other worlds are owned
// elsewhere and may live on; a null system is what their code tests before it queues anything.
PhysicsSystem::~PhysicsSystem() {
    for (PhysicsWorld* w : worlds_) w->Impl().system = nullptr;
}

PhysicsWorld& PhysicsSystem::ResolveWorld(const Node* node) {
    for (const Node* n = node; n; n = n->GetParent())
        for (auto& c : n->Components())
            if (auto* w = c->As<PhysicsWorld2D>(); w && !w->IsDestroyed() && w->IsActiveAndEnabled()) return w->World();
    return *default_;
}

bool PhysicsSystem::GetLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (matrix_[a] >> b) & 1u;
}

// Writes both rows so the matrix stays symmetric: (3, 5, false) clears bit 5 of row 3 and bit 3 of
// row 5. The version rises only on a real change, since a new one makes each world refilter all
// its fixtures.
void PhysicsSystem::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    if (GetLayerCollision(a, b) == collide) return;
    if (collide) {
        matrix_[a] |= LayerBit(b);
        matrix_[b] |= LayerBit(a);
    } else {
        matrix_[a] &= ~LayerBit(b);
        matrix_[b] &= ~LayerBit(a);
    }
    ++matrixVersion_;
}

LayerMask PhysicsSystem::GetLayerCollisionMask(int layer) const {
    return layer >= 0 && layer < 32 ? matrix_[layer] : 0u;
}

void PhysicsSystem::SetLayerCollisionMask(int layer, LayerMask mask) {
    if (layer < 0 || layer > 31) return;
    for (int other = 0; other < 32; ++other) SetLayerCollision(layer, other, (mask >> other) & 1u);
}

void PhysicsSystem::QueueBody(Rigidbody2D* body) { pendingBodies_.emplace_back(body); }
void PhysicsSystem::QueueCollider(Collider2D* collider) { pendingColliders_.emplace_back(collider); }
void PhysicsSystem::QueueJoint(Joint2D* joint) { pendingJoints_.emplace_back(joint); }

void PhysicsSystem::RegisterWorld(PhysicsWorld* world) {
    if (std::find(worlds_.begin(), worlds_.end(), world) != worlds_.end()) return;
    worlds_.push_back(world);
    world->Impl().system = this;
    worldsChanged_ = true;
}

void PhysicsSystem::UnregisterWorld(PhysicsWorld* world) {
    auto it = std::find(worlds_.begin(), worlds_.end(), world);
    if (it == worlds_.end() || world == default_.get()) return;
    worlds_.erase(it);
    // impl.system stays set until the bodies are gone, because DestroyBody requeues their
    // components through it.
    WorldImpl& impl = world->Impl();
    // Its bodies fall back to the next world up, placed at the next flush.
    while (!impl.bodies.empty()) impl.DestroyBody(impl.bodies.back().get(), true);
    impl.pairs.clear();
    impl.suspended.clear();
    impl.pending.clear();
    impl.system = nullptr;
}

void PhysicsSystem::Flush() {
    // A nested call returns at once. What was queued meanwhile stays in the pending lists, which
    // are not the ones being walked.
    if (flushing_) return;
    if (!worldsChanged_ && pendingBodies_.empty() && pendingColliders_.empty() && pendingJoints_.empty()) return;
    flushing_ = true;

    if (worldsChanged_) {
        worldsChanged_ = false;
        for (PhysicsWorld* w : worlds_) {
            WorldImpl& impl = w->Impl();
            // Collected first, because DestroyBody erases from impl.bodies. The components it
            // requeues are placed further down in this same call.
            std::vector<BodyRecord*> leaving;
            for (auto& r : impl.bodies)
                if (&ResolveWorld(r->node) != w) leaving.push_back(r.get());
            for (BodyRecord* r : leaving) impl.DestroyBody(r, true);
        }
    }

    // Bodies first, so that colliders find them.
    // The queues swap with kept storage (Flush does not re-enter), so a steady stream of pieces queues
    // without allocating.
    flushBodies_.swap(pendingBodies_);
    for (auto& h : flushBodies_) {
        Rigidbody2D* rb = h.Get();
        if (!rb || rb->IsDestroyed() || rb->record_ || !rb->IsActiveAndEnabled()) continue;
        ResolveWorld(rb->GetNode()).Impl().CreateBody(rb);
    }
    flushBodies_.clear();

    flushColliders_.swap(pendingColliders_);
    for (auto& h : flushColliders_) {
        Collider2D* c = h.Get();
        if (!c || c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
        Rigidbody2D* rb = FindBody(c->GetNode());
        if (rb && !rb->IsActiveAndEnabled()) {
            // Its body is off: out of the world until the body's OnEnable queues it again.
            if (c->attached_) c->attached_->world->Impl().Detach(c);
            continue;
        }
        // The collider may come before its body was ever queued, so the body is made here; a later
        // queue entry for it is skipped because record_ is set.
        if (rb && !rb->record_) ResolveWorld(rb->GetNode()).Impl().CreateBody(rb);
        BodyRecord* target = rb ? rb->record_ : nullptr;
        if (c->attached_) {
            // Already in the right place, on its body or on the static body it owns: only its
            // shape is looked at again.
            if (c->attached_ == target || (!target && c->attached_->owner == c)) {
                c->MarkShapeDirty();
                continue;
            }
            c->attached_->world->Impl().Detach(c);
        }
        if (!target) target = ResolveWorld(c->GetNode()).Impl().CreateStaticBody(c);
        target->world->Impl().Attach(c, target);
    }
    flushColliders_.clear();

    // Joints wait until both of their bodies exist in one world.
    flushJoints_.swap(pendingJoints_);
    std::vector<Handle<Joint2D>>& waiting = waitingJoints_;
    waiting.clear();
    for (auto& h : flushJoints_) {
        Joint2D* j = h.Get();
        if (!j || j->IsDestroyed() || !j->IsActiveAndEnabled() || j->joint_) continue;
        if (std::any_of(waiting.begin(), waiting.end(), [j](const Handle<Joint2D>& w) { return w.Get() == j; }))
            continue;
        Rigidbody2D* a = j->GetAttachedRigidbody();
        Rigidbody2D* b = j->GetConnectedBody();
        // No connected body is fine: BuildJoint then ties the joint to the world's ground body.
        bool connectedReady = !b || (!b->IsDestroyed() && b->record_);
        if (!a || !a->record_ || !connectedReady) {
            waiting.push_back(h);
            continue;
        }
        if (b && b->record_->world != a->record_->world) {
            if (!j->warnedWorlds_) Log::Warning("[Physics] a joint cannot join bodies of two worlds: " + j->GetName());
            j->warnedWorlds_ = true;
            waiting.push_back(h);
            continue;
        }
        a->record_->world->Impl().BuildJoint(j, a, b);
    }
    // Waiting joints are tried again at the next Flush, which therefore does not take its early
    // exit.
    for (auto& h : waiting) pendingJoints_.push_back(h);
    flushJoints_.clear();
    waiting.clear();

    flushing_ = false;
}

void PhysicsSystem::OnFixedStep(float dt) {
    Flush();
    // Handlers may add or remove worlds while others step.
    auto worlds = worldsPool_.Lend();
    worlds->assign(worlds_.begin(), worlds_.end());
    for (PhysicsWorld* w : *worlds) {
        // The copy may hold a world that a handler has since removed, so the pointer is only
        // compared until it is found in the live list.
        if (std::find(worlds_.begin(), worlds_.end(), w) == worlds_.end()) continue;
        if (w->GetSimulationMode() != SimulationMode2D::FixedUpdate) continue;
        if (w->Impl().bodies.empty()) continue;
        w->Impl().Step(dt);
    }
}

void PhysicsSystem::OnSceneTeardown() {
    pendingBodies_.clear();
    pendingColliders_.clear();
    pendingJoints_.clear();
}

}  // namespace eng
