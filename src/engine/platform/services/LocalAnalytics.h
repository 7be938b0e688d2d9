#pragma once
#include <cstddef>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/platform/services/AnalyticsService.h"

namespace eng {

struct LocalAnalyticsOptions {
    // Available: the dependency check answers Available; Unavailable: it answers UnavailableOther;
    // Never: it never answers (every event stays queued in the facade).
    enum class Dependencies { Available, Unavailable, Never };
    Dependencies dependencies = Dependencies::Available;
    int answerDelayMs = 100;  // real time
    // Where logged events are appended as JSON lines; empty keeps them in memory only.
    std::filesystem::path file;
    std::size_t keepInMemory = 500;
};

// One event as the stand-in received it.
struct LoggedAnalyticsEvent {
    std::string time;  // UTC, "yyyy-MM-ddTHH:mm:ss.fffZ"
    std::string name;
    std::vector<AnalyticsParameter> parameters;
};

// Desktop stand-in for the analytics service: every logged event becomes one line
// {"time": ..., "name": ..., "params": {...}} of its file, and the last few stay in memory for the debug panel.
// Answers come on the main thread after the configured delay. Main thread only.
class LocalAnalytics final : public AnalyticsService {
public:
    explicit LocalAnalytics(LocalAnalyticsOptions options = {});

    void CheckDependencies(std::function<void(DependencyStatus)> answer) override;
    void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override;
    void GetAppInstanceId(std::function<void(std::string)> answer) override;

    const std::deque<LoggedAnalyticsEvent>& Recent() const { return recent_; }
    const LocalAnalyticsOptions& Options() const { return options_; }

    // The JSON line written for an event (without the newline).
    static std::string ToJsonLine(const LoggedAnalyticsEvent& event);

private:
    LocalAnalyticsOptions options_;
    std::deque<LoggedAnalyticsEvent> recent_;
    std::ofstream out_;
    bool fileFailed_ = false;
    std::string instanceId_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace eng
