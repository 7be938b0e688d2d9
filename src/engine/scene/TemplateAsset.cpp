/*
 * Clones a prototype held by handle, checking on every call that it is still alive.
 */
#include "engine/scene/TemplateAsset.h"

#include <utility>

#include "engine/scene/TemplateRegistry.h"

namespace eng {

// The name is copied, so it stays readable after the prototype is gone.
TemplateAsset::TemplateAsset(std::string path, Node* prototype)
    : path_(std::move(path)), name_(prototype ? prototype->GetName() : std::string{}), prototype_(prototype) {}

Node* TemplateAsset::Prototype() const {
    Node* n = prototype_.Get();
    return n && !n->IsDestroying() ? n : nullptr;
}

Node* TemplateAsset::Instantiate(Node* parent, bool worldPositionStays) const {
    Node* proto = Prototype();
    Node* clone = proto ? Node::Instantiate(proto, parent, worldPositionStays) : nullptr;
    if (clone && !cloned_) {
        // Set before Invoke, so a listener that clones this template again does not fire the event
        // twice.
        cloned_ = true;
        TemplateRegistry::Instance().firstCloned.Invoke(*clone);
    }
    return clone;
}

}  // namespace eng
