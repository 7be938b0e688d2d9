#pragma once
#include <memory>
#include <string>
#include <typeinfo>

#include "app/ClassPool.h"

// One pool of plain records per type (the duel's message records).
template <class T>
class ClassPoolManager {
public:
    // Creates the pool with n records unless there is one.
    void PreInitPool(int initCount) {
        if constexpr (requires { T::kName; })
            templateName = T::kName;
        else
            templateName = typeid(T).name();
        if (!m_Pool) CreateNewPool(templateName, true, initCount);
    }
    T* TakeOut() {
        if (!m_Pool) CreateNewPool(templateName, false, 0);
        return m_Pool->Pop();
    }
    bool PutBack(T* obj) { return obj && m_Pool && m_Pool->Push(obj); }
    ClassPool<T>* GetPool() const { return m_Pool.get(); }
    ClassPool<T>* CreateNewPool(const std::string& name, bool preInit, int preInitCount) {
        templateName = name;
        m_Pool = std::make_unique<ClassPool<T>>(1, 0);
        if (preInit) m_Pool->Alloc(preInitCount);
        return m_Pool.get();
    }
    void Clear() {
        if (m_Pool) m_Pool->Clear();
    }

    std::string templateName;

private:
    std::unique_ptr<ClassPool<T>> m_Pool;
};
