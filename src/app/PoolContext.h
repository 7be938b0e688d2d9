#pragma once
#include <functional>

class IPoolObject;

// Where a pooled object came from and how it goes back.
struct PoolContext {
    int poolId = 0;
    std::function<bool(IPoolObject*)> putback;
};
