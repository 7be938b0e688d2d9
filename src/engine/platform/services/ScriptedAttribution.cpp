/*
 * Logs each call by name in call order and queues attribution requests until a delivery answers
 * them all with the same values.
 */
#include "engine/platform/services/ScriptedAttribution.h"

#include <algorithm>
#include <thread>

namespace eng {

bool ScriptedAttribution::GetInstance(const std::string& apiKey) {
    calls.push_back("GetInstance");
    apiKeys.push_back(apiKey);
    return handleAvailable;
}

void ScriptedAttribution::RequestAttributionData(std::function<void(std::map<std::string, std::string>)> answer) {
    calls.push_back("RequestAttributionData");
    pending_.push_back(std::move(answer));
}

bool ScriptedAttribution::Deliver(const std::map<std::string, std::string>& values) {
    if (pending_.empty()) return false;
    // The queue is taken out first, so a request made from inside an answer waits for the next
    // delivery instead of changing the vector being walked.
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& answer : pending) answer(values);
    return true;
}

bool ScriptedAttribution::DeliverFromWorkerThread(const std::map<std::string, std::string>& values) {
    if (pending_.empty()) return false;
    auto pending = std::move(pending_);
    pending_.clear();
    std::thread worker([&] {
        for (auto& answer : pending) answer(values);
    });
    // The worker uses locals by reference, so it must end before they go.
    worker.join();
    return true;
}

int ScriptedAttribution::Requests() const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), "RequestAttributionData"));
}

}  // namespace eng
