/*
 * Turns the frame's touches into start, drag, end and click callbacks for one followed finger.
 * Update picks the touch and HandleTouch takes it through its phases: a press inside the area
 * records startPos, movement past the limits makes it a drag, and lifting ends the drag or reports
 * a click. isStartPosInRect, lastFingerID and isDraging_ carry the gesture from frame to frame.
 */
#include "play/G_ScreenDragInput.h"

#include <cmath>

#include "engine/canvas/EventSystem.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/scene/CloneFields.h"

G_ScreenDragInput::G_ScreenDragInput(const G_ScreenDragInput& other) : Component(other) {
    eng::CopyFields(*this, other);
}

void G_ScreenDragInput::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }

void G_ScreenDragInput::SetEnable() {
    // The callback runs before the flag changes, so isEnable still gives the old value inside it.
    if (onEnable) onEnable();
    isEnable_ = true;
}

void G_ScreenDragInput::SetDisable() {
    if (onDisEnable) onDisEnable();
    isEnable_ = false;
    isTouch_ = false;
    isDraging_ = false;
    lastFingerID = -1;
}

void G_ScreenDragInput::Start() {
    eventData = eng::PointerEventData{};
    result.clear();
    eng::Log::Info(eng::Format("Screen width:{0} height:{1}", eng::Screen::Width(), eng::Screen::Height()));
}

bool G_ScreenDragInput::IsInside(const eng::Touch& t) {
    eng::RectTransform* area = DragArea.Get();
    if (!isRaycast) return area->ContainsScreenPoint(t.position);
    eventData.position = t.position;
    eng::EventSystem* events = eng::EventSystem::Current();
    // The hit of the press itself: a quick click may already have closed the popup it landed on.
    if (const eng::RaycastResult* press = events ? events->PressHitAt(t.fingerId, t.position) : nullptr)
        return press->node.Get() == area->GetNode();
    if (events)
        events->Raycast(t.position, result);
    else
        result.clear();
    // Only the front hit counts, so another node in front of the area makes the press count as
    // outside.
    return !result.empty() && result.front().node.Get() == area->GetNode();
}

void G_ScreenDragInput::Update() {
    if (!DragArea || !uiCamera || !isEnable_) return;
    const std::vector<eng::Touch>& touches = eng::Input::Touches();
    if (touches.empty()) return;

    // A finger that has just come down takes over; otherwise the followed finger, else the last one.
    const eng::Touch* t = &touches.back();
    // While finger 0 is followed and finger 1 rests, finger 0 is picked wherever it stands in the
    // list. If two fingers land in one frame, the break lets the first in the list win.
    for (const eng::Touch& touch : touches) {
        if (touch.phase == eng::TouchPhase::Began) {
            t = &touch;
            lastFingerID = touch.fingerId;
            break;
        }
        if (touch.fingerId == lastFingerID) t = &touch;
    }
    HandleTouch(*t);
}

void G_ScreenDragInput::HandleTouch(const eng::Touch& t) {
    switch (t.phase) {
        case eng::TouchPhase::Began:
            // A quick second tap keeps the first touch's start and its inside test.
            if (t.tapCount != 1) return;
            isStartPosInRect = IsInside(t);
            if (!isStartPosInRect) return;
            isTouch_ = true;
            startPos = t.position;
            if (onStartDrag) onStartDrag(t.position);
            return;
        case eng::TouchPhase::Ended:
            // Update can fall back to a finger that is not the followed one; its lifting must not
            // end the gesture, nor may a press that began outside the area report a click.
            if (t.fingerId != lastFingerID || !isStartPosInRect) return;
            if (isDraging_) {
                if (onEndDrag) onEndDrag(t.position);
            } else if (onClick) {
                onClick(t.position);
            }
            isTouch_ = false;
            isDraging_ = false;
            lastFingerID = -1;
            return;
        case eng::TouchPhase::Moved:
            // The limits hold per axis and only until the drag starts. With 4 for both, a move of
            // (3, 3) still counts as a tap and (5, 0) starts a drag; after that small steps pass
            // too, even back near startPos.
            if (!isDraging_ && std::fabs(t.position.x - startPos.x) <= dragLimit_X &&
                std::fabs(t.position.y - startPos.y) <= dragLimit_Y)
                return;
            if (!isStartPosInRect) return;
            isDraging_ = true;
            // The first step carries only this frame's movement; the distance covered below the
            // limits is not added.
            if (onDrag) onDrag({t.deltaPosition, t.position});
            return;
        case eng::TouchPhase::Stationary:
        case eng::TouchPhase::Canceled:
            return;
    }
}
