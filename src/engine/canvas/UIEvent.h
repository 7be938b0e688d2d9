#pragma once
#include <cstddef>
#include <functional>
#include <utility>

#include "engine/core/Event.h"

namespace eng {

// The listener list of a widget (a button's onClick, a slider's onValueChanged). Listeners run in add order.
// A copy starts empty: listeners added at run time belong to the original, so a cloned widget has none.
template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    UIEvent() = default;
    UIEvent(const UIEvent&) {}
    UIEvent& operator=(const UIEvent&) { return *this; }

    void AddListener(Listener fn) { event_.Add(HandlerKey{}, std::move(fn)); }
    // With an identity, so that RemoveListener can take it out again.
    void AddListener(HandlerKey key, Listener fn) { event_.Add(key, std::move(fn)); }
    template <class C, class M>
    void AddListener(C* target, M C::*method) {
        event_.Add(target, method);
    }
    void RemoveListener(HandlerKey key) { event_.Remove(key); }
    template <class C, class M>
    void RemoveListener(C* target, M C::*method) {
        event_.Remove(target, method);
    }
    // Released with the returned token.
    [[nodiscard]] Subscription Subscribe(Listener fn) { return event_.Subscribe(std::move(fn)); }
    void RemoveAllListeners() { event_.Clear(); }
    std::size_t ListenerCount() const { return event_.Count(); }

    void Invoke(Args... args) const { event_.Invoke(args...); }

private:
    Event<Args...> event_;
};

}  // namespace eng
