/*
 * Cooperative cancellation over one shared flag: a source creates it, its tokens point to it, and
 * Cancel sets it for all of them at once. Nothing is interrupted; the holder of a token has to
 * test it.
 */
#pragma once
#include <exception>
#include <memory>

namespace eng {

// Thrown into a task at its next wait once its token is cancelled.
class TaskCanceledException : public std::exception {
public:
    const char* what() const noexcept override { return "task canceled"; }
};

class CancellationToken {
public:
    CancellationToken() = default;  // never cancelled
    // A default token has no flag and reads as not cancelled.
    bool IsCancellationRequested() const { return state_ && *state_; }
    bool CanBeCanceled() const { return static_cast<bool>(state_); }
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested()) throw TaskCanceledException();
    }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<bool> s) : state_(std::move(s)) {}
    std::shared_ptr<bool> state_;
};

class CancellationTokenSource {
public:
    CancellationToken Token() const { return CancellationToken(state_); }
    void Cancel() { *state_ = true; }
    bool IsCancellationRequested() const { return *state_; }

private:
    // Shared ownership lets tokens outlive their source.
    std::shared_ptr<bool> state_ = std::make_shared<bool>(false);
};

}  // namespace eng
