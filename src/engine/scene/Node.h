#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/NodeLayoutListener.h"

namespace eng {

class Scene;

// A scene object: name, tag, layer, active flag, transform, ordered children and components.
// The parent owns its children, the node owns its components; hold Handle<Node> anywhere else.
class Node final : public Object {
public:
    static constexpr const char* kName = "Node";

    // Creates an active node in the current scene, under `parent` (or at the scene's root).
    static Node* Create(std::string name, Node* parent = nullptr);
    // Deep clone with components; the clone's name is the source name + "(Clone)".
    static Node* Instantiate(const Node* source, Node* parent = nullptr, bool worldPositionStays = false);
    // The same clone built ahead of its use: inactive, outside the scene, its objects unnumbered and no hook run.
    // Place numbers it and does the rest of Instantiate then, so that the placed copy is the one Instantiate would
    // make at that moment, provided the source has not changed since. Null when a component's copy made objects
    // beyond the clone's own (they could not be numbered in Instantiate's order).
    static std::unique_ptr<Node> CloneAhead(const Node* source);
    static Node* Place(std::unique_ptr<Node> clone, Node* parent = nullptr);
    // Deferred: detached and deactivated now, OnDestroy and freed at the end of the frame.
    static void Destroy(Node* node);
    static void Destroy(Component* component);
    // First active node of that name in the current scene (pre-order), or null.
    static Node* Find(std::string_view name, bool includeInactive = false);

    ~Node() override;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    Scene* GetScene() const { return scene_; }

    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& GetTag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int GetLayer() const { return layer_; }
    void SetLayer(int layer);
    void SetLayerRecursive(int layer);

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroying() const { return destroying_; }

    // Hierarchy. A null parent means the scene's root level.
    Node* GetParent() const;
    void SetParent(Node* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    // Room for `count` children, for a parent whose copies built ahead are placed under it later.
    void ReserveChildren(int count) { children_.reserve(static_cast<std::size_t>(count)); }
    Node* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Node* ancestor) const;
    // Direct child by name, or a relative path of names "Parent/img_Item".
    Node* FindChild(std::string_view pathOrName) const;
    // Pre-order search of this subtree, this node first; inactive nodes included.
    Node* DeepFind(std::string_view name);
    // Pre-order visit of this subtree; return false from fn to skip a node's children.
    void Visit(const std::function<bool(Node&)>& fn);

    // Transform: 2D with a z value carried along; rotation is the z Euler angle in degrees.
    Vec3 GetLocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    Vec3 GetLocalEulerAngles() const { return {0, 0, localRotationZ_}; }
    void SetLocalEulerAngles(Vec3 euler);
    float GetLocalRotationZ() const { return localRotationZ_; }
    void SetLocalRotationZ(float degrees) { SetLocalEulerAngles({0, 0, degrees}); }
    Vec3 GetLocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);
    void SetLocalScale(float s) { SetLocalScale(Vec3{s, s, s}); }

    Vec3 GetPosition() const;
    void SetPosition(Vec3 worldPosition);
    float GetRotationZ() const;
    void SetRotationZ(float worldDegrees);
    Vec3 GetLossyScale() const;
    const Affine2& LocalToWorld() const;
    Affine2 WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().Apply(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocal().Apply(world); }
    // Counts every change of this node's world transform (own or an ancestor's); physics uses it.
    std::uint64_t TransformVersion() const;
    // Rises with every change anywhere of parents, child lists, attached components or what is active and
    // enabled: what is worked out from the hierarchy can be kept until it moves.
    static std::uint64_t HierarchyStamp();
    // Moves with every such change at this node or below it (child order included): what is gathered from a
    // subtree, such as a canvas's hit list, is kept while its root's stamp holds.
    std::uint64_t SubtreeStamp() const { return subtreeStamp_; }
    // Moves with every change of this node's or an ancestor's parent, components or enabled and active state:
    // what is worked out from the way down to a node (the groups or canvases above it) is kept while it holds.
    std::uint64_t ChainStamp() const { return chainDirty_ ? FreshChainStamp() : chainStamp_; }

