/*
 * Turns the frame's pointer events into calls on handler components. OnInput brings the canvases
 * up to date, then ProcessPointerEvent updates the pointer's record, hit-tests its position, sends
 * enter and exit, and goes on to Press, Drag or Release. Press records which objects took the
 * press and would take a drag; Drag and Release work from that record until Release clears it.
 * Nodes are held by handle, because a handler may destroy them between steps.
 */
#include "engine/canvas/EventSystem.h"

#include <algorithm>

#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/EventHandlers.h"
#include "engine/canvas/ExecuteEvents.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {

// Gives the nearest shared ancestor, where a node counts as its own: if a is the parent of b, the
// result is a. Null when either is null or they share no ancestor.
Node* FindCommonRoot(Node* a, Node* b) {
    if (!a || !b) return nullptr;
    for (Node* x = a; x; x = x->GetParent())
        for (Node* y = b; y; y = y->GetParent())
            if (x == y) return x;
    return nullptr;
}

}  // namespace

EventSystem::EventSystem(Scene& scene) : scene_(scene) {}

EventSystem* EventSystem::Current() {
    Scene* s = Scene::CurrentOrNull();
    return s ? s->FindSystem<EventSystem>() : nullptr;
}

std::vector<RaycastResult> EventSystem::Raycast(Vec2 p) const {
    auto* cs = scene_.FindSystem<CanvasSystem>();
    return cs ? cs->Raycast(p) : std::vector<RaycastResult>{};
}

void EventSystem::Raycast(Vec2 p, std::vector<RaycastResult>& hits) const {
    if (auto* cs = scene_.FindSystem<CanvasSystem>())
        cs->Raycast(p, hits);
    else
        hits.clear();
}

Node* EventSystem::ObjectUnderPointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second.data.pointerCurrentRaycast.node.Get();
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second.data;
}

// Positions are compared exactly, so pass the one the press event carried. The pointer returned
// leads into lastPress_, where the pointer's next press overwrites the entry.
const RaycastResult* EventSystem::PressHitAt(int pointerId, Vec2 position) const {
    auto it = lastPress_.find(pointerId);
    return it == lastPress_.end() || !(it->second.first == position) ? nullptr : &it->second.second;
}

void EventSystem::SetSelected(Node* node) {
    if (selected_.Get() == node) return;
    PointerEventData d;
    d.pointerId = -1;
    Node* old = selected_.Get();
    // Stored before the handlers run, so OnDeselect already sees the new selection.
    selected_ = Handle<Node>(node);
    if (old) ExecuteEvents::Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(d); });
    // OnDeselect may have selected something else, in which case this node must not be told it is
    // selected.
    if (node && selected_.Get() == node)
        ExecuteEvents::Execute<ISelectHandler>(node, [&](ISelectHandler& h) { h.OnSelect(d); });
}

void EventSystem::OnInput() {
    const auto& events = Input::PointerEventsThisFrame();
    if (!events.empty()) {
        // Hit tests see this frame's rectangles, not last frame's.
        if (auto* cs = scene_.FindSystem<CanvasSystem>()) cs->UpdateCanvases();
        for (const auto& e : events) ProcessPointerEvent(e);
    }
    // Checked in each call, with or without pointer events.
    backKeyDown_ = Input::GetKeyDown(Key::Escape);
    if (backKeyDown_) onBackKey.Invoke();
}

// Drops all pointer state without sending exit, up or deselect events.
void EventSystem::OnSceneTeardown() {
    pointers_.clear();
    lastPress_.clear();
    hits_.clear();
    selected_.Reset();
}

void EventSystem::UpdateOver(PointerEventData& d) {
    std::vector<RaycastResult>& hits = hits_;
    Raycast(d.position, hits);
    // Only the front hit counts; with no hit the result is reset, so the previous object does not
    // linger.
    d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    if (!hits.empty()) d.pointerCurrentRaycast.screenPosition = d.position;
    HandleEnterExit(d, d.pointerCurrentRaycast.node.Get());
}

void EventSystem::ProcessPointerEvent(const Input::PointerEvent& e) {
    // Must come before the operator[] below, which creates the record. A pointer's first event
    // gets a zero delta: first seen at (500, 300) it has not moved, and a next event at (510, 300)
    // gives (10, 0).
    bool known = pointers_.count(e.fingerId) > 0;
    Pointer& p = pointers_[e.fingerId];
    PointerEventData& d = p.data;
    d.pointerId = e.fingerId;
    d.delta = known ? e.position - d.position : Vec2{};
    d.position = e.position;
    d.used = false;
    switch (e.type) {
        case Input::PointerEvent::Type::Down:
            UpdateOver(d);
            if (p.down) Release(p);  // a lost release: end the old press first
            Press(p);
            break;
        case Input::PointerEvent::Type::Move:
            UpdateOver(d);
            if (p.down) Drag(p);
            break;
        case Input::PointerEvent::Type::Up:
            UpdateOver(d);
            if (p.down) {
                // A lift can arrive at a new position, so that last movement is delivered as a
                // drag before the release.
                if (d.IsPointerMoving()) Drag(p);
                Release(p);
            }
            // Fingers vanish when lifted; the mouse stays where it is.
            if (e.fingerId != 0) {
                HandleEnterExit(d, nullptr);
                // p and d refer to this entry, so nothing may use them after the erase.
                pointers_.erase(e.fingerId);
            }
            break;
    }
}

