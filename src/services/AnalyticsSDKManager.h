#pragma once
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "app/SceneSingleton.h"
#include "services/AnalyticsEvent.h"
#include "services/AnalyticsParams.h"

// The single door to the analytics service. SendEvent adds the common parameters ("first_version" and the
// six attribution values), converts the values to the service's kinds and sends, or queues the event until
// the service has started. It also starts the remote configuration once the service is up and sends the
// session event. Lives as long as the application; main thread only (the queue is also locked).
class AnalyticsSDKManager : public SceneSingleton<AnalyticsSDKManager> {
    ENG_COMPONENT(AnalyticsSDKManager)
public:
    static constexpr const char* first_version_key = "first_version";
    static constexpr const char* kUserPseudoIdKey = "userPseudoId";
    // Events kept while the service never starts: the oldest go first beyond this.
    static constexpr std::size_t kMaxQueuedEvents = 1000;

    AnalyticsSDKManager() = default;
    AnalyticsSDKManager(const AnalyticsSDKManager& other) : SceneSingleton(other) {}

    // Start-up, once: the first-version logic, then the service's dependency check. Returns at once.
    void InitSDK(std::function<void()> onComplete = {});
    // Sends (or queues) an event; never reports failure. The map is not changed.
    void SendEvent(std::string_view name, const AnalyticsParams& parameters);
    // An event without a map: no hook, no common parameters, no parameters.
    void SendEvent(std::string_view name);

    void SendZelmorSessionEvent();

    // Runs the action now when the remote values are active, else when they become active. The returned id
    // removes it.
    int RegisterRemoteListener(std::function<void()> action);
    void RemoveRemoteListener(int id);

    bool _isAnalyticsInited = false;
    bool IsRemoteConfigGet = false;
    std::string first_version_value;
    AnalyticsParams ZelmorEventDict;

    std::size_t QueuedCount();
    void OnApplicationPause(bool paused) override;

protected:
    void OnInit() override {}

private:
    void CheckFirstVersionLogic();
    void OnDependencies(int status);
    void AfterServiceStarted(std::function<void()> onComplete);
    void OnRemoteReady();
    void CallInitializedMethods();

    std::vector<AnalyticsEvent> eventCache;
    std::recursive_mutex eventCacheLock;
    bool queueCapLogged_ = false;
    bool initStarted_ = false;
    struct RemoteListener {
        int id;
        std::function<void()> action;
    };
    std::vector<RemoteListener> remoteEventCache;
    int nextListenerId_ = 1;
};
