#pragma once
#include <memory>

#include "app/GObjPool_WithPopList.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

// A row of page dots, one highlighted, under trans_pointParent (laid out in sibling order by its layout group).
class PageIndicator : public eng::Component {
    ENG_COMPONENT(PageIndicator)
public:
    PageIndicator() = default;
    // A copy keeps the templates; its pools are made by its own Init.
    PageIndicator(const PageIndicator& other);

    eng::Handle<eng::Node> template_PageIndicator_HightLight;
    std::shared_ptr<GObjPool_WithPopList<eng::Node>> pageIndicator_HightLightPool;
    eng::Handle<eng::Node> template_PageIndicator_Normal;
    std::shared_ptr<GObjPool_WithPopList<eng::Node>> pageIndicator_NormalPool;
    eng::Handle<eng::Node> pageIndicator_HightLight;
    eng::Handle<eng::Node> trans_pointParent;

    void Init();
    // The highlighted dot, then (pageCount - 1) normal ones.
    void SetData(int pageCount);
    // The highlighted dot moves to that place among the dots (from 0).
    void SetPage(int pageIndex);

    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.template_PageIndicator_HightLight, s.template_PageIndicator_Normal, s.trans_pointParent);
    }

private:
    std::vector<eng::Node*> Dots() const;
};
