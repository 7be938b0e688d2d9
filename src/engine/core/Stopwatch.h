#pragma once
#include <chrono>
#include <cstdint>

namespace eng {

// Measures intervals on the steady clock (immune to wall-clock changes). Elapsed time accumulates over
// every Start..Stop span since the last Reset.
class Stopwatch {
public:
    using Clock = std::chrono::steady_clock;

    static Stopwatch StartNew() {
        Stopwatch s;
        s.Start();
        return s;
    }

    void Start() {
        if (running_) return;
        startedAt_ = Clock::now();
        running_ = true;
    }
    void Stop() {
        if (!running_) return;
        accumulated_ += Clock::now() - startedAt_;
        running_ = false;
    }
    // Stops and clears.
    void Reset() {
        accumulated_ = Clock::duration::zero();
        running_ = false;
    }
    // Clears and starts again.
    void Restart() {
        Reset();
        Start();
    }

    bool IsRunning() const { return running_; }
    Clock::duration Elapsed() const { return running_ ? accumulated_ + (Clock::now() - startedAt_) : accumulated_; }
    int64_t ElapsedMilliseconds() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Elapsed()).count();
    }
    double ElapsedSeconds() const { return std::chrono::duration<double>(Elapsed()).count(); }

private:
    Clock::duration accumulated_ = Clock::duration::zero();
    Clock::time_point startedAt_{};
    bool running_ = false;
};

}  // namespace eng
