/*
 * Builds a row of page dots from two pools that share one parent, and shows the current page
 * purely by sibling order. SetData takes the dots and remembers the highlighted one; SetPage then
 * moves that one among the active children, and does nothing while no highlighted dot is held.
 */
#include "ui/PageIndicator.h"
#include "engine/scene/CloneFields.h"

#include <algorithm>

PageIndicator::PageIndicator(const PageIndicator& other) : eng::Component(other) { eng::CopyFields(*this, other); }

void PageIndicator::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }

void PageIndicator::Init() {
    eng::Node* parent = trans_pointParent.Get();
    pageIndicator_HightLightPool =
        std::make_shared<GObjPool_WithPopList<eng::Node>>(parent, template_PageIndicator_HightLight.Get(), 0);
    pageIndicator_NormalPool =
        std::make_shared<GObjPool_WithPopList<eng::Node>>(parent, template_PageIndicator_Normal.Get(), 0);
}

std::vector<eng::Node*> PageIndicator::Dots() const {
    std::vector<eng::Node*> dots;
    eng::Node* parent = trans_pointParent.Get();
    if (!parent) return dots;
    for (int i = 0; i < parent->ChildCount(); ++i)
        if (eng::Node* c = parent->GetChild(i); c->ActiveSelf()) dots.push_back(c);
    return dots;
}

void PageIndicator::SetData(int pageCount) {
    if (!pageIndicator_HightLightPool || !pageIndicator_NormalPool) Init();
    pageIndicator_HightLightPool->RecycleOutlist();
    pageIndicator_NormalPool->RecycleOutlist();
    eng::Node* high = pageIndicator_HightLightPool->GetObj();
    pageIndicator_HightLight = eng::Handle<eng::Node>(high);
    // A pageCount of 4 takes three normal dots beside the highlighted one; 0 or 1 takes none, so
    // the highlighted dot stands alone.
    for (int i = 0; i < pageCount - 1; ++i)
        if (eng::Node* dot = pageIndicator_NormalPool->GetObj()) dot->SetAsFirstSibling();
    // Done after the normal dots, which each went to the front too, so the row starts out on page
    // 0.
    if (high) high->SetAsFirstSibling();
}

void PageIndicator::SetPage(int pageIndex) {
    eng::Node* high = pageIndicator_HightLight.Get();
    if (!high) return;
    std::vector<eng::Node*> dots = Dots();
    std::erase(dots, high);
    // With the highlighted dot taken out, size() is itself a valid place, the last page: among
    // three other dots, an index of 7 becomes 3 and -1 becomes 0.
    pageIndex = std::clamp(pageIndex, 0, static_cast<int>(dots.size()));
    dots.insert(dots.begin() + pageIndex, high);
    // The inactive prototypes and idle dots stay in front; only the shown dots' order matters.
    for (eng::Node* d : dots) d->SetAsLastSibling();
}
