#pragma once
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/services/AttributionService.h"

namespace eng {

struct LocalAttributionOptions {
    // The campaign values to answer with; none: the service never answers.
    std::optional<std::map<std::string, std::string>> answer = std::map<std::string, std::string>{};
    int delayMs = 500;  // wall-clock time on the worker thread
};

// Desktop stand-in for the install-attribution service. It answers from a worker thread on purpose, the way
// the real service may, so the game's move onto the main thread is exercised. Records every call.
// Destroying it stops pending answers.
class LocalAttribution final : public AttributionService {
public:
    explicit LocalAttribution(LocalAttributionOptions options = {});
    ~LocalAttribution() override;

    bool GetInstance(const std::string& apiKey) override;
    void SetStoreType(AttributionStoreType store) override;
    void Connect() override;
    void SubscribeToAdImpressions() override;
    void RequestAttributionData(std::function<void(std::map<std::string, std::string>)> answer) override;
    void SetCustomerUserId(const std::string& id) override;

    // "GetInstance", "SetStoreType", "Connect", "SubscribeToAdImpressions", "RequestAttributionData",
    // "SetCustomerUserId:<id>", in call order.
    const std::vector<std::string>& calls() const { return calls_; }

private:
    LocalAttributionOptions options_;
    std::vector<std::string> calls_;
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable stop_;
    bool stopping_ = false;
};

}  // namespace eng
