#pragma once
#include <functional>
#include <memory>
#include <sstream>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/ZelmorDebug.h"

// A stack of reusable plain objects with pop and push callbacks. The pool owns every object it made;
// a borrower gives it back with Push. An object already waiting in the pool (anywhere on the stack) is
// refused, so one object can never go to two borrowers.
template <class T>
class CSObjectPool {
public:
    explicit CSObjectPool(std::function<void(T*)> onPop = nullptr, std::function<void(T*)> onPush = nullptr)
        : m_OnPop(std::move(onPop)), m_OnPush(std::move(onPush)) {}
    CSObjectPool(const CSObjectPool&) = delete;
    CSObjectPool& operator=(const CSObjectPool&) = delete;

    T* Pop() {
        T* obj = nullptr;
        if (!m_ObjStack.empty()) {
            obj = m_ObjStack.back();
            m_ObjStack.pop_back();
            m_InPool.erase(obj);
        } else {
            auto made = std::make_unique<T>();
            obj = made.get();
            m_Owned.emplace(obj, std::move(made));
        }
        if (m_OnPop) m_OnPop(obj);
        return obj;
    }

    void Push(T* obj) {
        if (!obj) return;
        if (m_InPool.contains(obj)) {
            ZelmorDebug::LogErrorFormat(
                "CSObjectPool error. Trying to push object that is already in the pool, obj = {0}", Describe(obj));
            return;
        }
        if (!m_Owned.contains(obj)) {
            // Not one of ours: taking it would mean guessing who frees it.
            ZelmorDebug::LogErrorFormat(
                "CSObjectPool error. Trying to push object that the pool did not make, obj = {0}", Describe(obj));
            return;
        }
        if (m_OnPush) m_OnPush(obj);
        m_ObjStack.push_back(obj);
        m_InPool.insert(obj);
    }

    int CountInactive() const { return static_cast<int>(m_ObjStack.size()); }

private:
    static std::string Describe(const T* obj) {
        std::ostringstream s;
        s << static_cast<const void*>(obj);
        return s.str();
    }

    std::vector<T*> m_ObjStack;
    std::function<void(T*)> m_OnPop;
    std::function<void(T*)> m_OnPush;
    std::unordered_set<const T*> m_InPool;
    std::unordered_map<const T*, std::unique_ptr<T>> m_Owned;
};