// Sends exits from the old object upwards and enters from the new one upwards, both stopping below
// their common ancestor. Moving from child A to its sibling B exits A and enters B, while their
// parent hears nothing.
void EventSystem::HandleEnterExit(PointerEventData& d, Node* newEnter) {
    auto exit = [&](Node* n) {
        ExecuteEvents::Execute<IPointerExitHandler>(n, [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
    };
    if (!newEnter || !d.pointerEnter) {
        // The list is moved out first, so the loop does not run over d.hovered while handlers can
        // reach it through the event.
        auto hovered = std::move(d.hovered);
        d.hovered.clear();
        for (auto& h : hovered) exit(h.Get());
        if (!newEnter) {
            d.pointerEnter.Reset();
            return;
        }
    }
    if (d.pointerEnter.Get() == newEnter) return;
    Node* commonRoot = FindCommonRoot(d.pointerEnter.Get(), newEnter);
    if (Node* old = d.pointerEnter.Get()) {
        for (Node* t = old; t && t != commonRoot; t = t->GetParent()) {
            exit(t);
            // Entries whose node has gone are dropped along with this one.
            std::erase_if(d.hovered, [t](const Handle<Node>& h) { return h.Get() == t || !h; });
        }
    }
    d.pointerEnter = Handle<Node>(newEnter);
    for (Node* t = newEnter; t && t != commonRoot; t = t->GetParent()) {
        ExecuteEvents::Execute<IPointerEnterHandler>(t, [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
        d.hovered.emplace_back(t);
    }
}

void EventSystem::Press(Pointer& p) {
    PointerEventData& d = p.data;
    Node* over = d.pointerCurrentRaycast.node.Get();
    p.down = true;
    d.eligibleForClick = true;
    d.delta = {};
    d.dragging = false;
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    // Kept apart from pointers_, because a finger's record there is erased when it lifts.
    lastPress_[d.pointerId] = {d.position, d.pointerPressRaycast};

    // Pressing elsewhere ends the current selection (an input field being edited).
    if (Node* sel = selected_.Get(); sel && ExecuteEvents::GetEventHandler<ISelectHandler>(over) != sel)
        SetSelected(nullptr);

    // The object that handles the down becomes the pressed one. Without such a handler the nearest
    // click handler does, so an object that only takes clicks can still be clicked.
    Node* pressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);

    // Presses on the same object less than multiClickTime apart count up. With 0.3, presses at 1.0
    // and 1.2 seconds give 2, and one at 1.6 starts again at 1. The comparison needs lastPress,
    // which Release sets.
    float now = static_cast<float>(scene_.realtimeSinceStartup);
    if (pressed && pressed == d.lastPress.Get() && now - d.clickTime < multiClickTime)
        ++d.clickCount;
    else
        d.clickCount = 1;
    d.clickTime = now;

    d.pointerPress = Handle<Node>(pressed);
    d.rawPointerPress = Handle<Node>(over);
    d.pointerDrag = Handle<Node>(ExecuteEvents::GetEventHandler<IDragHandler>(over));
    if (Node* drag = d.pointerDrag.Get())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::Drag(Pointer& p) {
    PointerEventData& d = p.data;
    Node* drag = d.pointerDrag.Get();
    if (!drag || !d.IsPointerMoving()) return;
    if (!d.dragging) {
        // Squared lengths are compared: with a threshold of 10, a move of (6, 8) gives 100 against
        // 100 and starts the drag.
        bool start = !d.useDragThreshold || (d.pressPosition - d.position).SqrLength() >= dragThreshold * dragThreshold;
        if (!start) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        // Set after the call, so OnBeginDrag still sees dragging as false.
        d.dragging = true;
    }
    // The pressed object keeps its press; it only loses the click (and gets its up when the finger lifts).
    if (d.pointerPress.Get() != d.pointerDrag.Get()) d.eligibleForClick = false;
    // Fetched again, because OnBeginDrag may have destroyed the node or changed pointerDrag.
    if (Node* dd = d.pointerDrag.Get()) ExecuteEvents::Execute<IDragHandler>(dd, [&](IDragHandler& h) { h.OnDrag(d); });
}

// The order is pointer-up, then either click or drop, then end of drag. An object that took both
// press and drag keeps its click, so letting go over it clicks instead of dropping.
void EventSystem::Release(Pointer& p) {
    PointerEventData& d = p.data;
    Node* over = d.pointerCurrentRaycast.node.Get();
    p.down = false;
    ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    Node* upHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // Read after OnPointerUp, so an object destroyed there gets no click.
    Node* pressed = d.pointerPress.Get();
    if (pressed && pressed == upHandler && d.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    } else if (d.pointerDrag && d.dragging) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, [&](IDropHandler& h) { h.OnDrop(d); });
    }
    d.eligibleForClick = false;
    d.lastPress = d.pointerPress;
    d.pointerPress.Reset();
    d.rawPointerPress.Reset();
    // Sent only for a drag that began, and after the drop, while dragging is still true.
    if (Node* drag = d.pointerDrag.Get(); drag && d.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.dragging = false;
    d.pointerDrag.Reset();
}

}  // namespace eng
