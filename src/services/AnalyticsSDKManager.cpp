/*
 * Collects events until the analytics service is up, then sends them directly. InitSDK settles the
 * first-version value and checks the service's dependencies; success sets the started flag,
 * replays the queue and posts the follow-up work: remote configuration, instance id and session
 * event. Both SendEvent overloads branch on that flag, and the replay runs through them again.
 * Service callbacks hold a handle instead of a bare pointer and look the manager up when they run,
 * because it may be gone by then.
 */
#include "services/AnalyticsSDKManager.h"

#include "app/GameResponse.h"
#include "app/ZelmorDebug.h"
#include "engine/platform/services/AnalyticsService.h"
#include "engine/platform/services/PlatformServices.h"
#include "engine/platform/services/StandInDelay.h"
#include "engine/prefs/PrefStore.h"
#include "engine/task/MainThread.h"
#include "services/SDK_Remote.h"
#include "services/ServicesPlayerLink.h"
#include "services/ServicesSettings.h"
#include "services/ZelmorAttribution.h"
#include "services/ZemInstallRefHelper.h"

#include <nlohmann/json.hpp>

namespace {

// Maps the seven parameter kinds onto three: both integer kinds become 64-bit integers, float and
// double become double, and the rest become text. A bool goes out as lower-case "true" or "false",
// unlike the "True" and "False" that ValueText writes to the log. Order is kept.
std::vector<eng::AnalyticsParameter> ToServiceParameters(const AnalyticsParams& map) {
    std::vector<eng::AnalyticsParameter> list;
    list.reserve(map.Size());
    for (const auto& [key, value] : map) {
        eng::AnalyticsParameter p{key, std::string()};
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int> || std::is_same_v<T, std::int64_t>)
                    p.value = static_cast<std::int64_t>(v);
                else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>)
                    p.value = static_cast<double>(v);
                else if constexpr (std::is_same_v<T, bool>)
                    p.value = std::string(v ? "true" : "false");
                else if constexpr (std::is_same_v<T, std::string>)
                    p.value = v;
                else
                    p.value = std::string();  // a value not known yet goes out as empty text
            },
            value);
        list.push_back(std::move(p));
    }
    return list;
}

}  // namespace

void AnalyticsSDKManager::InitSDK(std::function<void()> onComplete) {
    if (initStarted_) {
        ZelmorDebug::LogWarning("AnalyticsSDKManager.InitSDK called again; ignored");
        return;
    }
    // Set before the check is answered, so a second call made while it is still pending is ignored
    // too.
    initStarted_ = true;
    // Has to come before the replay, which stamps first_version_value on the queued events that
    // have a map.
    CheckFirstVersionLogic();
    eng::Handle<AnalyticsSDKManager> self(this);
    eng::PlatformServices::Analytics().CheckDependencies([self, onComplete](eng::DependencyStatus status) {
        // The answer is moved to the main thread before any member is touched.
        eng::RunOnMainThread([self, onComplete, status] {
            AnalyticsSDKManager* m = self.Get();
            if (!m) return;
            // On this path the started flag stays false, so events keep going to the queue and
            // onComplete is not called.
            if (status != eng::DependencyStatus::Available) {
                ZelmorDebug::LogError(std::string("Could not resolve all analytics dependencies: ") +
                                      eng::DependencyStatusName(status));
                return;
            }
            // Must be set before CallInitializedMethods: with the flag still false, SendEvent
            // would put each replayed event back into the queue.
            m->_isAnalyticsInited = true;
            eng::MainThread::Post([self, onComplete] {
                if (AnalyticsSDKManager* later = self.Get()) later->AfterServiceStarted(onComplete);
            });
            eng::PlatformServices::Analytics().LogEvent("SDK", {{"IniAnalyticsSDK", std::string("Success")}});
            m->CallInitializedMethods();
            ZelmorDebug::Log("Analytics SDK initialised successfully", ZelmorDebug::kGreen);
        });
    });
}

void AnalyticsSDKManager::CheckFirstVersionLogic() {
    eng::PrefStore& prefs = eng::PrefStore::Current();
    // Without a player record this is a new player, and the running version is stored as the first
    // one. With a record the stored value is only read: a player who has none reports "0.0.0", and
    // that default is not written back.
    if (!ServicesPlayerLink::HasPlayerRecord()) {
        first_version_value = ServicesSettings::Current().appVersion;
        prefs.SetString(first_version_key, first_version_value);
        ZelmorDebug::Log("CheckFirstVersionLogic:纯新用户,当前版本号是:" + first_version_value);
    } else {
        first_version_value = prefs.GetString(first_version_key, "0.0.0");
        ZelmorDebug::Log("老用户,固定版本号:" + first_version_value);
    }
}

// Starts the remote fetch and the id request without waiting for either, so the session event and
// onComplete may come before their answers.
void AnalyticsSDKManager::AfterServiceStarted(std::function<void()> onComplete) {
    ZelmorDebug::Log("Fetching remote configuration...");
    eng::Handle<AnalyticsSDKManager> self(this);
    SDK_Remote::InitializeRemote([self](bool loaded) {
        // A failed load leaves the listeners registered and not run.
        if (!loaded) return;
        if (AnalyticsSDKManager* m = self.Get()) m->OnRemoteReady();
    });
    // The id is requested only while none is stored; once saved, later starts skip the request and
    // the SetCustomUserID call with it.
    if (!eng::PrefStore::Current().HasKey(kUserPseudoIdKey)) {
        eng::PlatformServices::Analytics().GetAppInstanceId([self](std::string id) {
            eng::RunOnMainThread([self, id] {
                if (!self.Get()) return;
                ZelmorDebug::Log("analytics instance id: " + id);
                eng::PrefStore::Current().SetString(kUserPseudoIdKey, id);
                if (ZelmorAttribution* attribution = ZelmorAttribution::Instance()) attribution->SetCustomUserID(id);
            });
        });
    }
    SendZelmorSessionEvent();
    if (onComplete) onComplete();
}

