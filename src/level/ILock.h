#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Node.h"

// A target that flying weapons reserve before they reach it, so that no more head for it than it has health
// left. The list belongs to the target and outlives its recycling; only the weapons remove their entries.
class ILock {
public:
    virtual ~ILock() = default;

    // Appends the weapon's object (doubles are not checked).
    virtual void AddLock(eng::Node* lockObj) { GetAllLock().emplace_back(lockObj); }
    // Removes one entry of the weapon's object; nothing when it holds none.
    virtual void RemoveLock(eng::Node* lockObj) {
        auto& locks = GetAllLock();
        auto it = std::find_if(locks.begin(), locks.end(),
                               [lockObj](const eng::Handle<eng::Node>& h) { return h.Get() == lockObj; });
        if (it != locks.end()) locks.erase(it);
    }
    // The live list, empty at first.
    virtual std::vector<eng::Handle<eng::Node>>& GetAllLock() { return locks_; }

private:
    std::vector<eng::Handle<eng::Node>> locks_;
};
