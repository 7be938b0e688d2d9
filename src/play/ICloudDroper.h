#pragma once
#include <any>
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace eng {
class Node;
}

// A special item the dropper holds for one drop in place of the waiting piece (the all-purpose piece).
class ICloudDroper {
public:
    // How the item reports to the game: a key and a value (e.g. "AllPurposePM" with a map of its result).
    using CustomAction = std::function<void(const std::string& key, const std::any& value)>;

    virtual ~ICloudDroper() = default;

    virtual CustomAction customAction() const = 0;
    virtual void customAction(CustomAction action) = 0;
    // The item's scene object.
    virtual eng::Node* ICloudDroperObj() = 0;
    // Starts its physics with a velocity (world units per second).
    virtual void EnableDroper(eng::Vec2 velocity) = 0;
    // Stops its physics: it hangs where it is and touches nothing.
    virtual void DisabeDroper() = 0;
    // Gives it back to its owner.
    virtual void Recycle() = 0;
};
