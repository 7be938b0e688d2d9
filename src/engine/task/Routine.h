#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <variant>

#include "engine/core/Handle.h"
#include "engine/task/Task.h"

namespace eng {

class Component;
class Routine;

// What a routine yields: how long to wait before its next step.
struct WaitForNextFrame {};
struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct WaitForEndOfFrameInstruction {};
struct WaitUntilInstruction {
    std::function<bool()> predicate;
};
struct WaitForTask {
    std::shared_ptr<Task<void>> task;
};
struct WaitForRoutine {
    std::shared_ptr<Routine> routine;
};

using YieldInstruction = std::variant<WaitForNextFrame, WaitForSeconds, WaitForSecondsRealtime,
                                      WaitForEndOfFrameInstruction, WaitUntilInstruction, WaitForTask, WaitForRoutine>;

// A resumable sequence of steps that yields wait instructions (co_yield WaitForSeconds{1}).
// Step it with MoveNext(); Current() is what the last step yielded. Move-only; owns its frame.
// Started on a component with Component::StartRoutine, it runs its first step inside the call.
class Routine {
public:
    struct promise_type {
        YieldInstruction current;
        std::exception_ptr exception;
        static void* operator new(std::size_t size) { return detail::AllocateFrame(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { detail::FreeFrame(frame, size); }
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void unhandled_exception() { exception = std::current_exception(); }
        void return_void() {}
        std::suspend_always yield_value(YieldInstruction y) {
            current = std::move(y);
            return {};
        }
        std::suspend_always yield_value(std::nullptr_t) {
            current = WaitForNextFrame{};
            return {};
        }
        std::suspend_always yield_value(Routine&& nested);
        std::suspend_always yield_value(Task<void>&& task) {
            current = WaitForTask{std::make_shared<Task<void>>(std::move(task))};
            return {};
        }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, nullptr)) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    bool Valid() const { return static_cast<bool>(h_); }
    bool Done() const { return !h_ || h_.done(); }
    // Runs the next step; false once finished. An exception from the step is rethrown here.
    bool MoveNext() {
        if (Done()) return false;
        h_.resume();
        if (h_.promise().exception) {
            auto e = std::exchange(h_.promise().exception, nullptr);
            std::rethrow_exception(e);
        }
        return !h_.done();
    }
    const YieldInstruction& Current() const { return h_.promise().current; }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : h_(h) {}
    std::coroutine_handle<promise_type> h_;
};

inline std::suspend_always Routine::promise_type::yield_value(Routine&& nested) {
    current = WaitForRoutine{std::make_shared<Routine>(std::move(nested))};
    return {};
}

// Names a started routine, for StopRoutine. Empty when the routine ended in its first step.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool Valid() const { return id_ != 0; }
    std::uint64_t Id() const { return id_; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;

private:
    friend class RoutineRunner;
    explicit RoutineHandle(std::uint64_t id) : id_(id) {}
    std::uint64_t id_ = 0;
};

}  // namespace eng
