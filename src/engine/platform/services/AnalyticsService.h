#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

// What the analytics service says about its own dependencies when asked at start-up.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus status);

// One typed event parameter as the service takes it.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::int64_t, double, std::string> value;
    friend bool operator==(const AnalyticsParameter&, const AnalyticsParameter&) = default;
};

// The outside analytics service, as far as the game's facade talks to it. Answers may arrive on any thread
// and at any later time; the facade moves them onto the main thread. Calls come from the main thread.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    // Answered once.
    virtual void CheckDependencies(std::function<void(DependencyStatus)> answer) = 0;
    virtual void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) = 0;
    // The service's id of this installation; answered once.
    virtual void GetAppInstanceId(std::function<void(std::string)> answer) = 0;
};

}  // namespace eng
