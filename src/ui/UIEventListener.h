#pragma once
#include <functional>

#include "engine/canvas/EventHandlers.h"
#include "engine/canvas/PointerEventData.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

// Relays the pointer events of its object to single, replaceable callbacks. Callbacks set at run time
// belong to this object: a clone starts without them.
class UIEventListener : public eng::Component,
                        public eng::IPointerClickHandler,
                        public eng::IPointerDownHandler,
                        public eng::IPointerUpHandler,
                        public eng::IPointerEnterHandler,
                        public eng::IPointerExitHandler,
                        public eng::IBeginDragHandler,
                        public eng::IDragHandler,
                        public eng::IEndDragHandler {
    ENG_COMPONENT(UIEventListener)
public:
    using PointerDelegate = std::function<void(eng::Node*, eng::PointerEventData&)>;
    using BoolDelegate = std::function<void(eng::Node*, bool, eng::PointerEventData&)>;

    UIEventListener() = default;
    UIEventListener(const UIEventListener& other) : eng::Component(other) {}

    PointerDelegate onClick;
    PointerDelegate onBeginDrag;
    PointerDelegate onEndDrag;
    PointerDelegate onDrag;
    // true on pointer down, false on pointer up.
    BoolDelegate onPress;
    // true on pointer enter, false on pointer exit.
    BoolDelegate onHover;

    // The object's listener, added when missing; null for a null object.
    static UIEventListener* Get(eng::Node* node) { return node ? node->GetOrAddComponent<UIEventListener>() : nullptr; }

    void OnPointerClick(eng::PointerEventData& e) override { Call(onClick, e); }
    void OnPointerDown(eng::PointerEventData& e) override { Call(onPress, true, e); }
    void OnPointerUp(eng::PointerEventData& e) override { Call(onPress, false, e); }
    void OnPointerEnter(eng::PointerEventData& e) override { Call(onHover, true, e); }
    void OnPointerExit(eng::PointerEventData& e) override { Call(onHover, false, e); }
    void OnBeginDrag(eng::PointerEventData& e) override { Call(onBeginDrag, e); }
    void OnDrag(eng::PointerEventData& e) override { Call(onDrag, e); }
    void OnEndDrag(eng::PointerEventData& e) override { Call(onEndDrag, e); }

private:
    // A copy, so that a callback may replace itself.
    void Call(const PointerDelegate& fn, eng::PointerEventData& e) {
        if (auto f = fn) f(GetNode(), e);
    }
    void Call(const BoolDelegate& fn, bool state, eng::PointerEventData& e) {
        if (auto f = fn) f(GetNode(), state, e);
    }
};
