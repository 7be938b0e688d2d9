#pragma once
#include <utility>

#include "engine/canvas/RectTransform.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "play/G_ScreenDragInput.h"
#include "play/ICloudController.h"

// Moves the dropper (this component's node) sideways from its reader's drags and taps, between limits
// given by four marker nodes, and tells the game window: a drag step moves it, a tap slides it there in
// 0.1 s and then raises onClick. With the saved follow-the-finger setting on, drags set a target that the
// dropper glides to every frame instead.
class CloudController : public eng::Component, public ICloudController {
    ENG_COMPONENT(CloudController)
public:
    static constexpr float kClickMoveTime = 0.1f;
    static constexpr float kSnapDistance = 1.0f;

    CloudController() { WantUpdate(); }
    // A clone keeps the layout references, not the subscribers.
    CloudController(const CloudController& other);

    eng::Event<> onStartDrag;
    eng::Event<> onEndDrag;
    eng::Event<> onClick;
    eng::Event<> onDrag;

    // Markers of the outermost dropper positions for drags and for taps (the layout sets them).
    eng::Handle<eng::Node> cloud_Left;
    eng::Handle<eng::Node> cloud_Right;
    float cloud_LeftPos_Drag = 0;
    float cloud_RightPos_Drag = 0;
    eng::Handle<eng::Node> cloud_Left_Click;
    eng::Handle<eng::Node> cloud_Right_Click;
    float cloud_LeftPos_Click = 0;
    float cloud_RightPos_Click = 0;

    // Share of the remaining distance kept per frame in follow-the-finger mode.
    float dragFollowMoveSpeed = 0.8f;
    float dragFollowMovePos = 0;
    float lastFrameMousePosx = 0;

    eng::Handle<G_ScreenDragInput> g_ScreenDragInput;
    eng::Handle<eng::RectTransform> parentRect;
    eng::Handle<eng::RectTransform> rectTransform;
    eng::Handle<eng::Node> uiCam;

    void SetEnable();
    void SetDisable();

    void VirtualClick(eng::Vec2 position) override { OnClick(position); }
    void VirtualBeginDrag(eng::Vec2 position) override { OnBeginDrag(position); }
    void VirtualDrag(std::pair<eng::Vec2, eng::Vec2> step) override { OnDrag(step); }
    void VirtualEndDrag(eng::Vec2 position) override { OnEndDrag(position); }

    void Start() override;
    void Update() override;
    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.cloud_Left, s.cloud_Right, s.cloud_LeftPos_Drag, s.cloud_RightPos_Drag, s.cloud_Left_Click,
                 s.cloud_Right_Click, s.cloud_LeftPos_Click, s.cloud_RightPos_Click, s.dragFollowMoveSpeed,
                 s.g_ScreenDragInput);
    }

private:
    void OnBeginDrag(eng::Vec2 position);
    void OnDrag(std::pair<eng::Vec2, eng::Vec2> step);
    void OnEndDrag(eng::Vec2 position);
    void OnClick(eng::Vec2 position);

    // A screen point in the parent's space (the parent's inverse world transform).
    eng::Vec2 ToParent(eng::Vec2 screen) const;
    float LocalX(const eng::Handle<eng::Node>& marker) const;
    void SetLocalX(float x);
    static bool FollowHand();

    bool started_ = false;
    eng::Tween clickTween_;
};
