#pragma once
#include <functional>
#include <map>
#include <string>

namespace eng {

enum class AttributionStoreType { GooglePlay, AppStore, Other };

// The outside install-attribution service. Calls come from the main thread; the attribution answer may
// arrive on any thread (the game moves it to the main thread before touching anything).
class AttributionService {
public:
    virtual ~AttributionService() = default;

    // Gets the service handle for the app's API key; false when none can be had.
    virtual bool GetInstance(const std::string& apiKey) = 0;
    virtual void SetStoreType(AttributionStoreType store) = 0;
    virtual void Connect() = 0;
    virtual void SubscribeToAdImpressions() = 0;
    // Answered at most once per request with the campaign values the service knows.
    virtual void RequestAttributionData(std::function<void(std::map<std::string, std::string>)> answer) = 0;
    virtual void SetCustomerUserId(const std::string& id) = 0;
};

}  // namespace eng
