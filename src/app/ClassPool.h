#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "app/IClassPool.h"

// A queue of plain default-constructed objects. The pool owns every object, also the ones handed out
// (so Clear ends them: only call it when no borrower is left). Nothing is reset: callers reset what they reuse.
template <class T>
class ClassPool : public IClassPool {
public:
    explicit ClassPool(int increaseCount = 1, int maxCount = 0)
        : m_IncreaseCount(std::max(increaseCount, 0)), m_MaxCount(std::max(maxCount, 0)) {}

    void Alloc(int count) {
        if (m_MaxCount > 0) count = std::min(count, m_MaxCount - Count());
        for (int i = 0; i < count; ++i) m_IdleList.push_back(std::make_unique<T>());
    }

    T* Pop() {
        if (m_IdleList.empty() && m_IncreaseCount >= 1) Alloc(m_IncreaseCount);
        if (m_IdleList.empty()) return nullptr;
        std::unique_ptr<T> obj = std::move(m_IdleList.front());
        m_IdleList.erase(m_IdleList.begin());
        T* raw = obj.get();
        m_UsingList.push_back(std::move(obj));
        return raw;
    }

    // Only an object this pool handed out; false otherwise (a second push included).
    bool Push(T* obj) {
        auto it = std::find_if(m_UsingList.begin(), m_UsingList.end(), [obj](auto& p) { return p.get() == obj; });
        if (!obj || it == m_UsingList.end()) return false;
        m_IdleList.push_back(std::move(*it));
        m_UsingList.erase(it);
        return true;
    }

    void PushAll(const std::function<void(T*)>& onBeforePush = nullptr) {
        while (!m_UsingList.empty()) {
            std::unique_ptr<T> obj = std::move(m_UsingList.back());
            m_UsingList.pop_back();
            if (onBeforePush) onBeforePush(obj.get());
            m_IdleList.push_back(std::move(obj));
        }
    }

    void Clear() {
        m_IdleList.clear();
        m_UsingList.clear();
    }

    int Count() const { return static_cast<int>(m_IdleList.size() + m_UsingList.size()); }

private:
    int m_IncreaseCount;
    int m_MaxCount;
    std::vector<std::unique_ptr<T>> m_IdleList;
    std::vector<std::unique_ptr<T>> m_UsingList;
};
