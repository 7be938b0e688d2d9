/*
 * Turns a drag into clamped movement of one rectangle and, at release, into a slide to one of its
 * ends. SetData must supply the rectangle and the pointer scale first; without a live rectangle
 * the moves and slides return early. Beginning a drag records the pointer, the time and the grab
 * offset, dragging adds that offset to each new pointer position, and ending it turns the same
 * record into displacement and duration, which choose between the speed rule and the position
 * rule.
 */
#include "ui/UIFollowMouse.h"

#include <algorithm>

#include "engine/canvas/CanvasTweens.h"
#include "engine/canvas/PointerEventData.h"
#include "engine/platform/Screen.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tweens.h"

// Start's guard is not among the copied fields, so a clone runs its own Start and registers its
// own handler.
UIFollowMouse::UIFollowMouse(const UIFollowMouse& other) : eng::Component(other) { eng::CopyFields(*this, other); }

void UIFollowMouse::Start() {
    if (started_) return;
    started_ = true;
    moveTime_2D = {};
    AfterOffsetMin.Add([h = eng::Handle<UIFollowMouse>(this)] {
        if (h) eng::tween::KillTweensOf(h->userRectTrans.Get());
    });
}

double UIFollowMouse::Now() const { return eng::Time::realtimeSinceStartup(); }

void UIFollowMouse::SetData(eng::RectTransform* rect, DirEnum dir, eng::Vec2 max, eng::Vec2 min, eng::Vec2 canvasSize,
                            bool autoOffset) {
    userRectTrans = eng::Handle<eng::RectTransform>(rect);
    dirEnum = dir;
    Max = max;
    Min = min;
    canvasActiveSize = canvasSize;
    isAutoOffset = autoOffset;
    // Pointer events arrive in the reference canvas's units, whatever the window's pixel size.
    screenRealSize = {static_cast<float>(eng::Screen::kReferenceWidth),
                      static_cast<float>(eng::Screen::kReferenceHeight)};
    // Canvas units per pointer unit, per axis: a canvas 1440 wide over a reference width of 1080
    // gives about 1.33. A zero reference size falls back to 1 instead of dividing by zero.
    tSize = {screenRealSize.x > 0 ? canvasSize.x / screenRealSize.x : 1,
             screenRealSize.y > 0 ? canvasSize.y / screenRealSize.y : 1};
}

void UIFollowMouse::ReSetOffset(eng::Vec2 pointer) {
    eng::RectTransform* rect = userRectTrans.Get();
    if (!rect) return;
    // Keeps the rectangle from jumping to the pointer: at y 100, grabbed at scaled y 700, the
    // offset is -600, so a pointer at 750 puts it at 150.
    offset_Follow = rect->GetAnchoredPosition() - Scaled(pointer);
}

void UIFollowMouse::PositionFollow(eng::Vec2 pointer) {
    eng::RectTransform* rect = userRectTrans.Get();
    if (!rect) return;
    eng::Vec2 target = Scaled(pointer) + offset_Follow;
    // std::clamp needs its lower bound first, so the ends are sorted here; Max may lie below Min.
    float x = std::clamp(target.x, std::min(Min.x, Max.x), std::max(Min.x, Max.x));
    float y = std::clamp(target.y, std::min(Min.y, Max.y), std::max(Min.y, Max.y));
    eng::Vec2 now = rect->GetAnchoredPosition();
    switch (dirEnum) {
        case DirEnum::UPDOWN:
            rect->SetAnchoredPosition({now.x, y});
            break;
        case DirEnum::LEFTRIGHT:
            rect->SetAnchoredPosition({x, now.y});
            break;
        case DirEnum::EVERY:
            if (target.x > Min.x && target.x < Max.x) rect->SetAnchoredPosition({target.x, y});
            break;
        default:
            return;
    }
    tempPos = target;
}

void UIFollowMouse::SlideTo(eng::Vec2 target, const UICallbackList* after) {
    eng::RectTransform* rect = userRectTrans.Get();
    if (!rect) return;
    // The callback as it is now: later changes to the list do not reach this slide.
    UICallbackList chosen = after ? *after : UICallbackList{};
    eng::tween::AnchorPos(eng::Handle<eng::RectTransform>(rect), target, kSlideTime).OnComplete([chosen] { chosen(); });
}

