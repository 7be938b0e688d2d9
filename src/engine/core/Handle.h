#pragma once
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace eng {

// Weak reference to an Object: reads as null once the object is freed. Main thread only.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : ptr_(object) {
        if (object) anchor_ = static_cast<const Object*>(object)->AnchorRef();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get())) {}

    T* Get() const { return anchor_ && anchor_->object ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    void Reset() {
        anchor_.reset();
        ptr_ = nullptr;
    }

    // Same object (both null counts as the same).
    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    std::shared_ptr<detail::Anchor> anchor_;
    T* ptr_ = nullptr;
};

// Null-safe liveness test for anything that may have been destroyed.
template <class T>
bool IsAlive(const Handle<T>& h) {
    return static_cast<bool>(h);
}

}  // namespace eng
