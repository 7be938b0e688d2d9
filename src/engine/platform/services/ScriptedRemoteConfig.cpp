/*
 * Plays a remote configuration service under the test's control: a request stores its callback,
 * and the matching Complete call runs it, after any change of state that goes with it. Values move
 * from server_ to active_ on a completed activation, and reads look in active_ first and then in
 * the defaults. A new request replaces an unanswered callback of the same kind.
 */
#include "engine/platform/services/ScriptedRemoteConfig.h"

namespace eng {

void ScriptedRemoteConfig::SetDefaults(std::vector<std::pair<std::string, RemoteDefault>> defaults,
                                       std::function<void(TaskOutcome)> done) {
    ++setDefaultsCalls;
    // Defaults answer GetValue from here on, even before CompleteDefaults is called.
    defaults_ = std::move(defaults);
    defaultsDone_ = std::move(done);
}

void ScriptedRemoteConfig::Fetch(std::chrono::seconds cacheExpiration, std::function<void(TaskOutcome)> done) {
    ++fetchCalls;
    lastCacheExpiration = cacheExpiration;
    fetchDone_ = std::move(done);
}

void ScriptedRemoteConfig::Activate(std::function<void(TaskOutcome)> done) {
    ++activateCalls;
    activateDone_ = std::move(done);
}

std::optional<std::string> ScriptedRemoteConfig::GetValue(std::string_view key) const {
    if (auto it = active_.find(std::string(key)); it != active_.end()) return it->second;
    for (const auto& [k, v] : defaults_)
        if (k == key) return DefaultText(v);
    return std::nullopt;
}

std::vector<std::string> ScriptedRemoteConfig::AllKeys() const {
    std::vector<std::string> keys;
    for (const auto& [k, v] : active_) keys.push_back(k);
    // Keys already listed from active_ are left out, so one that has both a value and a default
    // appears once.
    for (const auto& [k, v] : defaults_)
        if (!active_.contains(k)) keys.push_back(k);
    return keys;
}

bool ScriptedRemoteConfig::CompleteDefaults(TaskOutcome outcome) {
    if (!defaultsDone_) return false;
    std::exchange(defaultsDone_, nullptr)(outcome);
    return true;
}

bool ScriptedRemoteConfig::CompleteFetch(TaskOutcome outcome, RemoteFetchInfo info) {
    if (!fetchDone_) return false;
    info_ = info;
    std::exchange(fetchDone_, nullptr)(outcome);
    return true;
}

bool ScriptedRemoteConfig::CompleteActivate(TaskOutcome outcome) {
    if (!activateDone_) return false;
    // Merged, not replaced: an active key that server_ lacks keeps its value.
    if (outcome == TaskOutcome::Completed)
        for (const auto& [k, v] : server_) active_[k] = v;
    std::exchange(activateDone_, nullptr)(outcome);
    return true;
}

RemoteFetchInfo ScriptedRemoteConfig::SuccessInfo() {
    return {LastFetchStatus::Success, FetchFailureReason::None, {}, Clock::UtcNow()};
}

}  // namespace eng
