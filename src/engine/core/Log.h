#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Debug, Message, Warning, Error, Exception, Assert };

const char* LogLevelName(LogLevel level);

// Process-wide log sink. Thread-safe; lines from other threads are written as they come.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view message)>;

    static void Write(LogLevel level, std::string_view message);
    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Info(std::string_view message) { Write(LogLevel::Message, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    // The one off switch: when off, nothing at all is written, errors included.
    static void SetEnabled(bool enabled);
    static bool Enabled();

    // Lowest level written (Debug lines are hidden by default).
    static void SetMinLevel(LogLevel level);

    // Replaces the default stderr sink; an empty sink restores it. Returns the previous sink.
    static Sink SetSink(Sink sink);
};

}  // namespace eng

#define ENG_ASSERT(cond)                                                     \
    do {                                                                     \
        if (!(cond)) ::eng::detail::AssertFailed(#cond, __FILE__, __LINE__); \
    } while (0)

namespace eng::detail {
[[noreturn]] void AssertFailed(const char* expr, const char* file, int line);
}
