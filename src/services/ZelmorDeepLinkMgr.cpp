/*
 * Reads the campaign values out of a deep link and sends them as two events with the same
 * parameters. OnInit feeds OnDeepLink from two sources, the links that arrive while the app runs
 * and the one that launched it, so both take the same path. A link that lacks one of the three
 * values sends nothing.
 */
#include "services/ZelmorDeepLinkMgr.h"

#include "app/ZelmorDebug.h"
#include "engine/platform/services/DeepLinkService.h"
#include "engine/platform/services/PlatformServices.h"
#include "services/AnalyticsParams.h"
#include "services/AnalyticsSDKManager.h"
#include "services/UrlQuery.h"

void ZelmorDeepLinkMgr::OnInit() {
    eng::DeepLinkService& links = eng::PlatformServices::DeepLinks();
    // The subscriber holds a handle instead of `this`, so a link that arrives after the manager is
    // gone does nothing.
    eng::Handle<ZelmorDeepLinkMgr> self(this);
    linkSubscription_ = links.DeepLinkActivated().Subscribe([self](const std::string& link) {
        if (ZelmorDeepLinkMgr* mgr = self.Get()) mgr->OnDeepLink(link);
    });
    std::string launch = links.LaunchLink();
    if (!launch.empty()) {
        ZelmorDebug::Log("深度链接启动的应用", ZelmorDebug::kRed);
        OnDeepLink(launch);
    }
}

void ZelmorDeepLinkMgr::OnDeepLink(const std::string& link) {
    ZelmorDebug::LogError("收到深度链接回调:" + UrlQuery::Sanitize(link, UrlQuery::kMaxReferrerChars));
    std::optional<std::string> query = UrlQuery::QueryOfLink(link);
    if (!query) {
        ZelmorDebug::LogError("deep link cannot be parsed; dropped");
        return;
    }
    UrlQuery::Pairs pairs = UrlQuery::Parse(*query);
    auto value = [&](const char* key) {
        std::optional<std::string> v = UrlQuery::Get(pairs, key);
        // Cleaned after Parse has decoded, because an encoded control character such as %0A only
        // shows up then. A missing name becomes an empty text, which the check below treats like
        // an empty value.
        return v ? UrlQuery::Sanitize(*v, UrlQuery::kMaxValueChars) : std::string();
    };
    // "utm_campagin" is the spelling the campaign links carry.
    std::string source = value("utm_source");
    std::string medium = value("utm_medium");
    std::string campaign = value("utm_campagin");
    if (source.empty() || medium.empty() || campaign.empty()) return;
    AnalyticsSDKManager* analytics = AnalyticsSDKManager::Instance();
    if (!analytics) return;
    AnalyticsParams map;
    map.Set("source", source);
    map.Set("medium", medium);
    map.Set("campaign", campaign);
    analytics->SendEvent("campaign_details", map);
    analytics->SendEvent("app_open", map);
}
