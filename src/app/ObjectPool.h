#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Node.h"

// A pool of scene objects cloned from a template, reused as a queue: the copy idle longest comes out
// first. Idle copies wait under m_IdleParent, deactivated, or (keep-active mode) active and parked at
// world position (0, -1000, 0). Holds handles, so copies destroyed elsewhere drop out.
class ObjectPool {
public:
    static constexpr eng::Vec3 kParkPosition{0, -1000, 0};

    ObjectPool(eng::Node* m_Template, int increaseCount = 1, bool keepTemplateActive = false,
               eng::Node* idleParent = nullptr, int maxCount = 0);

    // Makes up to `count` idle copies (fewer when the maximum leaves less room).
    void Alloc(int count);
    // Builds copies ahead (outside the scene, unnumbered) until `count` wait, at most kMostAhead: the copies
    // Alloc makes later take them, as alike as if made then, without building anything in that frame.
    // Only for a template that no longer changes (a template asset's prototype).
    void MakeAhead(int count);
    int AheadCount() const { return static_cast<int>(m_Ahead.size()); }
    static constexpr int kMostAhead = 24;
    // The idle copy idle longest, growing by the step when empty; null when nothing is available.
    // It stays under the idle parent at its place; callers move and parent it.
    eng::Node* Pop();
    // Only a live copy that this pool handed out is taken back; otherwise false.
    bool Push(eng::Node* obj);
    // Every handed-out copy back, last first.
    void PushAll(const std::function<void(eng::Node*)>& onBeforePush = nullptr);
    // Destroys every copy (also the ones handed out) and, when asked, the idle parent.
    void Clear(bool deleteHolderObject);

    // Idle plus in use.
    int Count() const { return static_cast<int>(m_IdleList.size() + m_UsingList.size()); }
    int IdleCount() const { return static_cast<int>(m_IdleList.size()); }
    int UsingCount() const { return static_cast<int>(m_UsingList.size()); }
    eng::Node* IdleParent() const { return m_IdleParent.Get(); }
    eng::Node* Template() const { return m_Template.Get(); }

private:
    void Park(eng::Node* obj);
    void DropDead();

    eng::Handle<eng::Node> m_Template;
    bool m_KeepTemplateActive;
    int m_IncreaseCount;
    int m_MaxCount;
    eng::Handle<eng::Node> m_IdleParent;
    std::vector<eng::Handle<eng::Node>> m_IdleList;
    std::vector<eng::Handle<eng::Node>> m_UsingList;
    std::vector<std::unique_ptr<eng::Node>> m_Ahead;
};
