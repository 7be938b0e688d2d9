/*
 * Carries a change of the enabled switch through to the hooks. SetEnabled records the wish and, on
 * an active node, goes on to Awake, scene registration, the start queue and OnEnable, or back out
 * through OnDisable. The node's activation walk shares the same flags, so either path can come
 * first.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {

// A copy is a fresh, unattached component with the same settings.
Component::Component(const Component& other)
    : Object(other),
      enabled_(other.enabled_),
      wantUpdate_(other.wantUpdate_),
      wantLateUpdate_(other.wantLateUpdate_),
      wantFixedUpdate_(other.wantFixedUpdate_) {}

Component::~Component() = default;

const std::string& Component::GetName() const {
    static const std::string kNone;
    return node_ ? node_->GetName() : kNone;
}

bool Component::IsActiveAndEnabled() const { return enabledCalled_; }

void Component::SetUpdateIdle(bool idle) {
    if (updateIdle_ == idle) return;
    updateIdle_ = idle;
    // Outside the scene's call lists only the flag is kept.
    if (registered_ && node_) node_->GetScene()->MarkUpdateIdle(this, idle);
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!node_) {
        Node::HierarchyChanged();
        return;
    }
    node_->Changed();
    if (destroyed_) return;
    if (enabled && node_->ActiveInHierarchy() && !enabledCalled_) {
        // A sibling's hook can enable this component before the node's activation walk has reached
        // it.
        if (!awoken_) {
            awoken_ = true;
            Awake();
        }
        enabledCalled_ = true;
        node_->Changed();
        node_->GetScene()->Register(this);
        node_->GetScene()->QueueStart(this);
        OnEnable();
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        node_->Changed();
        node_->GetScene()->Unregister(this);
        OnDisable();
    }
}

}  // namespace eng
