/*
 * Records each call by name and answers data requests from a separate worker thread per request.
 * The mutex and condition variable serve only stopping_, which lets the destructor cut the waiting
 * short; calls_ is not covered by them and belongs to the calling thread.
 */
#include "engine/platform/services/LocalAttribution.h"

#include <chrono>

#include "engine/core/Log.h"

namespace eng {

LocalAttribution::LocalAttribution(LocalAttributionOptions options) : options_(std::move(options)) {}

LocalAttribution::~LocalAttribution() {
    {
        // Setting the flag under the mutex means no worker can check it, miss the notification and
        // sleep on. The joins must finish before the members go away, since workers use them
        // through this.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stop_.notify_all();
    for (auto& t : workers_)
        if (t.joinable()) t.join();
}

bool LocalAttribution::GetInstance(const std::string&) {
    calls_.push_back("GetInstance");
    return true;
}

void LocalAttribution::SetStoreType(AttributionStoreType) { calls_.push_back("SetStoreType"); }
void LocalAttribution::Connect() { calls_.push_back("Connect"); }
void LocalAttribution::SubscribeToAdImpressions() { calls_.push_back("SubscribeToAdImpressions"); }

void LocalAttribution::RequestAttributionData(std::function<void(std::map<std::string, std::string>)> answer) {
    calls_.push_back("RequestAttributionData");
    if (!options_.answer) {
        Log::Info("[LocalAttribution] configured never to answer");
        return;
    }
    workers_.emplace_back([this, answer = std::move(answer), values = *options_.answer, delay = options_.delayMs] {
        {
            std::unique_lock lock(mutex_);
            // True means the object is being destroyed, so the answer is dropped; false means the
            // delay ran out. The lock is released before the callback runs.
            if (stop_.wait_for(lock, std::chrono::milliseconds(delay), [this] { return stopping_; })) return;
        }
        answer(values);
    });
}

void LocalAttribution::SetCustomerUserId(const std::string& id) { calls_.push_back("SetCustomerUserId:" + id); }

}  // namespace eng
