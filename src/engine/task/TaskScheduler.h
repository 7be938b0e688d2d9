#pragma once
#include <coroutine>
#include <cstdint>
#include <vector>

#include "engine/core/VectorPool.h"
#include "engine/scene/SceneSystem.h"
#include "engine/task/Task.h"

namespace eng {

// Resumes tasks whose waits are due, in the resume phase (end-of-frame waits in the end-of-frame phase),
// after the closures posted from other threads.
class TaskScheduler final : public SceneSystem {
public:
    static constexpr int kOrder = 30;
    explicit TaskScheduler(Scene& scene) : scene_(scene) {}
    ~TaskScheduler() override;

    static TaskScheduler& Current();

    void Add(WaitAwaiter* awaiter, std::coroutine_handle<> h);
    std::size_t PendingCount() const { return waits_.size() + endOfFrame_.size(); }

    void OnResume() override;
    void OnEndOfFrame() override;
    void OnSceneTeardown() override;

private:
    struct Wait {
        WaitAwaiter* awaiter;
        std::coroutine_handle<> handle;
        std::int64_t frame;  // registered in this frame
        double target;       // seconds (game or real) or frame number
    };
    bool Due(const Wait& w) const;
    void ResumeDue(std::vector<Wait>& list, bool endOfFrame);

    Scene& scene_;
    std::vector<Wait> waits_;
    std::vector<Wait> endOfFrame_;
    VectorPool<Wait> waitPool_;  // ResumeDue's buffers, kept between frames
};

}  // namespace eng
