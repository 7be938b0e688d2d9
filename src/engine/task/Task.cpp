#include "engine/task/Task.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/task/MainThread.h"
#include "engine/task/TaskScheduler.h"

namespace eng {
namespace detail {
namespace {
// Running tasks that nobody owns, so a scene teardown can free them.
TaskPromiseBase* gDetached = nullptr;

// Frames up to kFrameClasses steps of kFrameStep bytes are kept, at most kFramesKept of each size.
constexpr std::size_t kFrameStep = 64;
constexpr std::size_t kFrameClasses = 48;
constexpr std::size_t kFramesKept = 64;
// A classic game keeps at most about nine coroutines of one small size alive at once: eight of each size up
// to 768 bytes come to about 40 KB.
constexpr std::size_t kReadyClasses = 12;
constexpr std::size_t kFramesReady = 8;
struct FrameShelf {
    FrameShelf() {
        for (auto& list : free) list.reserve(kFramesKept);
    }
    ~FrameShelf();
    std::vector<void*> free[kFrameClasses];
};
thread_local bool tShelfGone = false;  // frames freed as a thread ends go straight back
thread_local FrameShelf tShelf;
FrameShelf::~FrameShelf() {
    tShelfGone = true;
    for (auto& list : free)
        for (void* f : list) ::operator delete(f);
}
std::size_t FrameClass(std::size_t size) { return (size + kFrameStep - 1) / kFrameStep; }
void* NewFrame(std::size_t frameClass) {
    const std::size_t bytes = frameClass * kFrameStep;
    return ::operator new(bytes);
}
}  // namespace

void* AllocateFrame(std::size_t size) {
    const std::size_t c = FrameClass(size);
    if (c >= kFrameClasses || tShelfGone) return ::operator new(size);
    auto& list = tShelf.free[c];
    if (list.empty()) return NewFrame(c);
    void* f = list.back();
    list.pop_back();
    return f;
}

void KeepFramesReady() {
    thread_local bool ready = false;
    if (ready || tShelfGone) return;
    ready = true;
    for (std::size_t c = 1; c <= kReadyClasses; ++c)
        while (tShelf.free[c].size() < kFramesReady) tShelf.free[c].push_back(NewFrame(c));
}

void FreeFrame(void* frame, std::size_t size) noexcept {
    const std::size_t c = FrameClass(size);
    if (c >= kFrameClasses || tShelfGone || tShelf.free[c].size() >= kFramesKept) {
        ::operator delete(frame);
        return;
    }
    tShelf.free[c].push_back(frame);
}

void ReportUnobservedTaskException(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const TaskCanceledException&) {
        // Cancellation is an ordinary way for a fire-and-forget task to end.
    } catch (const std::exception& ex) {
        Log::Write(LogLevel::Exception, std::string("unobserved task exception: ") + ex.what());
    } catch (...) {
        Log::Write(LogLevel::Exception, "unobserved task exception");
    }
}

void TrackDetached(TaskPromiseBase& p, std::coroutine_handle<> h) {
    if (p.tracked) return;
    p.tracked = true;
    p.frame = h;
    p.prevDetached = nullptr;
    p.nextDetached = gDetached;
    if (gDetached) gDetached->prevDetached = &p;
    gDetached = &p;
}

void UntrackDetached(TaskPromiseBase& p) {
    if (!p.tracked) return;
    p.tracked = false;
    if (p.prevDetached) p.prevDetached->nextDetached = p.nextDetached;
    if (p.nextDetached) p.nextDetached->prevDetached = p.prevDetached;
    if (gDetached == &p) gDetached = p.nextDetached;
    p.prevDetached = p.nextDetached = nullptr;
}

void DestroyDetachedTasks() {
    // Taken off first: tasks let go while these are freed wait for the next teardown.
    std::vector<std::coroutine_handle<>> frames;
    while (gDetached) {
        frames.push_back(gDetached->frame);
        UntrackDetached(*gDetached);
    }
    for (auto h : frames) h.destroy();
}

namespace {
// Any scene's teardown frees the tasks nobody owns; the scene itself knows nothing of tasks.
const bool kFreedWithScenes = (Scene::AddTeardownHook(&DestroyDetachedTasks), true);
}  // namespace
}  // namespace detail

