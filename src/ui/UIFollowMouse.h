#pragma once
#include <functional>

#include "engine/canvas/EventHandlers.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Component.h"
#include "ui/DirEnum.h"
#include "ui/UICallbackList.h"

// Makes a rectangle follow a drag along one axis between Min and Max (anchored positions) and, on
// release, slide to the nearer end, or after a quick flick to the end the flick points to. Pull-down child
// panels are driven by it. Pointer positions are in the event system's units; tSize turns them into
// UI units of the canvas.
class UIFollowMouse : public eng::Component,
                      public eng::IBeginDragHandler,
                      public eng::IDragHandler,
                      public eng::IEndDragHandler {
    ENG_COMPONENT(UIFollowMouse)
public:
    static constexpr float kSlideTime = 0.38f;  // seconds

    // The drag measurement: first the start (pointer, real time), then the drag's displacement and duration.
    struct MoveTime_2D {
        eng::Vec2 vector2{};
        float timer = 0;
        void Refresh() {
            timer = 0;
            vector2 = {};
        }
        void OffsetMovePos(DirEnum dir) {
            if (dir == DirEnum::LEFTRIGHT) vector2.y = 0;
            if (dir == DirEnum::UPDOWN) vector2.x = 0;
        }
    };

    UIFollowMouse() = default;
    // A copy keeps the settings; its callbacks are its own.
    UIFollowMouse(const UIFollowMouse& other);

    DirEnum dirEnum = DirEnum::UPDOWN;
    eng::Vec2 Max{};
    eng::Vec2 Min{};
    eng::Vec2 offset_Follow{};
    bool isAutoOffset = true;
    eng::Handle<eng::RectTransform> userRectTrans;
    UICallbackList OnOnDrag;
    UICallbackList AfterOffsetMax;
    UICallbackList AfterOffsetMin;
    float autoOffsetRange_Out = 0.5f;
    float triggerOffsetDis = 30;      // screen units
    float triggerOffsetTimer = 0.4f;  // seconds
    MoveTime_2D moveTime_2D;
    eng::Vec2 canvasActiveSize{1080, 1920};
    eng::Vec2 screenRealSize{1080, 1920};
    eng::Vec2 tSize{1, 1};
    eng::Vec3 tempPos{};
    eng::Vec3 midPos{};

    void SetData(eng::RectTransform* rect, DirEnum dir, eng::Vec2 max, eng::Vec2 min, eng::Vec2 canvasSize,
                 bool autoOffset);
    // Jumps to the collapsed end (Min.y) and slides to Max; PlaySetMin the reverse.
    void PlaySetMax();
    void PlaySetMin();
    // Slides to the end nearer to a pointer position (plus the drag offset when isOffsetPos).
    void AutoOffset_Pos(eng::Vec2 position, bool isOffsetPos);
    // Slides to the end a movement points to.
    void AutoOffset_Speed(eng::Vec2 movement);
    void PositionFollow(eng::Vec2 pointer);
    void ReSetOffset(eng::Vec2 pointer);

    void OnBeginDrag(eng::PointerEventData& e) override;
    void OnDrag(eng::PointerEventData& e) override;
    void OnEndDrag(eng::PointerEventData& e) override;

    void Start() override;
    void RemapReferences(const eng::CloneMap& map) override { eng::RemapFields(*this, map); }
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.dirEnum, s.Max, s.Min, s.offset_Follow, s.isAutoOffset, s.userRectTrans, s.autoOffsetRange_Out,
                 s.triggerOffsetDis, s.triggerOffsetTimer, s.canvasActiveSize, s.screenRealSize, s.tSize);
    }

private:
    void SlideTo(eng::Vec2 target, const UICallbackList* after);
    double Now() const;
    eng::Vec2 Scaled(eng::Vec2 p) const { return {p.x * tSize.x, p.y * tSize.y}; }

    bool started_ = false;
};
