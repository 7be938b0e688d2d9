/*
 * Links a list of pages into a book and starts or jumps within it. InitSet gives each page its
 * neighbours and forwards page events to the container's own events; Refresh then shows the first
 * page. The turns themselves run in the pages, which call back for the events and the mask.
 */
#include "ui/GBookUIContainer.h"

#include "app/ZelmorDebug.h"
#include "engine/scene/CloneFields.h"
#include "ui/GBookUIPage.h"

GBookUIContainer::GBookUIContainer(const GBookUIContainer& other) : eng::Component(other) {
    eng::CopyFields(*this, other);
}

void GBookUIContainer::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }

void GBookUIContainer::InitSet(std::function<void(const std::any&)> head, std::function<void(const std::any&)> end,
                               std::function<void(int)> change, std::function<void(int)> afterChange) {
    if (head) onPageEnd_Head.AddListener(std::move(head));
    if (end) onPageEnd_End.AddListener(std::move(end));
    if (change) onPageChange.AddListener(std::move(change));
    if (afterChange) afterPageChange.AddListener(std::move(afterChange));
    eng::Handle<GBookUIContainer> self(this);
    // The pages raise the container's callbacks as they are when raised.
    auto headFn = [self](const std::any& d) {
        if (self) self->onPageEnd_Head.Invoke(d);
    };
    auto endFn = [self](const std::any& d) {
        if (self) self->onPageEnd_End.Invoke(d);
    };
    auto changeFn = [self](int o) {
        if (self) self->onPageChange.Invoke(o);
    };
    auto afterFn = [self](int o) {
        if (self) self->afterPageChange.Invoke(o);
    };
    for (int i = 0; i < pageCount(); ++i) {
        GBookUIPage* page = gBookUIPages[i].Get();
        // An empty slot is skipped, and its neighbours get null on that side, so the book ends
        // there for them.
        if (!page) continue;
        GBookUIPage* previous = i > 0 ? gBookUIPages[i - 1].Get() : nullptr;
        GBookUIPage* next = i + 1 < pageCount() ? gBookUIPages[i + 1].Get() : nullptr;
        page->InitSet(i, this, headFn, endFn, changeFn, afterFn, previous, next);
        page->ResetGroup();
    }
}

void GBookUIContainer::Refresh(const std::any& data) {
    if (gBookUIPages.empty() || !gBookUIPages[0]) {
        ZelmorDebug::LogError("a page book without pages: " + GetNode()->GetName());
        return;
    }
    for (auto& h : gBookUIPages) {
        if (GBookUIPage* page = h.Get()) {
            // Every page is cleared and hidden at once, whichever was showing, so a restart in
            // mid-book leaves no second page visible.
            page->Recycle();
            page->Hide(-1, true);
        }
    }
    ShowMask(false);
    // Passing page 0's own order makes it appear without a slide or a page change event.
    gBookUIPages[0]->Show(data, 0, true, nullptr);
}

void GBookUIContainer::JumpToPage(int order, const std::any& data, bool isAnime) {
    if (order < 0 || order >= pageCount() || !gBookUIPages[order]) {
        ZelmorDebug::LogError("跳转页数超出范围");
        return;
    }
    // -1 shows the page at once. With 0 it slides in from the right, as if coming from page 0;
    // page 0 itself still appears without a slide.
    gBookUIPages[order]->Show(data, isAnime ? 0 : -1, true, nullptr);
}

void GBookUIContainer::ShowMask(bool show) {
    if (eng::Node* m = mask.Get()) m->SetActive(show);
}
