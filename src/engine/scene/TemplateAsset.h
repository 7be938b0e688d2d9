#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Node.h"

namespace eng {

// A built template: an inactive prototype under its scene's PrototypeRoot, cloned on demand.
// The prototype belongs to the scene; this object only refers to it and reads as dead once the scene
// (or someone destroying the prototype) has removed it.
class TemplateAsset {
public:
    TemplateAsset(std::string path, Node* prototype);

    const std::string& GetPath() const { return path_; }
    // The root node's name, as the builder gave it.
    const std::string& GetName() const { return name_; }
    // Inactive in hierarchy, so its components have not awoken; null once gone.
    Node* Prototype() const;
    bool IsAlive() const { return Prototype() != nullptr; }

    // A clone named root name + "(Clone)", active when `parent` (or the scene root) is; null when dead.
    Node* Instantiate(Node* parent = nullptr, bool worldPositionStays = false) const;

private:
    std::string path_;
    std::string name_;
    Handle<Node> prototype_;
    mutable bool cloned_ = false;
};

}  // namespace eng