void AnalyticsSDKManager::OnRemoteReady() {
    ZelmorDebug::Log("remote configuration is active", ZelmorDebug::kGreen);
    // Set before the walk, so a listener that registers another has it run at once instead of
    // added to the list.
    IsRemoteConfigGet = true;
    // A listener may register another one while we run: walk a copy.
    auto listeners = remoteEventCache;
    for (auto& l : listeners)
        if (l.action) l.action();
}

int AnalyticsSDKManager::RegisterRemoteListener(std::function<void()> action) {
    if (IsRemoteConfigGet) {
        if (action) action();
        // Real ids start at 1, so 0 matches no listener and passing it to RemoveRemoteListener
        // does nothing.
        return 0;
    }
    int id = nextListenerId_++;
    remoteEventCache.push_back({id, std::move(action)});
    return id;
}

void AnalyticsSDKManager::RemoveRemoteListener(int id) {
    std::erase_if(remoteEventCache, [id](const RemoteListener& l) { return l.id == id; });
}

void AnalyticsSDKManager::SendEvent(std::string_view name) {
    if (name.empty()) {
        ZelmorDebug::LogError("SendEvent error");
        return;
    }
    ZelmorDebug::LogWarning("SendEvent succeeful! ID: " + std::string(name));
    if (!_isAnalyticsInited) {
        std::lock_guard lock(eventCacheLock);
        // No map: replayed without one either.
        eventCache.push_back({std::string(name), AnalyticsParams()});
        return;
    }
    eng::PlatformServices::Analytics().LogEvent(name, {});
}

void AnalyticsSDKManager::SendEvent(std::string_view name, const AnalyticsParams& parameters) {
    // The hook gets the caller's parameters as given, before the common ones are added and before
    // the name is checked.
    if (!GameResponse::OnEventSent.Empty()) GameResponse::OnEventSent(std::string(name), parameters.ToJson());
    AnalyticsParams map = parameters;
    // Common parameters are set last and win over a caller's value under the same key. On a replay
    // they replace the copies already in the map, so no key appears twice.
    map.Set(first_version_key, first_version_value);
    for (const auto& [key, value] : ZelmorAttribution::CurZelmorAttr().AttrDict)
        map.Set(key, value ? *value : std::string());

    if (name.empty()) {
        ZelmorDebug::LogError("SendEvent error");
        return;
    }
    ZelmorDebug::LogWarning("SendEvent succeeful! ID: " + std::string(name));
    std::vector<eng::AnalyticsParameter> list = ToServiceParameters(map);

    if (!_isAnalyticsInited) {
        std::lock_guard lock(eventCacheLock);
        // Room is made before adding: with 1000 events held, the oldest is erased and the new one
        // brings the count back to 1000. The flag limits the error to one log line.
        if (eventCache.size() >= kMaxQueuedEvents) {
            eventCache.erase(eventCache.begin());
            if (!queueCapLogged_) {
                queueCapLogged_ = true;
                ZelmorDebug::LogError("analytics service not started: queue full, the oldest events are dropped");
            }
        }
        eventCache.push_back({std::string(name), std::move(map)});
        return;
    }
    for (const auto& [key, value] : map)
        ZelmorDebug::LogWarningFormat("事件名: {0}, 参数: {1}, {2}", name, key, AnalyticsParams::ValueText(value));
    eng::PlatformServices::Analytics().LogEvent(name, list);
}

void AnalyticsSDKManager::CallInitializedMethods() {
    std::lock_guard lock(eventCacheLock);
    // The queue is moved out first, so the loop walks a local list that a nested SendEvent cannot
    // change. The lock is recursive, so code reached from the loop on this thread may take it
    // again.
    std::vector<AnalyticsEvent> queued = std::move(eventCache);
    eventCache.clear();
    for (const AnalyticsEvent& e : queued) {
        // A queued map always holds the common parameters, so an empty one was sent without a map.
        if (e.m_eventDict.Empty())
            SendEvent(e.m_eventName);
        else
            SendEvent(e.m_eventName, e.m_eventDict);
    }
}

std::size_t AnalyticsSDKManager::QueuedCount() {
    std::lock_guard lock(eventCacheLock);
    return eventCache.size();
}

void AnalyticsSDKManager::SendZelmorSessionEvent() {
    ZelmorEventDict.Clear();
    // SendEvent works on its own copy, so the shared map can be cleared and refilled for the
    // second event straight away.
    SendEvent("s_zelmor_session", ZelmorEventDict);
    if (ZemInstallRefHelper::IsAdsFromZAZE()) {
        eng::PrefStore& prefs = eng::PrefStore::Current();
        ZelmorEventDict.Clear();
        ZelmorEventDict.Set("campagin_name", prefs.GetString("zelmor_referrer_zaze", "no"));
        ZelmorEventDict.Set("referrer", prefs.GetString("zelmor_referrer", "no"));
        SendEvent("s_zelmor_zaze", ZelmorEventDict);
    }
}

void AnalyticsSDKManager::OnApplicationPause(bool paused) {
    // Each return from pause sends the session event again; one arriving before the service has
    // started is queued like any other.
    if (!paused) SendZelmorSessionEvent();
}
