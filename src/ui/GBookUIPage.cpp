/*
 * Moves one page of a book in and out, by button, call or swipe. Show and Hide are told the order
 * of the page on the other side of the turn and take the slide direction from it, with -1 meaning
 * no slide. DoNext and DoBack pair a Show on the neighbour with a Hide on this page and hand the
 * data on. A swipe first places the neighbour beside this page, moves both with the finger, and at
 * its end either completes the turn through the same two methods or slides both back.
 */
#include "ui/GBookUIPage.h"

#include <cmath>

#include "app/ZelmorDebug.h"
#include "engine/canvas/CanvasTweens.h"
#include "engine/canvas/PointerEventData.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "ui/GBookUIContainer.h"

GBookUIPage::GBookUIPage(const GBookUIPage& other) : eng::Component(other) { eng::CopyFields(*this, other); }

void GBookUIPage::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }

eng::RectTransform* GBookUIPage::rectTransform() {
    if (!rect_) rect_ = eng::Handle<eng::RectTransform>(GetComponent<eng::RectTransform>());
    return rect_.Get();
}

float GBookUIPage::Width() {
    eng::RectTransform* r = rectTransform();
    return r ? r->GetWidth() : 0;
}

void GBookUIPage::ShowMask(bool show) {
    if (GBookUIContainer* c = gBookUIContainer.Get()) c->ShowMask(show);
}

void GBookUIPage::SlideX(float x, std::function<void()> done) {
    eng::RectTransform* r = rectTransform();
    if (!r) return;
    eng::tween::AnchorPosX(eng::Handle<eng::RectTransform>(r), x, kSlideTime).OnComplete(std::move(done));
}

void GBookUIPage::InitSet(int order_, GBookUIContainer* container, std::function<void(const std::any&)> head,
                          std::function<void(const std::any&)> end, std::function<void(int)> change,
                          std::function<void(int)> afterChange, GBookUIPage* previous, GBookUIPage* next) {
    order = order_;
    gBookUIContainer = eng::Handle<GBookUIContainer>(container);
    onPageEnd_Head = std::move(head);
    onPageEnd_End = std::move(end);
    onPageChange = std::move(change);
    onAfterPageChange = std::move(afterChange);
    lastPage = eng::Handle<GBookUIPage>(previous);
    nextPage = eng::Handle<GBookUIPage>(next);
    // The button listeners hold a handle, so a click after the page is gone does nothing.
    eng::Handle<GBookUIPage> self(this);
    if (eng::Button* b = btn_Back.Get())
        b->onClick.AddListener([self] {
            if (self) self->DoBack(true);
        });
    else
        ZelmorDebug::LogWarning("这个界面没有btn_Back：" + GetNode()->GetName());
    if (eng::Button* b = btn_Next.Get())
        b->onClick.AddListener([self] {
            if (self) self->DoNext(true);
        });
    else
        ZelmorDebug::LogWarning("这个界面没有btn_Next：" + GetNode()->GetName());
    // Runs last, so a subclass finds its order, container, neighbours and button listeners already
    // set.
    OnInit();
}

void GBookUIPage::ResetGroup() {
    if (eng::RectTransform* r = rectTransform()) r->SetAnchoredPosition({0, 0});
    GetNode()->SetActive(false);
}

