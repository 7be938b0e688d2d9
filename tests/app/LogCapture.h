/*
 * Puts a recording sink into the global log and restores the former one on destruction, so nested
 * captures must end in reverse order.
 */
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

// Collects what reaches the log sink while it lives.
class LogCapture {
public:
    struct Line {
        eng::LogLevel level;
        std::string text;
    };

    LogCapture()
        : previous_(eng::Log::SetSink([this](eng::LogLevel l, std::string_view m) { lines.push_back({l, std::string(m)}); })) {}
    ~LogCapture() { eng::Log::SetSink(previous_); }
    // The sink holds this, so a copy would not receive lines, yet would restore the sink a second
    // time.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Has(std::string_view text) const {
        for (auto& l : lines)
            if (l.text.find(text) != std::string::npos) return true;
        return false;
    }
    int Count(std::string_view text) const {
        int n = 0;
        for (auto& l : lines)
            if (l.text.find(text) != std::string::npos) ++n;
        return n;
    }

    // Must stay declared before previous_, whose initializer installs the sink: the vector has to
    // exist before a line can arrive.
    std::vector<Line> lines;

private:
    eng::Log::Sink previous_;
};
