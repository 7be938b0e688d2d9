#pragma once
#include <map>
#include <vector>

#include "engine/canvas/PointerEventData.h"
#include "engine/canvas/RaycastResult.h"
#include "engine/core/Event.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneSystem.h"

namespace eng {

class Scene;

// Turns the frame's pointer events into UI events (input phase): hit testing over the canvases in reverse
// drawing order, enter/exit, down/up/click, and drags once a pointer moves dragThreshold away from its press.
// A drag that starts on another object than the pressed one leaves the pressed object pressed: it only
// loses its click, and gets its pointer-up when the finger lifts.
class EventSystem final : public SceneSystem {
public:
    static constexpr int kOrder = 10;

    explicit EventSystem(Scene& scene);
    static EventSystem* Current();

    float dragThreshold = 10;  // screen units
    float multiClickTime = 0.3f;

    void OnInput() override;
    void OnSceneTeardown() override;

    // Graphics under the point, front first.
    std::vector<RaycastResult> Raycast(Vec2 screenPoint) const;
    // The same into `hits`, whose storage is kept.
    void Raycast(Vec2 screenPoint, std::vector<RaycastResult>& hits) const;
    // The object under a pointer as of its last event (null for an unknown pointer).
    Node* ObjectUnderPointer(int pointerId) const;
    bool IsPointerOverGameObject(int pointerId = 0) const { return ObjectUnderPointer(pointerId) != nullptr; }
    const PointerEventData* GetPointerData(int pointerId) const;
    // What the pointer's latest press at `position` hit when it pressed, kept after the lift: a reader later
    // in the frame judges a quick click by what was under it then, not by what its click has since closed.
    // Null when the pointer's latest press was elsewhere (or never happened).
    const RaycastResult* PressHitAt(int pointerId, Vec2 position) const;

    // Escape went down this frame (the back key); onBackKey is raised once when it does.
    bool BackKeyDown() const { return backKeyDown_; }
    Event<> onBackKey;

    Node* GetSelected() const { return selected_.Get(); }
    void SetSelected(Node* node);

    // Handles one raw event now (OnInput calls this for each event of the frame).
    void ProcessPointerEvent(const Input::PointerEvent& e);

private:
    struct Pointer {
        PointerEventData data;
        bool down = false;
    };
    void UpdateOver(PointerEventData& d);
    void HandleEnterExit(PointerEventData& d, Node* newEnter);
    void Press(Pointer& p);
    void Drag(Pointer& p);
    void Release(Pointer& p);

    Scene& scene_;
    std::map<int, Pointer> pointers_;
    std::map<int, std::pair<Vec2, RaycastResult>> lastPress_;
    std::vector<RaycastResult> hits_;  // the latest pointer event's hit test, its storage kept
    Handle<Node> selected_;
    bool backKeyDown_ = false;
};

}  // namespace eng