    // Weak: the listener takes itself off before it goes (see NodeLayoutListener.h).
    void SetLayoutListener(NodeLayoutListener* listener) { layoutListener_ = listener; }
    NodeLayoutListener* LayoutListener() const { return layoutListener_; }

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = c->template As<T>(); t && !c->destroyed_) return t;
        return nullptr;
    }
    // The first live T that `pred` accepts, without building a list.
    template <class T, class Pred>
    T* FindComponent(Pred&& pred) const {
        for (auto& c : components_)
            if (auto* t = c->template As<T>(); t && !c->destroyed_ && pred(*t)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = c->template As<T>(); t && !c->destroyed_) out.push_back(t);
        return out;
    }
    template <class T, class... Args>
    T* GetOrAddComponent(Args&&... args) {
        if (auto* t = GetComponent<T>()) return t;
        return AddComponent<T>(std::forward<Args>(args)...);
    }
    // Pre-order over this subtree, this node first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        T* found = nullptr;
        Visit([&](Node& n) {
            if (found || (!includeInactive && !n.activeInHierarchy_)) return false;
            found = n.GetComponent<T>();
            return !found;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        Visit([&](Node& n) {
            if (!includeInactive && !n.activeInHierarchy_) return false;
            for (auto* t : n.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    // This node first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->GetParent())
            if (auto* t = n->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    void AttachComponent(std::unique_ptr<Component> component);

private:
    friend class Scene;
    friend class Component;

    explicit Node(Scene* scene, std::string name);

    static std::unique_ptr<Node> BuildClone(const Node& source);
    static Node* Attach(std::unique_ptr<Node> clone, Node* parent, const Vec3* worldPosition);
    void NumberSubtree();

    void AddChildAt(std::unique_ptr<Node> child, int index);
    std::unique_ptr<Node> DetachChild(Node* child);
    void UpdateActiveInHierarchy(bool parentActive);
    void ActivateComponents();
    void DeactivateComponents();
    void MarkWorldDirty();  // this node's own transform or parent changed
    void MarkSubtreeDirty();
    static void HierarchyChanged();
    // The node's subtree changed: its stamp and every ancestor's move.
    void SubtreeChanged();
    // The node's parent, components or state changed: the chains of its whole subtree move.
    void ChainChanged();
    // Both, as most changes at a node are.
    void Changed() {
        SubtreeChanged();
        ChainChanged();
    }
    void MarkChainDirty();
    std::uint64_t FreshChainStamp() const;
    void SetActiveFlags(bool parentActive);
    void ChildrenChanged() {
        if (layoutListener_) layoutListener_->NodeChildrenChanged();
    }

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    bool isRootContainer_ = false;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;

    Vec3 localPosition_{};
    float localRotationZ_ = 0;
    Vec3 localScale_{1, 1, 1};
    mutable Affine2 world_{};
    mutable bool worldDirty_ = true;
    std::uint64_t localStamp_ = 0;
    mutable std::uint64_t worldStamp_ = 0;  // TransformVersion as of the last world_ update
    NodeLayoutListener* layoutListener_ = nullptr;
    std::uint64_t subtreeStamp_ = 0;
    std::uint64_t chainOwn_ = 0;  // the last change at this node itself
    // The newest own change along the way from the root, good while clean (as the world transform's).
    mutable std::uint64_t chainStamp_ = 0;
    mutable bool chainDirty_ = true;
};

template <class T>
T* Component::GetComponent() const {
    return node_ ? node_->GetComponent<T>() : nullptr;
}

// Source-to-clone object map of one Instantiate, for RemapReferences.
class CloneMap {
public:
    void Add(const Object* source, Object* clone) { pairs_.emplace_back(source, clone); }
    Object* Find(const Object* source) const {
        for (auto& [s, c] : pairs_)
            if (s == source) return c;
        return nullptr;
    }
    // A handle into the cloned tree is pointed at the clone; one to outside stays.
    template <class T>
    [[nodiscard]] Handle<T> Remap(const Handle<T>& h) const {
        T* src = h.Get();
        if (!src) return h;
        if (Object* c = Find(static_cast<const Object*>(src))) return Handle<T>(dynamic_cast<T*>(c));
        return h;
    }

private:
    std::vector<std::pair<const Object*, Object*>> pairs_;
};

}  // namespace eng
