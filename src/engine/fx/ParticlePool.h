#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {

class Node;

// Copies of one effect, reused: Spawn activates a copy (its particle systems play on activation), and
// the copy comes back by itself once its root ParticleSystem has stopped.
class ParticlePool {
public:
    // `prototype` is cloned for each copy; copies wait, inactive, under `holder` (the scene root if null).
    explicit ParticlePool(const Node* prototype, Node* holder = nullptr, int prewarm = 0);
    ~ParticlePool();
    ParticlePool(const ParticlePool&) = delete;
    ParticlePool& operator=(const ParticlePool&) = delete;

    // An active copy at `position` (canvas units) under `parent` (the holder if null).
    Node* Spawn(Vec3 position, Node* parent = nullptr);
    void Return(Node* copy);
    int Available() const { return static_cast<int>(free_.size()); }
    int Created() const { return created_; }

private:
    Node* Make();

    Handle<Node> prototype_;
    Handle<Node> holder_;
    std::vector<Handle<Node>> free_;
    std::vector<Subscription> subscriptions_;
    int created_ = 0;
};

}  // namespace eng