void WaitAwaiter::await_suspend(std::coroutine_handle<> h) { TaskScheduler::Current().Add(this, h); }

WaitAwaiter Delay(int milliseconds, DelayType type, CancellationToken token) {
    return DelaySeconds(static_cast<float>(milliseconds) / 1000.0f, type, std::move(token));
}

WaitAwaiter DelaySeconds(float seconds, DelayType type, CancellationToken token) {
    WaitAwaiter w(WaitAwaiter::Kind::Seconds);
    w.amount = seconds < 0 ? 0 : seconds;
    w.delayType = type;
    w.token = std::move(token);
    return w;
}

WaitAwaiter DelayFrame(int frames, CancellationToken token) {
    WaitAwaiter w(WaitAwaiter::Kind::Frames);
    w.amount = frames < 1 ? 1 : frames;
    w.token = std::move(token);
    return w;
}

WaitAwaiter NextFrame(CancellationToken token) { return DelayFrame(1, std::move(token)); }

WaitAwaiter WaitUntil(std::function<bool()> predicate, CancellationToken token) {
    WaitAwaiter w(WaitAwaiter::Kind::Until);
    w.predicate = std::move(predicate);
    w.token = std::move(token);
    return w;
}

WaitAwaiter WaitForEndOfFrame(CancellationToken token) {
    WaitAwaiter w(WaitAwaiter::Kind::EndOfFrame);
    w.token = std::move(token);
    return w;
}

Task<void> WhenAll(std::vector<Task<void>> tasks) {
    std::exception_ptr first;
    for (auto& t : tasks) {
        try {
            co_await t;
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

TaskScheduler::~TaskScheduler() = default;

TaskScheduler& TaskScheduler::Current() { return Scene::Current().GetSystem<TaskScheduler>(); }

void TaskScheduler::Add(WaitAwaiter* a, std::coroutine_handle<> h) {
    Wait w{a, h, scene_.frameCount, 0};
    switch (a->kind) {
        case WaitAwaiter::Kind::Seconds:
            w.target = (a->delayType == DelayType::RealTime ? scene_.realtimeSinceStartup : scene_.time) + a->amount;
            break;
        case WaitAwaiter::Kind::Frames:
            w.target = static_cast<double>(scene_.frameCount) + a->amount;
            break;
        case WaitAwaiter::Kind::Until:
            break;
        case WaitAwaiter::Kind::EndOfFrame:
            endOfFrame_.push_back(w);
            return;
    }
    waits_.push_back(w);
}

bool TaskScheduler::Due(const Wait& w) const {
    // Never in the frame it was registered in: a zero delay is a later frame.
    if (scene_.frameCount <= w.frame) return false;
    const WaitAwaiter& a = *w.awaiter;
    switch (a.kind) {
        case WaitAwaiter::Kind::Seconds:
            return (a.delayType == DelayType::RealTime ? scene_.realtimeSinceStartup : scene_.time) >= w.target - 1e-6;
        case WaitAwaiter::Kind::Frames:
            return static_cast<double>(scene_.frameCount) >= w.target;
        case WaitAwaiter::Kind::Until:
            return a.predicate ? a.predicate() : true;
        case WaitAwaiter::Kind::EndOfFrame:
            return true;
    }
    return true;
}

void TaskScheduler::ResumeDue(std::vector<Wait>& list, bool endOfFrame) {
    // Waits added while resuming are checked from the next frame on, after the ones kept here.
    auto batch = waitPool_.Lend();
    auto due = waitPool_.Lend();
    batch->swap(list);
    for (auto& w : *batch) {
        if (w.awaiter->token.IsCancellationRequested()) {
            w.awaiter->canceled = true;
            due->push_back(w);
        } else if (endOfFrame || Due(w)) {
            due->push_back(w);
        } else {
            list.push_back(w);
        }
    }
    for (auto& w : *due) w.handle.resume();
}

void TaskScheduler::OnResume() {
    MainThread::Drain();
    ResumeDue(waits_, false);
}

void TaskScheduler::OnEndOfFrame() { ResumeDue(endOfFrame_, true); }

void TaskScheduler::OnSceneTeardown() {
    waits_.clear();
    endOfFrame_.clear();
    detail::DestroyDetachedTasks();
}

}  // namespace eng
