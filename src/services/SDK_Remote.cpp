/*
 * Runs the start-up chain for remote settings and reads single values from the service.
 * InitializeRemote leads through SetDefaults, Fetch and Activate to m_OnDataLoaded; each
 * completion is moved to the main thread and dropped there when a later InitializeRemote has
 * raised generation_. The getters take no part in that chain: they ask the service afresh on each
 * call through Read. Range rules, where a key has one, are applied after Read, because the
 * converters check only the form of the text.
 */
#include "services/SDK_Remote.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "app/ResourceManager.h"
#include "app/ZelmorDebug.h"
#include "engine/assets/SettingsAsset.h"
#include "engine/core/Clock.h"
#include "engine/core/Format.h"
#include "engine/net/RoomServiceSettings.h"
#include "engine/platform/services/PlatformServices.h"
#include "engine/platform/services/RemoteConfigService.h"
#include "engine/platform/services/StandInDelay.h"

namespace {

constexpr float kMergeTipFallback = 6.0f;

// Returns a view into the caller's text, valid only as long as that text. The cast is needed
// because std::isspace is undefined for negative char values.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// "MM/dd/yyyy HH:mm:ss", UTC.
std::string TimeText(eng::Clock::TimePoint t) {
    eng::CivilTime c = eng::Clock::ToCivil(t);
    return eng::Format("{0:D2}/{1:D2}/{2:D4} {3:D2}:{4:D2}:{5:D2}", c.month, c.day, c.year, c.hour, c.minute, c.second);
}

// The value under `key` converted by `convert`, logged as "<logName>:<value>"; the fallback, logged as an
// error, when the service holds nothing or the text does not convert.
template <class T, class Convert>
T Read(const char* key, const char* logName, T fallback, Convert convert) {
    std::string error;
    std::optional<std::string> text = eng::PlatformServices::RemoteConfig().GetValue(key);
    std::optional<T> value;
    if (!text)
        error = std::string("no value for the key \"") + key + "\"";
    else
        value = convert(*text, error);
    // Both failures meet here: a missing key leaves value empty, and a failing converter returns
    // nullopt with its reason in error.
    if (!value) {
        ZelmorDebug::LogError(std::string(logName) + ":ex" + error);
        return fallback;
    }
    ZelmorDebug::Log(std::string(logName) + ":" + eng::Format("{0}", *value));
    return *value;
}

// Keeps the low 32 bits and drops the rest instead of limiting the value: 4294967301 (2^32 + 5)
// becomes 5, and -1 stays -1.
int Low32(std::int64_t v) { return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v))); }

}  // namespace

// Case is ignored, but the text is not trimmed as it is in the number converters: "ON" is true,
// while " on" with a leading space is an error, so the getter uses its fallback.
std::optional<bool> SDK_Remote::ToBool(std::string_view text, std::string& error) {
    std::string t = Lower(text);
    for (const char* yes : {"1", "true", "t", "yes", "y", "on"})
        if (t == yes) return true;
    for (const char* no : {"0", "false", "f", "no", "n", "off", ""})
        if (t == no) return false;
    error = eng::Format("\"{0}\" is not a bool", text);
    return std::nullopt;
}

std::optional<std::int64_t> SDK_Remote::ToLong(std::string_view text, std::string& error) {
    std::string_view t = Trim(text);
    // std::from_chars accepts a leading minus but no plus, so a plus is removed first: "+42" gives
    // 42.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // Success needs the whole trimmed text to be used up: "12abc" stops at the a and "5.0" at the
    // point. A number outside 64 bits is reported through ec.
    if (t.empty() || ec != std::errc() || end != t.data() + t.size()) {
        error = eng::Format("\"{0}\" is not a 64-bit integer", text);
        return std::nullopt;
    }
    return v;
}

// Refuses a number that does not fit an int, where Low32 would cut it: "3000000000" is an error
// here.
std::optional<int> SDK_Remote::ToInt(std::string_view text, std::string& error) {
    std::string_view t = Trim(text);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    int v = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || ec != std::errc() || end != t.data() + t.size()) {
        error = eng::Format("\"{0}\" is not a whole number", text);
        return std::nullopt;
    }
    return v;
}