void GBookUIPage::Show(const std::any& data, int LastGroundPriority, bool resetPos, std::function<void()> callback) {
    tempData = data;
    GetNode()->SetActive(true);
    eng::RectTransform* r = rectTransform();
    if (resetPos && r) r->SetAnchoredPosition({0, 0});
    // Slides only when coming from a different page. An instant showing raises neither page event
    // and does not reach AfterShow.
    if (LastGroundPriority != -1 && LastGroundPriority != order && r) {
        if (onPageChange) onPageChange(order);
        if (resetPos) {
            float w = Width();
            eng::Vec2 p = r->GetAnchoredPosition();
            // With a width of 960, page 1 starts at 960 when coming from page 0 and at -960 when
            // coming from page 2. Without a reset the page starts from where it is, as after a
            // swipe.
            r->SetAnchoredPositionX(LastGroundPriority < order ? p.x + w : p.x - w);
        }
        eng::Handle<GBookUIPage> self(this);
        SlideX(0, [self, callback] {
            // The callback comes before the test of the handle, so the caller's cleanup, such as
            // lifting the mask, runs even if this page is gone by then.
            if (callback) callback();
            if (!self) return;
            if (self->onAfterPageChange) self->onAfterPageChange(self->order);
            self->AfterShow();
        });
    }
    // Called as the slide begins, so the content is already filled while the page comes in.
    OnShow(data);
}

void GBookUIPage::Hide(int nextGroundPriority, bool resetPos) {
    eng::RectTransform* r = rectTransform();
    if (resetPos && r) r->SetAnchoredPosition({0, 0});
    // Hides at once with all three hooks, and returns so that OnHide at the end is not called
    // twice.
    if (nextGroundPriority == -1) {
        GetNode()->SetActive(false);
        OnRecycle();
        OnHide();
        AfterHide();
        return;
    }
    eng::Handle<GBookUIPage> self(this);
    // Turning back: the page leaves to the right and is recycled when it has gone. OnHide below
    // runs as the slide starts, AfterHide when it ends.
    if (nextGroundPriority < order) {
        SlideX(Width(), [self] {
            if (!self) return;
            self->GetNode()->SetActive(false);
            self->OnRecycle();
            self->AfterHide();
        });
    } else if (nextGroundPriority > order) {
        // Left forward: not recycled, so the page keeps its state for a return.
        SlideX(-Width(), [self] {
            if (!self) return;
            self->GetNode()->SetActive(false);
            self->AfterHide();
        });
    } else {
        // The page's own order means the book is ending: no slide, no recycling, only OnHide.
        GetNode()->SetActive(false);
    }
    OnHide();
}

void GBookUIPage::DoNext(bool resetPos) {
    eng::Handle<GBookUIPage> self(this);
    // The turn is handed to the click hook as a function and happens when the hook calls it. The
    // handle is tested again because that may be later.
    OnClickBtn_Next([self, resetPos] {
        GBookUIPage* page = self.Get();
        if (!page) return;
        if (GBookUIPage* next = page->nextPage.Get()) {
            // The mask goes up before Show, whose callback takes it down when the slide ends.
            page->ShowMask(true);
            next->Show(page->tempData, page->order, resetPos, [self] {
                if (self) self->ShowMask(false);
            });
            page->Hide(next->order, resetPos);
            return;
        }
        // Hidden before the end is raised, because a listener may restart the book at once. In a
        // book of one page, hiding afterwards would remove the page just shown again.
        page->Hide(page->order, true);
        if (page->onPageEnd_End) page->onPageEnd_End(page->tempData);
        ZelmorDebug::Log("没有下一个page");
    });
}

void GBookUIPage::DoBack(bool resetPos) {
    eng::Handle<GBookUIPage> self(this);
    OnClickBtn_Back([self, resetPos] {
        GBookUIPage* page = self.Get();
        if (!page) return;
        if (GBookUIPage* previous = page->lastPage.Get()) {
            page->ShowMask(true);
            previous->Show(page->tempData, page->order, resetPos, [self] {
                if (self) self->ShowMask(false);
            });
            page->Hide(previous->order, resetPos);
            return;
        }
        page->Hide(page->order, true);
        if (page->onPageEnd_Head) page->onPageEnd_Head(page->tempData);
        ZelmorDebug::Log("没有上一个page");
    });
}

void GBookUIPage::ShowBtn_Next(bool show) {
    if (eng::Button* b = btn_Next.Get()) b->GetNode()->SetActive(show);
}

