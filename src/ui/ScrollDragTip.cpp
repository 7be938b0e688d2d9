/*
 * Shows or hides the hint through Evaluate, which the scroll view's change event calls with the
 * new position and Update calls once in a frame after Start.
 */
#include "ui/ScrollDragTip.h"

#include "app/ZelmorDebug.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/scene/Time.h"

void ScrollDragTip::Awake() {
    if (!scrollRect) scrollRect = eng::Handle<eng::ScrollRect>(GetComponent<eng::ScrollRect>());
    if (!scrollRect) ZelmorDebug::LogError("没有找到ScrollRect！");
}

void ScrollDragTip::Start() {
    eng::ScrollRect* scroll = scrollRect.Get();
    if (!scroll) return;
    // The callback holds a handle rather than this, so a call that arrives after the component is
    // gone does nothing.
    eng::Handle<ScrollDragTip> self(this);
    token_ = scroll->onValueChanged.Subscribe([self](eng::Vec2 p) {
        if (self) self->Evaluate(p);
    });
    eng::Canvas::ForceUpdateCanvases();
    startFrame_ = eng::Time::frameCount();
}

void ScrollDragTip::Update() {
    // startFrame_ is -1 before Start and after the single check; a start in frame 10 is evaluated
    // in frame 11 at the earliest.
    if (startFrame_ < 0 || eng::Time::frameCount() <= startFrame_) return;
    startFrame_ = -1;
    if (eng::ScrollRect* scroll = scrollRect.Get()) Evaluate({0, scroll->GetVerticalNormalizedPosition()});
}

void ScrollDragTip::Evaluate(eng::Vec2 position) {
    eng::ScrollRect* scroll = scrollRect.Get();
    eng::Node* tip = obj_Tip.Get();
    if (!scroll || !tip) return;
    eng::RectTransform* content = scroll->GetContent();
    eng::RectTransform* view = scroll->GetViewport() ? scroll->GetViewport() : GetComponent<eng::RectTransform>();
    bool taller = content && view && content->GetHeight() > view->GetHeight();
    tip->SetActive(position.y >= kNearTop && taller);
}
