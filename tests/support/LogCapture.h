#pragma once
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace testsupport {

// Collects what reaches the log sink while it lives (and keeps it off the console); lines may come from
// any thread. The previous sink is back when it goes.
class LogCapture {
public:
    struct Line {
        eng::LogLevel level;
        std::string text;
    };

    LogCapture() {
        previous_ = eng::Log::SetSink([this](eng::LogLevel level, std::string_view text) {
            std::lock_guard lock(mutex_);
            lines_.push_back({level, std::string(text)});
        });
    }
    ~LogCapture() { eng::Log::SetSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> Lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    // Lines containing the text.
    std::vector<Line> With(std::string_view part) const {
        std::vector<Line> out;
        for (const Line& l : Lines())
            if (l.text.find(part) != std::string::npos) out.push_back(l);
        return out;
    }
    // The texts of one level, in order.
    std::vector<std::string> Texts(eng::LogLevel level) const {
        std::vector<std::string> out;
        for (const Line& l : Lines())
            if (l.level == level) out.push_back(l.text);
        return out;
    }
    int Count(std::string_view part) const { return static_cast<int>(With(part).size()); }
    bool Has(std::string_view part) const { return Count(part) > 0; }
    void Clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    eng::Log::Sink previous_;
};

}  // namespace testsupport