void GBookUIPage::ShowBtn_Back(bool show) {
    if (eng::Button* b = btn_Back.Get()) b->GetNode()->SetActive(show);
}

void GBookUIPage::OnBeginDrag(eng::PointerEventData& e) {
    // The first drag event may carry no horizontal step, and then the distance from the press
    // decides: pressed at 500 and now at 480 gives -20, a move towards the next page.
    float dx = e.delta.x != 0 ? e.delta.x : e.position.x - e.pressPosition.x;
    eng::RectTransform* r = rectTransform();
    direction = Direction::None;
    if (!r) return;
    float w = Width();
    auto bring = [&](GBookUIPage* neighbour, float x) {
        // -1 shows the neighbour without a slide or a page event, since the turn is not yet
        // decided. It is then placed one width to the side.
        neighbour->Show(tempData, -1, true, nullptr);
        if (eng::RectTransform* nr = neighbour->rectTransform())
            nr->SetAnchoredPosition({x, nr->GetAnchoredPosition().y});
    };
    // With no neighbour on that side the direction stays None, and the later drag steps do
    // nothing.
    if (dx < 0 && nextPage) {
        direction = Direction::Right;
        bring(nextPage.Get(), w);
    } else if (dx > 0 && lastPage) {
        direction = Direction::Left;
        bring(lastPage.Get(), -w);
    }
}

void GBookUIPage::OnDrag(eng::PointerEventData& e) {
    tempDelta = {e.delta.x, 0};
    eng::RectTransform* r = rectTransform();
    if (!r) return;
    float w = Width();
    GBookUIPage* other = direction == Direction::Right  ? nextPage.Get()
                         : direction == Direction::Left ? lastPage.Get()
                                                        : nullptr;
    eng::RectTransform* o = other ? other->rectTransform() : nullptr;
    if (!o) return;
    r->SetAnchoredPosition(r->GetAnchoredPosition() + tempDelta);
    o->SetAnchoredPosition(o->GetAnchoredPosition() + tempDelta);
    float x = r->GetAnchoredPosition().x;
    if (direction == Direction::Right) {
        // Keeps the pair within one page width and exactly side by side. At a width of 960 this
        // page stays between -960 and 0 while the next one stays between 0 and 960; the left case
        // mirrors this.
        if (x < -w) {
            r->SetAnchoredPosition({-w, 0});
            o->SetAnchoredPosition({0, 0});
        } else if (x > 0) {
            r->SetAnchoredPosition({0, 0});
            o->SetAnchoredPosition({w, 0});
        }
    } else {
        if (x > w) {
            r->SetAnchoredPosition({w, 0});
            o->SetAnchoredPosition({0, 0});
        } else if (x < 0) {
            r->SetAnchoredPosition({0, 0});
            o->SetAnchoredPosition({-w, 0});
        }
    }
}

void GBookUIPage::OnEndDrag(eng::PointerEventData&) {
    eng::RectTransform* r = rectTransform();
    if (!r) return;
    GBookUIPage* other = direction == Direction::Right  ? nextPage.Get()
                         : direction == Direction::Left ? lastPage.Get()
                                                        : nullptr;
    if (!other) return;
    float x = r->GetAnchoredPosition().x;
    // Past this share of the width the turn completes. DoNext or DoBack shows the neighbour again,
    // so a swiped page gets OnShow twice and has to tolerate that.
    if (std::fabs(x) > Width() / kTurnFraction) {
        // Without a position reset the incoming page slides on from where the finger left it.
        direction == Direction::Right ? DoNext(false) : DoBack(false);
        return;
    }
    ShowMask(true);
    eng::Handle<GBookUIPage> self(this);
    SlideX(0, [self] {
        if (self) self->ShowMask(false);
    });
    // This page's order tells the neighbour which way to leave: a next page slides back to the
    // right and is recycled, a previous one goes left and keeps its state.
    other->Hide(order, false);
}
