/*
 * Filters log lines by an on/off flag and a minimum level, then passes them to the installed sink,
 * or to stderr when none is set. The two filters are atomics read without the lock, so a dropped
 * line costs no locking. The mutex guards the sink itself, both while it is swapped and while it
 * runs.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace eng {
namespace {
std::atomic<bool> gEnabled{true};
std::atomic<int> gMinLevel{static_cast<int>(LogLevel::Message)};
std::mutex gSinkMutex;
Log::Sink gSink;

void DefaultSink(LogLevel level, std::string_view message) {
    // A string_view need not end in a zero byte, so the length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(message.size()), message.data());
}
}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Message:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Exception:
            return "exception";
        case LogLevel::Assert:
            return "assert";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    if (!gEnabled.load(std::memory_order_relaxed)) return;
    if (static_cast<int>(level) < gMinLevel.load(std::memory_order_relaxed)) return;
    // Held while the sink runs: a sink must not call Write or SetSink, since std::mutex is not
    // recursive.
    std::lock_guard lock(gSinkMutex);
    if (gSink)
        gSink(level, message);
    else
        DefaultSink(level, message);
}

void Log::SetEnabled(bool enabled) { gEnabled.store(enabled); }
bool Log::Enabled() { return gEnabled.load(); }
void Log::SetMinLevel(LogLevel level) { gMinLevel.store(static_cast<int>(level)); }

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(gSinkMutex);
    Sink previous = std::move(gSink);
    gSink = std::move(sink);
    return previous;
}

namespace detail {
void AssertFailed(const char* expr, const char* file, int line) {
    std::fprintf(stderr, "assertion failed: %s (%s:%d)\n", expr, file, line);
    std::abort();
}
}  // namespace detail
}  // namespace eng
