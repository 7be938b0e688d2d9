#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/services/RemoteConfigService.h"

namespace eng {

// Test double of remote configuration: requests wait until the test completes them. Server values set with
// SetServerValue become active when an activation completes; SetValue changes the active value at once.
class ScriptedRemoteConfig final : public RemoteConfigService {
public:
    void SetDefaults(std::vector<std::pair<std::string, RemoteDefault>> defaults,
                     std::function<void(TaskOutcome)> done) override;
    void Fetch(std::chrono::seconds cacheExpiration, std::function<void(TaskOutcome)> done) override;
    RemoteFetchInfo Info() const override { return info_; }
    void Activate(std::function<void(TaskOutcome)> done) override;
    std::optional<std::string> GetValue(std::string_view key) const override;
    std::vector<std::string> AllKeys() const override;

    // Each answers the pending request on the calling thread; false when none is pending.
    bool CompleteDefaults(TaskOutcome outcome = TaskOutcome::Completed);
    // Sets the fetch status first (a successful outcome with a Success status by default).
    bool CompleteFetch(TaskOutcome outcome = TaskOutcome::Completed, RemoteFetchInfo info = SuccessInfo());
    bool CompleteActivate(TaskOutcome outcome = TaskOutcome::Completed);

    void SetServerValue(const std::string& key, const std::string& text) { server_[key] = text; }
    void SetValue(const std::string& key, const std::string& text) { active_[key] = text; }
    void RemoveValue(const std::string& key) {
        active_.erase(key);
        server_.erase(key);
    }

    static RemoteFetchInfo SuccessInfo();

    int setDefaultsCalls = 0;
    int fetchCalls = 0;
    int activateCalls = 0;
    std::chrono::seconds lastCacheExpiration{-1};
    const std::vector<std::pair<std::string, RemoteDefault>>& defaults() const { return defaults_; }

private:
    std::vector<std::pair<std::string, RemoteDefault>> defaults_;
    std::map<std::string, std::string> server_;
    std::map<std::string, std::string> active_;
    RemoteFetchInfo info_;
    std::function<void(TaskOutcome)> defaultsDone_, fetchDone_, activateDone_;
};

}  // namespace eng
