#pragma once
#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/task/CancellationToken.h"

namespace eng {

class TaskScheduler;

namespace detail {
void ReportUnobservedTaskException(std::exception_ptr e);
// Frees the frames of running tasks that nobody owns any more (scene teardown).
void DestroyDetachedTasks();

// Coroutine frames come from storage kept per size on each thread, so the routines and tasks a frame starts
// reuse the frames of those that ended instead of allocating.
void* AllocateFrame(std::size_t size);
void FreeFrame(void* frame, std::size_t size) noexcept;
// Puts a few frames of each small size in this thread's storage ahead, once: the first flights and pops of a
// game, and a few more of them at once than ever before, then take kept frames instead of allocating.
void KeepFramesReady();

struct TaskPromiseBase {
    std::coroutine_handle<> continuation;
    std::exception_ptr exception;
    bool detached = false;
    bool done = false;
    // Linked among the running tasks nobody owns while tracked (no storage of its own to allocate).
    bool tracked = false;
    TaskPromiseBase* prevDetached = nullptr;
    TaskPromiseBase* nextDetached = nullptr;
    std::coroutine_handle<> frame;

    std::suspend_never initial_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { exception = std::current_exception(); }
    static void* operator new(std::size_t size) { return AllocateFrame(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { FreeFrame(frame, size); }
};
void TrackDetached(TaskPromiseBase& p, std::coroutine_handle<> h);
void UntrackDetached(TaskPromiseBase& p);

template <class Promise>
struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> h) noexcept {
        auto& p = h.promise();
        p.done = true;
        if (p.continuation) return p.continuation;
        if (p.detached) {
            // Nobody will read the result: report a failure, then free the frame.
            if (p.exception) ReportUnobservedTaskException(p.exception);
            UntrackDetached(p);
            h.destroy();
        }
        return std::noop_coroutine();
    }
    void await_resume() noexcept {}
};

// A Task letting go of its coroutine: a finished one (or one whose awaiter goes with it) is freed, a running
// one is left to finish on its own and free itself.
template <class Promise>
void ReleaseTask(std::coroutine_handle<Promise>& h) {
    if (!h) return;
    auto& p = h.promise();
    if (p.done || p.continuation) {
        if (!p.done) UntrackDetached(p);
        h.destroy();
    } else {
        p.detached = true;
        TrackDetached(p, h);
    }
    h = nullptr;
}
}  // namespace detail

// A coroutine that starts at once (runs until its first wait) and resumes on the main thread.
// Dropping a running Task lets it finish on its own ("fire and forget"); its exception is then logged.
// Awaiting it gives its result or rethrows its exception.
template <class T = void>
class [[nodiscard]] Task {
public:
    struct promise_type : detail::TaskPromiseBase {
        std::optional<T> value;
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        detail::FinalAwaiter<promise_type> final_suspend() noexcept { return {}; }
        template <class U>
        void return_value(U&& v) {
            value.emplace(std::forward<U>(v));
        }
    };

    Task() = default;
    Task(Task&& o) noexcept : h_(std::exchange(o.h_, nullptr)) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            Release();
            h_ = std::exchange(o.h_, nullptr);
        }
        return *this;
    }
    ~Task() { Release(); }

    bool Valid() const { return static_cast<bool>(h_); }
    bool IsCompleted() const { return h_ && h_.promise().done; }
    bool IsFaulted() const { return IsCompleted() && h_.promise().exception; }
    // Only once completed; rethrows the task's exception.
    T& GetResult() {
        if (h_.promise().exception) std::rethrow_exception(h_.promise().exception);
        return *h_.promise().value;
    }

    bool await_ready() const noexcept { return !h_ || h_.promise().done; }
    void await_suspend(std::coroutine_handle<> awaiter) noexcept { h_.promise().continuation = awaiter; }
    T await_resume() {
        if (h_.promise().exception) std::rethrow_exception(h_.promise().exception);
        return std::move(*h_.promise().value);
    }

private:
    explicit Task(std::coroutine_handle<promise_type> h) : h_(h) {}
    void Release() { detail::ReleaseTask(h_); }
    std::coroutine_handle<promise_type> h_;
};

template <>
class [[nodiscard]] Task<void> {
public:
    struct promise_type : detail::TaskPromiseBase {
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        detail::FinalAwaiter<promise_type> final_suspend() noexcept { return {}; }
        void return_void() {}
    };

    Task() = default;
    Task(Task&& o) noexcept : h_(std::exchange(o.h_, nullptr)) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            Release();
            h_ = std::exchange(o.h_, nullptr);
        }
        return *this;
    }
    ~Task() { Release(); }

    bool Valid() const { return static_cast<bool>(h_); }
    bool IsCompleted() const { return h_ && h_.promise().done; }
    bool IsFaulted() const { return IsCompleted() && h_.promise().exception; }
    void GetResult() {
        if (h_.promise().exception) std::rethrow_exception(h_.promise().exception);
    }
    // Lets a finished-or-not task go without logging; used by fire-and-forget callers on purpose.
    void Forget() { Release(); }

    bool await_ready() const noexcept { return !h_ || h_.promise().done; }
    void await_suspend(std::coroutine_handle<> awaiter) noexcept { h_.promise().continuation = awaiter; }
    void await_resume() {
        if (h_ && h_.promise().exception) std::rethrow_exception(h_.promise().exception);
    }

private:
    explicit Task(std::coroutine_handle<promise_type> h) : h_(h) {}
    void Release() { detail::ReleaseTask(h_); }
    std::coroutine_handle<promise_type> h_;
};

enum class DelayType { GameTime, RealTime };

struct WaitAwaiter {
    enum class Kind { Seconds, Frames, Until, EndOfFrame };
    explicit WaitAwaiter(Kind k) : kind(k) {}
    Kind kind;
    double amount = 0;
    DelayType delayType = DelayType::GameTime;
    std::function<bool()> predicate;
    CancellationToken token;
    bool canceled = false;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const {
        if (canceled) throw TaskCanceledException();
    }
};

// Game time unless asked; a zero or negative delay waits for the next frame.
WaitAwaiter Delay(int milliseconds, DelayType type = DelayType::GameTime, CancellationToken token = {});
WaitAwaiter DelaySeconds(float seconds, DelayType type = DelayType::GameTime, CancellationToken token = {});
// Resumes after `frames` frames (at least one).
WaitAwaiter DelayFrame(int frames, CancellationToken token = {});
WaitAwaiter NextFrame(CancellationToken token = {});
// Checked once per frame in the resume phase.
WaitAwaiter WaitUntil(std::function<bool()> predicate, CancellationToken token = {});
WaitAwaiter WaitForEndOfFrame(CancellationToken token = {});

// Completes when every task has; rethrows the first failure in argument order.
Task<void> WhenAll(std::vector<Task<void>> tasks);

}  // namespace eng
