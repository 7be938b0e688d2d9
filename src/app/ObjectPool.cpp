/*
 * Moves copies between an idle list and a using list. Pop takes from the front of the idle list
 * and Push appends to its end, which gives the queue order. Alloc fills the idle list, first from
 * copies built ahead and then by cloning the template. Handles to destroyed nodes are swept out
 * before counting or taking, so they use up no room under the maximum.
 */
#include "app/ObjectPool.h"

#include <algorithm>

namespace {
bool Live(const eng::Handle<eng::Node>& h) { return h && !h->IsDestroying(); }
}  // namespace

ObjectPool::ObjectPool(eng::Node* m_Template, int increaseCount, bool keepTemplateActive, eng::Node* idleParent,
                       int maxCount)
    : m_Template(m_Template),
      m_KeepTemplateActive(keepTemplateActive),
      m_IncreaseCount(std::max(increaseCount, 0)),
      m_MaxCount(std::max(maxCount, 0)),
      m_IdleParent(idleParent) {}

void ObjectPool::DropDead() {
    auto dead = [](const eng::Handle<eng::Node>& h) { return !Live(h); };
    std::erase_if(m_IdleList, dead);
    std::erase_if(m_UsingList, dead);
}

void ObjectPool::Park(eng::Node* obj) {
    if (m_KeepTemplateActive)
        obj->SetPosition(kParkPosition);
    else
        obj->SetActive(false);
}

void ObjectPool::Alloc(int count) {
    eng::Node* source = m_Template.Get();
    if (!source || source->IsDestroying()) return;
    DropDead();
    // With a maximum of 10 and 8 copies counted, a request for 5 makes 2. A full pool gives 0 or
    // less and the loop does not run; a maximum of 0 means no limit.
    if (m_MaxCount > 0) count = std::min(count, m_MaxCount - Count());
    for (int i = 0; i < count; ++i) {
        eng::Node* copy = nullptr;
        if (!m_Ahead.empty()) {
            copy = eng::Node::Place(std::move(m_Ahead.back()), m_IdleParent.Get());
            m_Ahead.pop_back();
        } else {
            copy = eng::Node::Instantiate(source, m_IdleParent.Get(), false);
        }
        Park(copy);
        m_IdleList.emplace_back(copy);
    }
}

void ObjectPool::MakeAhead(int count) {
    const eng::Node* source = m_Template.Get();
    if (!source || source->IsDestroying()) return;
    count = std::min(count, kMostAhead);
    if (m_MaxCount > 0) count = std::min(count, m_MaxCount - Count());
    // Room for the full number is reserved now, so the lists need not reallocate later while they
    // stay within it.
    const auto most = static_cast<std::size_t>(Count() + std::max(count, 0));
    m_IdleList.reserve(most);
    m_UsingList.reserve(most);
    // The count is a target, not an addition: with 3 waiting, a call for 5 builds 2.
    while (AheadCount() < count) {
        auto copy = eng::Node::CloneAhead(source);
        if (!copy) return;
        m_Ahead.push_back(std::move(copy));
    }
}

eng::Node* ObjectPool::Pop() {
    DropDead();
    // A step of 0 never grows the pool here, so Pop then relies on earlier Alloc calls.
    if (m_IdleList.empty() && m_IncreaseCount >= 1) Alloc(m_IncreaseCount);
    if (m_IdleList.empty()) return nullptr;
    eng::Node* obj = m_IdleList.front().Get();
    m_IdleList.erase(m_IdleList.begin());
    m_UsingList.emplace_back(obj);
    if (!m_KeepTemplateActive) obj->SetActive(true);
    return obj;
}

bool ObjectPool::Push(eng::Node* obj) {
    if (!obj || obj->IsDestroying()) return false;
    auto it = std::find_if(m_UsingList.begin(), m_UsingList.end(),
                           [obj](const eng::Handle<eng::Node>& h) { return h.Get() == obj; });
    if (it == m_UsingList.end()) return false;
    // Moved first, then parked, so that a parked copy really sits at the park position.
    obj->SetParent(m_IdleParent.Get(), false);
    Park(obj);
    m_IdleList.emplace_back(obj);
    m_UsingList.erase(it);
    return true;
}

void ObjectPool::PushAll(const std::function<void(eng::Node*)>& onBeforePush) {
    DropDead();
    while (!m_UsingList.empty()) {
        eng::Node* obj = m_UsingList.back().Get();
        // Taken off the list before the callback, so a Push of the same object from inside it
        // returns false and cannot make a second idle entry.
        m_UsingList.pop_back();
        if (!obj || obj->IsDestroying()) continue;
        if (onBeforePush) onBeforePush(obj);
        obj->SetParent(m_IdleParent.Get(), false);
        Park(obj);
        m_IdleList.emplace_back(obj);
    }
}

void ObjectPool::Clear(bool deleteHolderObject) {
    for (auto& h : m_IdleList)
        if (eng::Node* n = h.Get()) eng::Node::Destroy(n);
    for (auto& h : m_UsingList)
        if (eng::Node* n = h.Get()) eng::Node::Destroy(n);
    m_IdleList.clear();
    m_UsingList.clear();
    // Copies built ahead are owned by unique_ptr, so clearing the list frees them without
    // Node::Destroy.
    m_Ahead.clear();
    if (deleteHolderObject)
        if (eng::Node* holder = m_IdleParent.Get()) eng::Node::Destroy(holder);
}
