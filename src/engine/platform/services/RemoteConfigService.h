#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Clock.h"

namespace eng {

// How an asynchronous request of an outside service ended.
enum class TaskOutcome { Canceled, Faulted, Completed };

enum class LastFetchStatus { Success, Pending, Failure };
enum class FetchFailureReason { None, Throttled, Error };

struct RemoteFetchInfo {
    LastFetchStatus status = LastFetchStatus::Pending;
    FetchFailureReason failureReason = FetchFailureReason::None;
    Clock::TimePoint throttledEndTime{};
    Clock::TimePoint fetchTime{};
};

// An in-app default handed to the service before the fetch.
using RemoteDefault = std::variant<bool, std::int64_t, double, std::string>;

// The outside remote-configuration service. Values are texts (the service's own form: "true", "12", "4.5");
// the game converts them. Answers may come on any thread; calls come from the main thread.
class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;

    virtual void SetDefaults(std::vector<std::pair<std::string, RemoteDefault>> defaults,
                             std::function<void(TaskOutcome)> done) = 0;
    virtual void Fetch(std::chrono::seconds cacheExpiration, std::function<void(TaskOutcome)> done) = 0;
    virtual RemoteFetchInfo Info() const = 0;
    // Makes the last fetched values the ones that GetValue answers.
    virtual void Activate(std::function<void(TaskOutcome)> done) = 0;

    // The active value of a key (else its default); none when the service holds nothing for it.
    virtual std::optional<std::string> GetValue(std::string_view key) const = 0;
    virtual std::vector<std::string> AllKeys() const = 0;

    // The text the service holds for a default.
    static std::string DefaultText(const RemoteDefault& value);
};

}  // namespace eng
