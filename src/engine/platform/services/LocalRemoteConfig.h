#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/services/RemoteConfigService.h"

namespace eng {

struct LocalRemoteConfigOptions {
    // How the fetch ends: Success; Pending (the status stays pending); Throttled and Error (a failed fetch);
    // ActivateError (fetched, but activation fails); Never (the fetch never answers, as without network).
    enum class Scenario { Success, Pending, Throttled, Error, ActivateError, Never };
    Scenario scenario = Scenario::Success;
    // The server's values as texts, in file order.
    std::vector<std::pair<std::string, std::string>> values;
    int delayMs = 300;  // real time, per request
};

// Desktop stand-in for remote configuration: the "server" values come from configuration and become visible
// only after Activate; before that only the in-app defaults answer. Answers come on the main thread.
class LocalRemoteConfig final : public RemoteConfigService {
public:
    explicit LocalRemoteConfig(LocalRemoteConfigOptions options = {});

    void SetDefaults(std::vector<std::pair<std::string, RemoteDefault>> defaults,
                     std::function<void(TaskOutcome)> done) override;
    void Fetch(std::chrono::seconds cacheExpiration, std::function<void(TaskOutcome)> done) override;
    RemoteFetchInfo Info() const override { return info_; }
    void Activate(std::function<void(TaskOutcome)> done) override;
    std::optional<std::string> GetValue(std::string_view key) const override;
    std::vector<std::string> AllKeys() const override;

    const LocalRemoteConfigOptions& Options() const { return options_; }

private:
    using Values = std::vector<std::pair<std::string, std::string>>;
    static const std::string* Find(const Values& values, std::string_view key);

    LocalRemoteConfigOptions options_;
    Values defaults_;
    Values fetched_;
    Values active_;
    bool hasFetched_ = false;
    RemoteFetchInfo info_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace eng
