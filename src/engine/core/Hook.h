#pragma once
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Hooks.h"

namespace eng {

// A seam through which a higher layer (or the start-up) installs what a lower layer calls: a std::function
// with a name and a need, registered with Hooks so a test can check that the real start-up installs every
// required one. Hooks are static members; the owner's header says who installs each and what an unset
// optional one means.
//
//   static inline eng::Hook<void()> show{"DuelHome::show", eng::HookNeed::Required};
//   DuelHome::show = [] { ... };  // boot
//   DuelHome::show();             // unset: stops a debug build naming "DuelHome::show"
//
// Calling an unset hook answers R{} (after the report a required one makes).
template <class Signature>
class Hook;

template <class R, class... Args>
class Hook<R(Args...)> final : public HookBase {
public:
    using Function = std::function<R(Args...)>;

    Hook(const char* name, HookNeed need) : HookBase(name, need) {}

    // Installs (or with nullptr removes) the function.
    Hook& operator=(Function f) {
        fn_ = std::move(f);
        return *this;
    }
    explicit operator bool() const { return static_cast<bool>(fn_); }
    bool Installed() const override { return static_cast<bool>(fn_); }
    const Function& Get() const { return fn_; }

    R operator()(Args... args) const {
        if (!fn_) {
            CalledUnset();
            if constexpr (!std::is_void_v<R>)
                return R{};
            else
                return;
        }
        return fn_(std::forward<Args>(args)...);
    }

private:
    Function fn_;
};

}  // namespace eng
