#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/services/AnalyticsService.h"

namespace eng {

// Test double of the analytics service: records every call, and answers only when the test says so.
class ScriptedAnalytics final : public AnalyticsService {
public:
    struct Logged {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
        // The parameter under `key`, or none.
        const AnalyticsParameter* Find(std::string_view key) const;
        // Its value as text / integer / double; none when absent or of another kind.
        std::optional<std::string> Text(std::string_view key) const;
        std::optional<std::int64_t> Int(std::string_view key) const;
        std::optional<double> Double(std::string_view key) const;
        std::vector<std::string> Keys() const;
    };

    void CheckDependencies(std::function<void(DependencyStatus)> answer) override;
    void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override;
    void GetAppInstanceId(std::function<void(std::string)> answer) override;

    // Answer the pending request on the calling thread; false when none is pending.
    bool AnswerDependencies(DependencyStatus status);
    bool AnswerInstanceId(const std::string& id);

    int dependencyChecks = 0;
    int instanceIdRequests = 0;
    const std::vector<Logged>& logged() const { return logged_; }
    std::vector<std::string> LoggedNames() const;
    // Logged events of one name, in order.
    std::vector<Logged> Named(std::string_view name) const;
    void ClearLogged() { logged_.clear(); }

private:
    std::function<void(DependencyStatus)> dependencyAnswer_;
    std::function<void(std::string)> instanceIdAnswer_;
    std::vector<Logged> logged_;
};

}  // namespace eng
