#pragma once
#include <vector>

#include "engine/canvas/Image.h"
#include "engine/core/Handle.h"

namespace eng {
class Node;
}

// The owner of buffs: a level piece.
class IBuffable {
public:
    virtual ~IBuffable() = default;
    virtual eng::Node* GetBuffSceneObject() = 0;
    // The images that make up the owner's look, inactive ones included; a buff may tint them.
    virtual std::vector<eng::Handle<eng::Image>> images() = 0;
    virtual void images(std::vector<eng::Handle<eng::Image>> /*value*/) {}
};
