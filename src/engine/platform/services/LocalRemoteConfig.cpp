/*
 * Simulates remote configuration with three value lists: defaults, fetched and active. Fetch
 * copies the configured values to the fetched list, Activate copies that to the active one, and
 * lookups try active before defaults. The scenario decides how Fetch and Activate end. Both change
 * state inside the delayed callback just before calling done, so done already sees the new result.
 */
#include "engine/platform/services/LocalRemoteConfig.h"

#include "engine/core/Log.h"
#include "engine/platform/services/StandInDelay.h"

namespace eng {

LocalRemoteConfig::LocalRemoteConfig(LocalRemoteConfigOptions options) : options_(std::move(options)) {}

// Linear search in which the first of any duplicate keys wins. The pointer is good only until the
// list changes.
const std::string* LocalRemoteConfig::Find(const Values& values, std::string_view key) {
    for (const auto& [k, v] : values)
        if (k == key) return &v;
    return nullptr;
}

void LocalRemoteConfig::SetDefaults(std::vector<std::pair<std::string, RemoteDefault>> defaults,
                                    std::function<void(TaskOutcome)> done) {
    // Replaces the whole earlier set at once, so the new defaults can be read before done is
    // called.
    defaults_.clear();
    for (auto& [key, value] : defaults) defaults_.emplace_back(key, DefaultText(value));
    RunLater(options_.delayMs, alive_, [done = std::move(done)] { done(TaskOutcome::Completed); });
}

// The cache expiration is ignored: each call runs the scenario anew.
void LocalRemoteConfig::Fetch(std::chrono::seconds, std::function<void(TaskOutcome)> done) {
    using S = LocalRemoteConfigOptions::Scenario;
    Log::Info("[LocalRemoteConfig] Fetch");
    if (options_.scenario == S::Never) return;
    RunLater(options_.delayMs, alive_, [this, done = std::move(done)] {
        TaskOutcome outcome = TaskOutcome::Completed;
        switch (options_.scenario) {
            case S::Success:
            case S::ActivateError:
                // ActivateError shares this branch because its fetch succeeds; the failure comes
                // in Activate.
                fetched_ = options_.values;
                hasFetched_ = true;
                info_ = {LastFetchStatus::Success, FetchFailureReason::None, {}, Clock::UtcNow()};
                break;
            case S::Pending:
                // The task completes here although no values were fetched, so callers have to look
                // at the status in Info as well as the outcome. The earlier fetch time is kept.
                info_ = {LastFetchStatus::Pending, FetchFailureReason::None, {}, info_.fetchTime};
                break;
            case S::Throttled:
                info_ = {LastFetchStatus::Failure, FetchFailureReason::Throttled,
                         Clock::UtcNow() + std::chrono::hours(1), info_.fetchTime};
                outcome = TaskOutcome::Faulted;
                break;
            case S::Error:
            case S::Never:
                info_ = {LastFetchStatus::Failure, FetchFailureReason::Error, {}, info_.fetchTime};
                outcome = TaskOutcome::Faulted;
                break;
        }
        done(outcome);
    });
}

void LocalRemoteConfig::Activate(std::function<void(TaskOutcome)> done) {
    RunLater(options_.delayMs, alive_, [this, done = std::move(done)] {
        if (options_.scenario == LocalRemoteConfigOptions::Scenario::ActivateError) {
            done(TaskOutcome::Faulted);
            return;
        }
        // Without an earlier successful fetch this still completes and leaves the active values
        // alone. Otherwise the set is replaced whole, and keys missing from it fall back to the
        // defaults.
        if (hasFetched_) active_ = fetched_;
        done(TaskOutcome::Completed);
    });
}

std::optional<std::string> LocalRemoteConfig::GetValue(std::string_view key) const {
    if (const std::string* v = Find(active_, key)) return *v;
    if (const std::string* v = Find(defaults_, key)) return *v;
    return std::nullopt;
}

// Active keys come first, then the defaults not among them: active a, b with defaults b, c gives
// a, b, c.
std::vector<std::string> LocalRemoteConfig::AllKeys() const {
    std::vector<std::string> keys;
    for (const auto& [k, v] : active_) keys.push_back(k);
    for (const auto& [k, v] : defaults_)
        if (!Find(active_, k)) keys.push_back(k);
    return keys;
}

}  // namespace eng
