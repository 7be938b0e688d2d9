#pragma once
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace eng {

template <class Signature, std::size_t Room = 48>
class InlineFunction;

// A copyable callable like std::function, whose target lives in the object itself when it takes at most Room
// bytes (a lambda holding a few handles and numbers): setting, copying and calling one allocates nothing of its
// own. A larger target, or one whose move may throw, goes to the heap as std::function's would. Calling an
// empty one throws std::bad_function_call. Not thread-safe beyond what its target is.
template <class R, class... Args, std::size_t Room>
class InlineFunction<R(Args...), Room> {
    template <class F>
    static constexpr bool kInline = sizeof(F) <= Room &&
                                    alignof(F) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<F>;

public:
    InlineFunction() noexcept = default;
    InlineFunction(std::nullptr_t) noexcept {}

    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, InlineFunction> && std::is_copy_constructible_v<D> &&
                                       std::is_invocable_r_v<R, D&, Args...>>>
    InlineFunction(F&& f) {
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D> || IsNullable<D>::value) {
            if (f == nullptr) return;
        }
        if constexpr (kInline<D>) {
            ::new (static_cast<void*>(room_)) D(std::forward<F>(f));
        } else {
            *reinterpret_cast<D**>(room_) = new D(std::forward<F>(f));
        }
        ops_ = &kOps<D>;
    }

    InlineFunction(const InlineFunction& o) : ops_(o.ops_) {
        if (ops_) ops_->copy(o.room_, room_);
    }
    InlineFunction(InlineFunction&& o) noexcept : ops_(o.ops_) {
        if (ops_) ops_->relocate(o.room_, room_);
        o.ops_ = nullptr;
    }
    InlineFunction& operator=(const InlineFunction& o) {
        if (this != &o) *this = InlineFunction(o);
        return *this;
    }
    InlineFunction& operator=(InlineFunction&& o) noexcept {
        if (this != &o) {
            Clear();
            ops_ = o.ops_;
            if (ops_) ops_->relocate(o.room_, room_);
            o.ops_ = nullptr;
        }
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) noexcept {
        Clear();
        return *this;
    }
    template <class F, class = decltype(InlineFunction(std::declval<F>()))>
    InlineFunction& operator=(F&& f) {
        return *this = InlineFunction(std::forward<F>(f));
    }
    ~InlineFunction() { Clear(); }

    explicit operator bool() const noexcept { return ops_ != nullptr; }
    friend bool operator==(const InlineFunction& f, std::nullptr_t) noexcept { return !f; }

    R operator()(Args... args) const {
        if (!ops_) throw std::bad_function_call();
        return ops_->call(const_cast<unsigned char*>(room_), std::forward<Args>(args)...);
    }

    // True when the target sits in the object's own room (for tests and the curious).
    bool StoredInline() const noexcept { return ops_ && ops_->isInline; }

private:
    template <class T>
    struct IsNullable : std::false_type {};
    template <class S>
    struct IsNullable<std::function<S>> : std::true_type {};
    template <class S, std::size_t N>
    struct IsNullable<InlineFunction<S, N>> : std::true_type {};

    struct Ops {
        R (*call)(void* room, Args&&... args);
        void (*copy)(const void* from, void* to);
        void (*relocate)(void* from, void* to) noexcept;  // moves into `to` and ends the one in `from`
        void (*destroy)(void* room) noexcept;
        bool isInline;
    };

    template <class D>
    static D& Target(void* room) noexcept {
        if constexpr (kInline<D>)
            return *std::launder(reinterpret_cast<D*>(room));
        else
            return **reinterpret_cast<D**>(room);
    }

    template <class D>
    static constexpr Ops kOps{
        [](void* room, Args&&... args) -> R { return std::invoke(Target<D>(room), std::forward<Args>(args)...); },
        [](const void* from, void* to) {
            const D& source = Target<D>(const_cast<void*>(from));
            if constexpr (kInline<D>)
                ::new (to) D(source);
            else
                *reinterpret_cast<D**>(to) = new D(source);
        },
        [](void* from, void* to) noexcept {
            if constexpr (kInline<D>) {
                D& source = Target<D>(from);
                ::new (to) D(std::move(source));
                source.~D();
            } else {
                *reinterpret_cast<D**>(to) = *reinterpret_cast<D**>(from);
            }
        },
        [](void* room) noexcept {
            if constexpr (kInline<D>)
                Target<D>(room).~D();
            else
                delete &Target<D>(room);
        },
        kInline<D>,
    };

    void Clear() noexcept {
        if (!ops_) return;
        const Ops* ops = ops_;
        ops_ = nullptr;
        ops->destroy(room_);
    }

    alignas(std::max_align_t) unsigned char room_[Room < sizeof(void*) ? sizeof(void*) : Room];
    const Ops* ops_ = nullptr;
};

}  // namespace eng
