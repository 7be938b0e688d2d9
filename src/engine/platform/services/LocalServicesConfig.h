#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/services/LocalAds.h"
#include "engine/platform/services/LocalAnalytics.h"
#include "engine/platform/services/LocalAttribution.h"
#include "engine/platform/services/LocalRemoteConfig.h"

namespace eng {

// Options of every local stand-in, read from one JSON file ("services.json"), a section per service:
//   "analytics":       {"dependencies": "available" | "unavailable" | "never", "answerDelayMs": 100}
//   "remoteConfig":    {"scenario": "success" | "pending" | "throttled" | "error" | "activateError" | "never",
//                       "delayMs": 300, "values": {"PMMergeTip": "4.5", "pvp_total_switch": true, ...}}
//   "ads":             {"initDelayMs": 200, "loadDelayMs": 800,
//                       "fill": "always" | "never" | ["ok", "fail", ...] | 0.75 (a fill rate),
//                       "videoSeconds": 5, "revenue": 0.004, "networkName": "LocalNetwork", "adFormat": "REWARDED",
//                       "failDisplay": false, "sendPause": false, "viewer": "manual" | "watch" | "skip"}
//   "attribution":     {"answer": {"ad_network": "...", ...} | null (never answers), "delayMs": 500}
//   "installReferrer": "fail" | a JSON object (or its text) such as {"referrer": "utm_campaign%3D..."}
//   "deepLink":        the launch link
// Other sections are left for the game. A member of the wrong kind or with an unknown value is logged
// and its default kept; a missing or unreadable file gives the defaults.
struct LocalServicesConfig {
    LocalAnalyticsOptions analytics;
    LocalRemoteConfigOptions remoteConfig;
    LocalAdsOptions ads;
    LocalAttributionOptions attribution;
    std::optional<std::string> installReferrer;  // the plug-in's JSON answer; none: the read fails
    std::string deepLink;
    nlohmann::ordered_json raw = nlohmann::ordered_json::object();  // the whole file, for the game's own sections

    // Each problem found is logged and added to `problems` when given.
    static LocalServicesConfig Parse(const nlohmann::ordered_json& json, std::vector<std::string>* problems = nullptr);
    static LocalServicesConfig Load(const std::filesystem::path& file, std::vector<std::string>* problems = nullptr);

    // Remote values from a flat JSON object (key -> value); texts are kept, other values written as JSON.
    static std::vector<std::pair<std::string, std::string>> RemoteValues(const nlohmann::ordered_json& object);

    // Installs the seven local stand-ins with these options into PlatformServices. The analytics file is
    // `analyticsFile` (empty: memory only).
    void Install(const std::filesystem::path& analyticsFile) const;
};

}  // namespace eng