std::optional<float> SDK_Remote::ToFloat(std::string_view text, std::string& error) {
    std::string_view t = Trim(text);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    float v = 0;
    // The general format takes "6.5" and "1e1", and it also reads "inf" and "nan" as valid floats.
    // A caller that needs a usable number must check the result, as GetPMMergeTipTime does.
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
    if (t.empty() || ec != std::errc() || end != t.data() + t.size()) {
        error = eng::Format("\"{0}\" is not a number", text);
        return std::nullopt;
    }
    return v;
}

void SDK_Remote::InitializeRemote(std::function<void(bool)> onDataLoaded) {
    m_OnDataLoaded = std::move(onDataLoaded);
    // Each call takes a new number, which the callbacks below carry by value. After a second call
    // the first chain's number no longer matches, so its pending steps end silently.
    int generation = ++generation_;
    eng::PlatformServices::RemoteConfig().SetDefaults(
        {{"pvp_total_switch", true}, {"pvp_version_compare", std::int64_t{0}}}, [generation](eng::TaskOutcome outcome) {
            eng::RunOnMainThread([generation, outcome] {
                if (generation != generation_) return;
                if (outcome == eng::TaskOutcome::Canceled)
                    ZelmorDebug::Log("设置默认值 canceled.");
                else if (outcome == eng::TaskOutcome::Faulted)
                    ZelmorDebug::Log("设置默认值 encountered an error.");
                else
                    ZelmorDebug::Log("设置默认值 completed successfully!");
                // The fetch starts whatever the outcome was; canceled or failed defaults only
                // change the log line, and the getters still have their own fallbacks.
                FetchDataAsync(generation);
            });
        });
}

void SDK_Remote::FetchDataAsync(int generation) {
    ZelmorDebug::Log("Fetching data...");
    // Zero expiry: every launch fetches from the server.
    eng::PlatformServices::RemoteConfig().Fetch(std::chrono::seconds(0), [generation](eng::TaskOutcome outcome) {
        eng::RunOnMainThread([generation, outcome] {
            if (generation == generation_) FetchComplete(generation, static_cast<int>(outcome));
        });
    });
}

void SDK_Remote::FetchComplete(int generation, int outcomeValue) {
    auto outcome = static_cast<eng::TaskOutcome>(outcomeValue);
    if (outcome == eng::TaskOutcome::Canceled)
        ZelmorDebug::Log("Fetch canceled.");
    else if (outcome == eng::TaskOutcome::Faulted)
        ZelmorDebug::Log("Fetch encountered an error.");
    else
        ZelmorDebug::Log("Fetch completed successfully!");

    // The task's outcome above is only logged. The status reported by the service decides what
    // follows: Success goes on to activation, while Pending and Failure end the chain without
    // calling m_OnDataLoaded.
    eng::RemoteConfigService& service = eng::PlatformServices::RemoteConfig();
    eng::RemoteFetchInfo info = service.Info();
    switch (info.status) {
        case eng::LastFetchStatus::Pending:
            ZelmorDebug::Log("Latest Fetch call still pending.");
            return;
        case eng::LastFetchStatus::Failure:
            if (info.failureReason == eng::FetchFailureReason::Throttled)
                ZelmorDebug::Log("Fetch throttled until " + TimeText(info.throttledEndTime));
            else if (info.failureReason == eng::FetchFailureReason::Error)
                ZelmorDebug::Log("Fetch failed for unknown reason");
            return;
        case eng::LastFetchStatus::Success:
            break;
    }
    service.Activate([generation](eng::TaskOutcome activated) {
        eng::RunOnMainThread([generation, activated] {
            if (generation == generation_) ActivateComplete(generation, static_cast<int>(activated));
        });
    });
    ZelmorDebug::LogFormat("Remote data loaded and ready (last fetch time {0}).", TimeText(info.fetchTime));
}