void UIFollowMouse::AutoOffset_Pos(eng::Vec2 position, bool isOffsetPos) {
    eng::RectTransform* rect = userRectTrans.Get();
    if (!rect) return;
    eng::Vec2 a = Scaled(position);
    if (isOffsetPos) a = a + offset_Follow;
    // With the factor 0.5 this is the midpoint: Min.y -800 and Max.y 0 give -400, so a target of
    // -300 goes to Max, and so does an exact tie.
    midPos = (Min + Max) * autoOffsetRange_Out;
    eng::Vec2 now = rect->GetAnchoredPosition();
    if (dirEnum == DirEnum::LEFTRIGHT) {
        bool toMax = a.x >= midPos.x;
        SlideTo({toMax ? Max.x : Min.x, now.y}, toMax ? &AfterOffsetMax : &AfterOffsetMin);
    } else if (dirEnum == DirEnum::UPDOWN) {
        bool toMax = a.y >= midPos.y;
        SlideTo({now.x, toMax ? Max.y : Min.y}, toMax ? &AfterOffsetMax : &AfterOffsetMin);
    } else {
        SlideTo(tempPos.xy(), nullptr);
    }
}

void UIFollowMouse::AutoOffset_Speed(eng::Vec2 movement) {
    eng::RectTransform* rect = userRectTrans.Get();
    if (!rect) return;
    eng::Vec2 now = rect->GetAnchoredPosition();
    if (dirEnum == DirEnum::LEFTRIGHT) {
        bool toMax = movement.x >= 0;
        SlideTo({toMax ? Max.x : Min.x, now.y}, toMax ? &AfterOffsetMax : &AfterOffsetMin);
    } else if (dirEnum == DirEnum::UPDOWN) {
        bool toMax = movement.y >= 0;
        SlideTo({now.x, toMax ? Max.y : Min.y}, toMax ? &AfterOffsetMax : &AfterOffsetMin);
    } else {
        SlideTo(tempPos.xy(), nullptr);
    }
}

void UIFollowMouse::PlaySetMax() {
    if (eng::RectTransform* rect = userRectTrans.Get()) rect->SetAnchoredPositionY(Min.y);
    AutoOffset_Pos(Max, false);
}

void UIFollowMouse::PlaySetMin() {
    if (eng::RectTransform* rect = userRectTrans.Get()) rect->SetAnchoredPositionY(Max.y);
    AutoOffset_Pos(Min, false);
}

void UIFollowMouse::OnBeginDrag(eng::PointerEventData& e) {
    // A slide still running would keep moving the rectangle against the drag.
    eng::tween::KillTweensOf(userRectTrans.Get());
    OnOnDrag();
    moveTime_2D.vector2 = e.position;
    moveTime_2D.timer = static_cast<float>(Now());
    // Measured after the callbacks, so the offset includes any move they make.
    ReSetOffset(e.position);
}

void UIFollowMouse::OnDrag(eng::PointerEventData& e) { PositionFollow(e.position); }

void UIFollowMouse::OnEndDrag(eng::PointerEventData& e) {
    PositionFollow(e.position);
    moveTime_2D.vector2 = e.position - moveTime_2D.vector2;
    moveTime_2D.timer = static_cast<float>(Now()) - moveTime_2D.timer;
    // Drops the cross axis first, so sideways motion can't count toward a flick.
    moveTime_2D.OffsetMovePos(dirEnum);
    // Compares squared lengths: with the default limits, 50 units in 0.2 s is a flick (2500 >
    // 900), 20 units is not (400).
    bool flick =
        moveTime_2D.timer < triggerOffsetTimer && moveTime_2D.vector2.SqrLength() > triggerOffsetDis * triggerOffsetDis;
    if (isAutoOffset) {
        if (flick)
            AutoOffset_Speed(moveTime_2D.vector2);
        else
            AutoOffset_Pos(e.position, true);
    }
    moveTime_2D.Refresh();
}
