/*
 * Lends out copies of a prototype node and takes them back for reuse. Spawn prefers the newest
 * live free copy and makes one only when none is left. A copy with a ParticleSystem comes back
 * through Return when that system signals onStopped.
 */
#include "engine/fx/ParticlePool.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {

ParticlePool::ParticlePool(const Node* prototype, Node* holder, int prewarm)
    : prototype_(const_cast<Node*>(prototype)), holder_(holder) {
    for (int i = 0; i < prewarm; ++i)
        if (Node* n = Make()) free_.emplace_back(n);
}

// The callbacks capture this, so they are dropped before the other members go.
ParticlePool::~ParticlePool() { subscriptions_.clear(); }

Node* ParticlePool::Make() {
    Node* proto = prototype_.Get();
    if (!proto) return nullptr;
    Node* copy = Node::Instantiate(proto, holder_.Get());
    copy->SetActive(false);
    ++created_;
    if (auto* ps = copy->GetComponent<ParticleSystem>()) {
        Handle<Node> h(copy);
        // Captures a handle, so a copy that is already gone is ignored.
        subscriptions_.push_back(ps->onStopped.Subscribe([this, h](ParticleSystem&) {
            if (Node* n = h.Get()) Return(n);
        }));
    }
    return copy;
}

Node* ParticlePool::Spawn(Vec3 position, Node* parent) {
    Node* n = nullptr;
    // Entries whose node was destroyed meanwhile are discarded on the way.
    while (!free_.empty() && !n) {
        n = free_.back().Get();
        free_.pop_back();
        if (n && n->IsDestroying()) n = nullptr;
    }
    if (!n) n = Make();
    if (!n) return nullptr;
    n->SetParent(parent ? parent : holder_.Get(), false);
    n->SetPosition(position);
    n->SetActive(false);
    n->SetActive(true);  // plays on activation
    return n;
}

void ParticlePool::Return(Node* copy) {
    if (!copy || copy->IsDestroying()) return;
    for (auto& h : free_)
        if (h.Get() == copy) return;  // returned twice: keep one entry
    copy->SetActive(false);
    copy->SetParent(holder_.Get(), false);
    free_.emplace_back(copy);
}

}  // namespace eng
