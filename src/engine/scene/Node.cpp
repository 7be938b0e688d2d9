/*
 * Builds and changes the node tree and keeps active state, cached world transforms and change
 * stamps in step with it. A parent's list owns its children, so a move takes the node out with
 * DetachChild, puts it in with AddChildAt, marks its transform dirty and then updates its active
 * state, which may run component hooks. World matrices and chain stamps are marked dirty downwards
 * and worked out again when read, while subtree stamps are written upwards at once. Cloning builds
 * a detached, inactive copy and leaves the hooks to Attach.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {
// Each counter serves all nodes together, so stamps of different nodes can be compared and the
// larger one is the later change.
std::uint64_t gTransformCounter = 0;
std::uint64_t gHierarchyCounter = 1;

}  // namespace

std::uint64_t Node::HierarchyStamp() { return gHierarchyCounter; }
void Node::HierarchyChanged() { ++gHierarchyCounter; }

// The node and its ancestors get the same new stamp, so a cache held at any height above sees the
// change; siblings and nodes below keep theirs.
void Node::SubtreeChanged() {
    const std::uint64_t stamp = ++gHierarchyCounter;
    for (Node* n = this; n; n = n->parent_) n->subtreeStamp_ = stamp;
}

// The own stamp rises even on a node that is already dirty: the walk then stops at once, but the
// next read still finds the new number.
void Node::ChainChanged() {
    chainOwn_ = ++gHierarchyCounter;
    MarkChainDirty();
}

void Node::MarkChainDirty() {
    // As with world transforms, a dirty node's descendants are all dirty already.
    if (chainDirty_) return;
    chainDirty_ = true;
    for (auto& c : children_) c->MarkChainDirty();
}

// Own stamps of 4 at the root, 9 at the parent and 6 here give 9. Asking the parent through
// ChainStamp cleans it first, which keeps the rule MarkChainDirty's early stop relies on: a clean
// node has clean ancestors.
std::uint64_t Node::FreshChainStamp() const {
    // Stamps come from one rising counter, so the newest own change along the way moves with any change on it.
    chainStamp_ = parent_ ? std::max(chainOwn_, parent_->ChainStamp()) : chainOwn_;
    chainDirty_ = false;
    return chainStamp_;
}

Node::Node(Scene* scene, std::string name) : scene_(scene), name_(std::move(name)) {}

Node::~Node() {
    // Children first, then own components, so that no component outlives what it sits on.
    children_.clear();
    components_.clear();
}

Node* Node::Create(std::string name, Node* parent) { return Scene::Current().CreateNode(std::move(name), parent); }

Node* Node::Find(std::string_view name, bool includeInactive) { return Scene::Current().Find(name, includeInactive); }

void Node::SetLayer(int layer) {
    ENG_ASSERT(layer >= 0 && layer < 32 && "layers are 0..31");
    layer_ = layer;
}

void Node::SetLayerRecursive(int layer) {
    Visit([layer](Node& n) {
        n.SetLayer(layer);
        return true;
    });
}

// Hides the scene's root container, so a top-level node reports null although parent_ is set.
// Transforms climb through this method and leave the container out; active state and stamps use
// parent_ directly.
Node* Node::GetParent() const { return parent_ && !parent_->isRootContainer_ ? parent_ : nullptr; }

Node* Node::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[index].get();
}

int Node::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& v = parent_->children_;
    for (std::size_t i = 0; i < v.size(); ++i)
        if (v[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& v = parent_->children_;
    int cur = GetSiblingIndex();
    index = std::clamp(index, 0, static_cast<int>(v.size()) - 1);
    if (cur == index) return;
    auto self = std::move(v[cur]);
    v.erase(v.begin() + cur);
    // The index counts after the removal: moving A to 2 in A, B, C, D leaves B, C, D and inserts
    // before D, giving B, C, A, D.
    v.insert(v.begin() + index, std::move(self));
    parent_->SubtreeChanged();  // a reorder changes the child list as much as an addition does
    parent_->ChildrenChanged();
}

void Node::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* n = this; n; n = n->parent_)
        if (n == ancestor) return true;
    return false;
}

// Takes the first child of a matching name at each level and does not go back: with two children A
// of which only the second holds B, "A/B" gives null. An empty path gives null too, not this node.
Node* Node::FindChild(std::string_view path) const {
    const Node* cur = this;
    while (cur && !path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(cur == this ? nullptr : cur);
}

// Visit cannot be stopped as a whole, so once a match is held the lambda turns away each further
// node before its children are walked.
Node* Node::DeepFind(std::string_view name) {
    Node* found = nullptr;
    Visit([&](Node& n) {
        if (found) return false;
        if (n.name_ == name) found = &n;
        return !found;
    });
    return found;
}

void Node::Visit(const std::function<bool(Node&)>& fn) {
    if (!fn(*this)) return;
    // Index loop: fn may add children; removal during a visit is deferred by Destroy.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->Visit(fn);
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Having no parent counts as having an inactive one, so a detached clone only records the flag
    // and runs no hook.
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : false;
    UpdateActiveInHierarchy(parentActive);
    if (parent_) parent_->ChildrenChanged();
}

void Node::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_ && !destroying_;
    if (now == activeInHierarchy_) return;
    if (now) {
        // Awake and OnEnable run node by node, pre-order, as each node becomes active.
        activeInHierarchy_ = true;
        Changed();
        ActivateComponents();
        if (layoutListener_ && activeInHierarchy_) layoutListener_->NodeActivated();
        for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(true);
    } else {
        // The flag falls after the components are told, so OnDisable still sees this node as
        // active in the hierarchy.
        DeactivateComponents();
        activeInHierarchy_ = false;
        Changed();
        for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(false);
    }
}

// Hooks may add components, so the loop goes by index and reads the size and the active flag
// afresh each round; a hook that deactivates the node ends it.
void Node::ActivateComponents() {
    for (std::size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        if (c->enabled_ && !c->enabledCalled_ && activeInHierarchy_) {
            // Set before OnEnable, so that a component which disables itself in there is
            // unregistered and gets its OnDisable.
            c->enabledCalled_ = true;
            Changed();
            scene_->Register(c);
            scene_->QueueStart(c);
            c->OnEnable();
        }
    }
}

// Routines stop on disabled components as well. OnDisable goes only to those whose OnEnable ran,
// so the two hooks pair up, and enabled_ is left alone so that ActivateComponents can bring the
// component back later.
void Node::DeactivateComponents() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        c->StopAllRoutines();
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            Changed();
            scene_->Unregister(c);
            c->OnDisable();
        }
    }
}

void Node::AttachComponent(std::unique_ptr<Component> component) {
    ENG_ASSERT(component && !component->node_ && "a component belongs to one node");
    Component* c = component.get();
    c->node_ = this;
    // Looked up now that the object is fully built: typeid inside a base constructor would name
    // the base class, and the cached pointer would keep it.
    c->Class();
    components_.push_back(std::move(component));
    Changed();
    if (activeInHierarchy_) {
        c->awoken_ = true;
        c->Awake();
        // Awake may have disabled or destroyed the component, deactivated the node or already
        // caused OnEnable through SetEnabled, so each is checked again.
        if (c->enabled_ && activeInHierarchy_ && !c->destroyed_ && !c->enabledCalled_) {
            c->enabledCalled_ = true;
            Changed();
            scene_->Register(c);
            scene_->QueueStart(c);
            c->OnEnable();
        }
    }
}

// Moves ownership and stamps only; active state and the world transform are left to the caller. An
// index outside 0..ChildCount() appends, and the listener is told last, when the list is complete.
void Node::AddChildAt(std::unique_ptr<Node> child, int index) {
    SubtreeChanged();
    child->parent_ = this;
    child->ChainChanged();
    // Room for two from the first child on: a slot that takes its new child before the old one leaves (a
    // skin swapped, a pooled copy parked) grows nothing then.
    if (children_.capacity() < 2) children_.reserve(2);
    if (index < 0 || index > ChildCount())
        children_.push_back(std::move(child));
    else
        children_.insert(children_.begin() + index, std::move(child));
    ChildrenChanged();
}

// Hands ownership to the caller; dropping the result frees the node. Its active flag stays as it
// was, which lets SetParent fire hooks only when the new parent changes it. A node that is not a
// child gives null.
std::unique_ptr<Node> Node::DetachChild(Node* child) {
    SubtreeChanged();
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (it->get() == child) {
            auto owned = std::move(*it);
            children_.erase(it);
            owned->parent_ = nullptr;
            owned->ChainChanged();
            ChildrenChanged();
            return owned;
        }
    }
    return nullptr;
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
    if (destroying_) return;
    Node* target = parent ? parent : &scene_->Root();
    if (target == parent_) return;
    ENG_ASSERT(!target->IsChildOf(this) && "a node cannot become its own descendant");
    // Read before detaching, because all three are worked out through the old parent.
    Vec3 worldPos = GetPosition();
    float worldRot = GetRotationZ();
    Vec3 lossy = GetLossyScale();
    auto owned = parent_->DetachChild(this);
    target->AddChildAt(std::move(owned), -1);
    // Solves for the local values that give the old world pose: a scale of 6 under a parent of 2
    // becomes 3, and 90 degrees under a parent at 30 become 60. No local scale can undo a parent
    // scale of 0, so that axis gets 0.
    if (worldPositionStays) {
        Vec3 parentScale = target->isRootContainer_ ? Vec3::One() : target->GetLossyScale();
        auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
        localScale_ = {safeDiv(lossy.x, parentScale.x), safeDiv(lossy.y, parentScale.y),
                       safeDiv(lossy.z, parentScale.z)};
        localRotationZ_ = worldRot - (target->isRootContainer_ ? 0.0f : target->GetRotationZ());
        localPosition_ = target->isRootContainer_ ? worldPos : target->InverseTransformPoint(worldPos);
    }
    MarkWorldDirty();
    UpdateActiveInHierarchy(target->activeInHierarchy_);
    if (layoutListener_) layoutListener_->NodeParentChanged();
}

void Node::MarkWorldDirty() {
    // Raised even when the node is already dirty, so that TransformVersion moves with each change.
    localStamp_ = ++gTransformCounter;
    MarkSubtreeDirty();
}

void Node::MarkSubtreeDirty() {
    // A dirty node's descendants are all dirty already, so the walk stops there.
    if (worldDirty_) return;
    worldDirty_ = true;
    for (auto& c : children_) c->MarkSubtreeDirty();
}

std::uint64_t Node::TransformVersion() const {
    // A clean node's ancestors are clean too (marking dirty reaches the whole subtree), so what the last
    // world update saw still holds.
    if (!worldDirty_) return worldStamp_;
    // Stamps come from one rising counter, so the newest along the chain changes with any world change; the
    // first clean ancestor already holds the newest above it.
    std::uint64_t v = localStamp_;
    // With an own stamp of 5, a dirty parent at 9 and a clean grandparent whose worldStamp_ is 7,
    // the answer is 9, the number LocalToWorld would store, but no matrix is computed.
    for (const Node* p = GetParent(); p; p = p->GetParent()) {
        if (!p->worldDirty_) return std::max(v, p->worldStamp_);
        v = std::max(v, p->localStamp_);
    }
    return v;
}

void Node::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    MarkWorldDirty();
    if (layoutListener_) layoutListener_->NodeMoved();
}

void Node::SetLocalEulerAngles(Vec3 euler) {
    // Only z is used; x and y are dropped.
    localRotationZ_ = euler.z;
    MarkWorldDirty();
}

void Node::SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkWorldDirty();
}

const Affine2& Node::LocalToWorld() const {
    if (worldDirty_) {
        Affine2 local = Affine2::TRS(localPosition_, localRotationZ_, localScale_);
        const Node* p = GetParent();
        // This brings the parent up to date first, so its worldStamp_ read on the next line is
        // current.
        world_ = p ? p->LocalToWorld() * local : local;
        worldStamp_ = p ? std::max(localStamp_, p->worldStamp_) : localStamp_;
        worldDirty_ = false;
    }
    return world_;
}

Vec3 Node::GetPosition() const {
    const Affine2& m = LocalToWorld();
    return {m.tx, m.ty, m.tz};
}

void Node::SetPosition(Vec3 worldPosition) {
    const Node* p = GetParent();
    SetLocalPosition(p ? p->InverseTransformPoint(worldPosition) : worldPosition);
}

// Sums the angles without wrapping, so 350 under a parent at 20 gives 370.
float Node::GetRotationZ() const {
    float r = localRotationZ_;
    for (const Node* p = GetParent(); p; p = p->GetParent()) r += p->localRotationZ_;
    return r;
}

void Node::SetRotationZ(float worldDegrees) {
    const Node* p = GetParent();
    SetLocalRotationZ(worldDegrees - (p ? p->GetRotationZ() : 0.0f));
}

// Multiplies the local scales axis by axis and ignores rotation, so under a rotated parent of
// uneven scale it is only an approximation.
Vec3 Node::GetLossyScale() const {
    Vec3 s = localScale_;
    for (const Node* p = GetParent(); p; p = p->GetParent()) s = Vec3::Scale(s, p->localScale_);
    return s;
}

std::unique_ptr<Node> Node::BuildClone(const Node& source) {
    Scene& scene = Scene::Current();
    CloneMap map;
    // Pass 1: the node tree, inactive and detached, so no hook runs before the whole clone exists.
    std::function<std::unique_ptr<Node>(const Node&)> cloneNode = [&](const Node& src) {
        auto n = std::unique_ptr<Node>(new Node(&scene, src.name_));
        map.Add(&src, n.get());
        n->tag_ = src.tag_;
        n->layer_ = src.layer_;
        n->activeSelf_ = src.activeSelf_;
        n->localPosition_ = src.localPosition_;
        n->localRotationZ_ = src.localRotationZ_;
        n->localScale_ = src.localScale_;
        for (auto& c : src.components_) {
            if (c->destroyed_) continue;
            auto copy = c->CloneComponent();
            copy->node_ = n.get();
            copy->Class();
            map.Add(c.get(), copy.get());
            n->components_.push_back(std::move(copy));
        }
        for (auto& child : src.children_) {
            if (child->destroying_) continue;
            n->AddChildAt(cloneNode(*child), -1);
        }
        return n;
    };
    auto clone = cloneNode(source);
    clone->name_ += "(Clone)";
    // Remapping waits for the full map, since a handle may refer to a node or component that is
    // copied later than its holder.
    clone->Visit([&](Node& n) {
        for (auto& c : n.components_) c->RemapReferences(map);
        return true;
    });
    return clone;
}

Node* Node::Attach(std::unique_ptr<Node> clone, Node* parent, const Vec3* worldPosition) {
    Scene& scene = Scene::Current();
    ENG_ASSERT(clone->scene_ == &scene && "a clone is placed in the scene it was built in");
    Node* raw = clone.get();
    Node* target = parent ? parent : &scene.Root();
    target->AddChildAt(std::move(clone), -1);
    // Set after parenting, because SetPosition converts through the new parent, and before
    // activation, so that Awake and OnEnable find the node in place.
    if (worldPosition) raw->SetPosition(*worldPosition);
    raw->MarkWorldDirty();
    raw->UpdateActiveInHierarchy(target->activeInHierarchy_);
    return raw;
}

Node* Node::Instantiate(const Node* source, Node* parent, bool worldPositionStays) {
    ENG_ASSERT(source && "Instantiate needs a source");
    auto clone = BuildClone(*source);
    if (!worldPositionStays) return Attach(std::move(clone), parent, nullptr);
    // Only the world position is kept; rotation and scale stay as copied and combine with the new
    // parent's.
    const Vec3 at = source->GetPosition();
    return Attach(std::move(clone), parent, &at);
}

// Instantiate numbers as it builds: each node, then its components, then its children.
void Node::NumberSubtree() {
    TakeNumber();
    for (auto& c : components_) c->TakeNumber();
    for (auto& child : children_) child->NumberSubtree();
}

std::unique_ptr<Node> Node::CloneAhead(const Node* source) {
    ENG_ASSERT(source && "CloneAhead needs a source");
    Object::DeferNumbers defer;
    auto clone = BuildClone(*source);
    int own = 0;
    clone->Visit([&](Node& n) {
        // Each node counts itself and its components: a root with two and a child with one make 3
        // + 2 = 5. If a copy made more objects than that, the counts differ and the clone is
        // freed.
        own += 1 + static_cast<int>(n.components_.size());
        return true;
    });
    if (own != defer.Made()) return nullptr;
    return clone;
}

Node* Node::Place(std::unique_ptr<Node> clone, Node* parent) {
    ENG_ASSERT(clone && !clone->parent_ && "Place takes a clone from CloneAhead");
    // Comes before Attach, whose hooks may create objects that would otherwise be numbered ahead
    // of the clone.
    clone->NumberSubtree();
    return Attach(std::move(clone), parent, nullptr);
}

void Node::Destroy(Node* node) {
    if (!node || node->destroying_ || node->isRootContainer_) return;
    Scene* scene = node->scene_;
    // Deactivation comes first, so OnDisable runs while the node still has its parent. Marking the
    // whole subtree afterwards keeps UpdateActiveInHierarchy from turning any of it on again.
    node->UpdateActiveInHierarchy(false);
    node->Visit([](Node& n) {
        n.destroying_ = true;
        return true;
    });
    auto owned = node->parent_->DetachChild(node);
    scene->QueueDestroy(std::move(owned));
}

void Node::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    Node* node = component->node_;
    component->StopAllRoutines();
    if (component->enabledCalled_) {
        component->enabledCalled_ = false;
        node->Changed();
        node->scene_->Unregister(component);
        component->OnDisable();
    }
    component->destroyed_ = true;
    // Also reached by components that were not enabled, and takes out one that its own OnDisable
    // switched on again.
    node->scene_->Unregister(component);
    node->Changed();
    auto& v = node->components_;
    // Searched for only now, since OnDisable may have added or removed components and so moved the
    // entry.
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (it->get() == component) {
            auto owned = std::move(*it);
            v.erase(it);
            node->scene_->QueueDestroy(std::move(owned));
            return;
        }
    }
}

}  // namespace eng