// The caller has already checked the generation, so that parameter stays unnamed. m_OnDataLoaded
// hears only of a successful activation; a canceled or failed one is just logged.
void SDK_Remote::ActivateComplete(int, int outcomeValue) {
    auto outcome = static_cast<eng::TaskOutcome>(outcomeValue);
    if (outcome == eng::TaskOutcome::Canceled) {
        ZelmorDebug::Log("activeTask canceled.");
        return;
    }
    if (outcome == eng::TaskOutcome::Faulted) {
        ZelmorDebug::Log("activeTask encountered an error.");
        return;
    }
    ZelmorDebug::Log("activeTask completed successfully!");
    if (m_OnDataLoaded) m_OnDataLoaded(true);
}

bool SDK_Remote::GetIsNorGameAD() { return Read<bool>("IsNorGameAD", "GetIsNorGameAD", false, ToBool); }

int SDK_Remote::GetNorGameADCount() {
    return Low32(Read<std::int64_t>("NorGameADCount", "GetNorGameADCount", 1, ToLong));
}

int SDK_Remote::GetNorGameADTime() {
    return Low32(Read<std::int64_t>("NorGameADTime", "GetNorGameADTime", 180, ToLong));
}

bool SDK_Remote::GetIsGameEndAD() { return Read<bool>("IsGameEndEventOpen", "IsGameEndAD", true, ToBool); }

int SDK_Remote::GetdailyRewardMul() {
    // The test below sees the value after the cut: 4294967296 becomes 0 in Low32 and is then
    // raised to 1.
    int mul = Low32(Read<std::int64_t>("DailyRewardMul", "DailyRewardMul", 5, ToLong));
    // A multiplier below 1 would let a watched video use up the day's claim for nothing.
    if (mul < 1) {
        ZelmorDebug::LogWarning(eng::Format("DailyRewardMul {0} is below 1; 1 is used", mul));
        return 1;
    }
    return mul;
}

int SDK_Remote::GetPVPLoseSub() { return Low32(Read<std::int64_t>("PVPLoseSub", "PVPLoseSub", 1, ToLong)); }

float SDK_Remote::GetPMMergeTipTime() {
    for (const std::string& key : eng::PlatformServices::RemoteConfig().AllKeys())
        ZelmorDebug::Log("测试获取所有key" + key);
    // ToFloat lets "nan" and "inf" through, and NaN < 0 is false, so the finite test is needed
    // beside the sign test. A wait of 0 is accepted.
    float seconds = Read<float>("PMMergeTip", "PMMergeTipTime", kMergeTipFallback, ToFloat);
    // A wait that never ends or that is negative would break the offer's timer.
    if (!std::isfinite(seconds) || seconds < 0) {
        ZelmorDebug::LogError(
            eng::Format("PMMergeTipTime:ex{0} is not a usable wait; {1} is used", seconds, kMergeTipFallback));
        return kMergeTipFallback;
    }
    return seconds;
}

bool SDK_Remote::GetPvpTotalSwitch() { return Read<bool>("pvp_total_switch", "GetPvpTotalSwitch", true, ToBool); }

std::int64_t SDK_Remote::GetPvpVersionCompare() {
    return Read<std::int64_t>("pvp_version_compare", "GetPvpVersionCompare", 0, ToLong);
}

std::string SDK_Remote::RoomServiceAppVersion() {
    using Settings = eng::SettingsAsset<eng::RoomServiceSettings>;
    if (auto asset = ResourceManager::BuiltInResources().Load<Settings>(eng::RoomServiceSettings::kAssetPath))
        return asset->Get().appVersion;
    return eng::RoomServiceSettings{}.appVersion;
}

bool SDK_Remote::GetOpenPvpSwitch() {
    if (!GetPvpTotalSwitch()) return false;
    std::string error;
    // The configured version must be one whole number: "12" converts, while "1.2" fails in ToInt
    // and the answer is false.
    std::optional<int> version = ToInt(RoomServiceAppVersion(), error);
    if (!version) {
        ZelmorDebug::LogError("GetOpenPvpSwitch:ex" + error);
        return false;
    }
    // With app version 12, a compared version of 12 gives true and 13 gives false. The compared
    // version is cut to 32 bits first.
    return *version >= Low32(GetPvpVersionCompare());
}
