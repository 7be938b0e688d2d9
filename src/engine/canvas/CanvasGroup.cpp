/*
 * Combines the enabled groups from a node up to the root, ending after a node with a group that
 * ignores its parents. The static queries walk the hierarchy on each call, while CanvasGroupChain
 * keeps the groups it found and reads their switches afresh.
 */
#include "engine/canvas/CanvasGroup.h"

#include "engine/scene/Node.h"

namespace eng {
namespace {
// The stop takes effect only after the whole node is visited, so the order of groups on one node
// does not matter.
template <class F>
void ForGroupsUp(const Node* node, F&& f) {
    for (const Node* n = node; n; n = n->GetParent()) {
        bool stop = false;
        // Over the node's own list: every selectable asks this each frame, and a copy would cost more.
        for (const auto& c : n->Components()) {
            const auto* g = c->As<CanvasGroup>();
            if (!g || g->IsDestroyed() || !g->IsEnabled()) continue;
            f(*g);
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

// Alphas of 0.5 on the node and 0.5 on its parent give 0.25; without groups the result is 1.
float CanvasGroup::AlphaAt(const Node* node) {
    float a = 1;
    ForGroupsUp(node, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::InteractableAt(const Node* node) {
    bool on = true;
    ForGroupsUp(node, [&](const CanvasGroup& g) { on = on && g.interactable; });
    return on;
}

bool CanvasGroup::BlocksRaycastsAt(const Node* node) {
    bool on = true;
    ForGroupsUp(node, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
    return on;
}

bool CanvasGroupChain::InteractableAt(const Node* node) {
    const std::uint64_t stamp = node ? node->ChainStamp() : 0;
    if (node != node_ || stamp_ != stamp) {
        node_ = node;
        stamp_ = stamp;
        // Groups above one that ignores its parents are stored too, since that flag can be
        // switched without moving the stamp.
        groups_.clear();
        int level = 0;
        for (const Node* n = node; n; n = n->GetParent(), ++level)
            for (const auto& c : n->Components())
                if (auto* g = c->As<CanvasGroup>(); g && !g->IsDestroyed() && g->IsEnabled())
                    groups_.push_back({Handle<CanvasGroup>(g), level});
    }
    bool on = true;
    int stopAfter = -1;  // a group that ignores its parents ends the walk after its own node
    for (const Entry& e : groups_) {
        // If a level 1 group ignores its parents, other level 1 entries still count and level 2
        // ends the loop.
        if (stopAfter >= 0 && e.level > stopAfter) break;
        const CanvasGroup* g = e.group.Get();
        if (!g) continue;
        on = on && g->interactable;
        if (g->ignoreParentGroups && stopAfter < 0) stopAfter = e.level;
    }
    return on;
}

}  // namespace eng
