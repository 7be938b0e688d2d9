#pragma once
#include "app/IPoolObject.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace testsupport {

// A pooled component for the pool tests: two made up front, one more at a time, three at most; counts its spawns.
class PooledChip : public eng::Component, public IPoolObject {
    ENG_COMPONENT(PooledChip)
public:
    PooledChip() = default;
    PooledChip(const PooledChip& other) : eng::Component(other) {}
    PoolContext ctx;
    int spawns = 0;
    void OnSpawn() override { ++spawns; }
    void OnUnspawn() override {}
    int PreInitCountInPool() override { return 2; }
    int IncreaseCountInPool() override { return 1; }
    int MaxCountInPool() override { return 3; }
    eng::Node* AttachedSceneObject() override { return GetNode(); }
    PoolContext& poolContext() override { return ctx; }
};

}  // namespace testsupport
