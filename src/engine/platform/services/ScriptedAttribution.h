#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/platform/services/AttributionService.h"

namespace eng {

// Test double of the install-attribution service: records calls; answers when the test delivers.
class ScriptedAttribution final : public AttributionService {
public:
    bool GetInstance(const std::string& apiKey) override;
    void SetStoreType(AttributionStoreType) override { calls.push_back("SetStoreType"); }
    void Connect() override { calls.push_back("Connect"); }
    void SubscribeToAdImpressions() override { calls.push_back("SubscribeToAdImpressions"); }
    void RequestAttributionData(std::function<void(std::map<std::string, std::string>)> answer) override;
    void SetCustomerUserId(const std::string& id) override { calls.push_back("SetCustomerUserId:" + id); }

    // Answers every pending request on the calling thread; false when none is pending.
    bool Deliver(const std::map<std::string, std::string>& values);
    // The same from a worker thread, joined before returning (the answer itself is then posted or not).
    bool DeliverFromWorkerThread(const std::map<std::string, std::string>& values);
    int Requests() const;

    bool handleAvailable = true;  // what GetInstance answers
    std::vector<std::string> apiKeys;
    std::vector<std::string> calls;

private:
    std::vector<std::function<void(std::map<std::string, std::string>)>> pending_;
};

}  // namespace eng
