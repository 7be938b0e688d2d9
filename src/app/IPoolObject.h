#pragma once
#include "app/PoolContext.h"

namespace eng {
class Node;
}

// Implemented by pooled components that want spawn and unspawn hooks and choose their pool's sizes.
class IPoolObject {
public:
    virtual ~IPoolObject() = default;
    virtual void OnSpawn() = 0;
    virtual void OnUnspawn() = 0;
    virtual int PreInitCountInPool() = 0;
    virtual int IncreaseCountInPool() = 0;
    virtual int MaxCountInPool() = 0;
    virtual eng::Node* AttachedSceneObject() = 0;
    virtual PoolContext& poolContext() = 0;
};
