#pragma once
#include <string_view>

#include "app/TemplatePools.h"
#include "engine/core/Handle.h"

namespace eng {
class Node;
}

// A window's own pools of IPoolObject templates: they hang under "[UIPoolSet]" below the window, so they go
// with it. Keyed by the template itself; a path is loaded through the resource manager first.
class UIPoolSet {
public:
    explicit UIPoolSet(eng::Node* window);
    UIPoolSet(const UIPoolSet&) = delete;
    UIPoolSet& operator=(const UIPoolSet&) = delete;

    void PreInitPool(eng::Node* templateObj);
    void PreInitPool(std::string_view templatePath);
    IPoolObject* TakeOut(eng::Node* templateObj);
    IPoolObject* TakeOut(std::string_view templatePath);
    bool PutBack(IPoolObject* obj);
    void PutBackAll();
    void Clear();

    eng::Node* Holder() const { return m_PoolsHolder.Get(); }

private:
    static int KeyOf(const eng::Node* templateObj);
    static eng::Node* Load(std::string_view templatePath);

    eng::Handle<eng::Node> m_PoolsHolder;
    TemplatePools m_PoolsDic{"UIPoolSet"};
    // Taken objects outlive nothing: a set that is gone takes nothing back.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
