#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "app/IPoolObject.h"
#include "app/ObjectPoolT.h"
#include "engine/core/Handle.h"

namespace eng {
class Node;
}

// Pools of IPoolObject templates by id, each parked under its own "pool_<template name>" node below a holder.
// Sizes come from the template's IPoolObject; every taken object's PoolContext puts it back through `putBack`.
// The game-wide PoolManager and a window's UIPoolSet differ only in how they key and where they hang.
class TemplatePools {
public:
    using PutBackFn = std::function<bool(IPoolObject*)>;

    // `owner` names the logs ("PoolManager : CreateNewPool() : ...").
    explicit TemplatePools(std::string owner) : owner_(std::move(owner)) {}

    // The pool of `id`, made from `templateObj` on first use (pre-filled when `preInit`); null, with one log
    // line, when the template is missing or carries no IPoolObject.
    ObjectPoolT<IPoolObject>* PoolFor(int id, eng::Node* templateObj, std::string_view templateName, eng::Node* holder,
                                      bool preInit);
    bool Contains(int id) const { return pools_.contains(id); }
    IPoolObject* TakeOut(int id, eng::Node* templateObj, std::string_view templateName, eng::Node* holder,
                         PutBackFn putBack);
    bool PutBack(IPoolObject* obj);
    void PutBackAll();
    void Clear();

private:
    std::string owner_;
    std::map<int, std::unique_ptr<ObjectPoolT<IPoolObject>>> pools_;
};
