/*
 * Reads the install referrer and turns it into two stored keys: the referrer itself, and its
 * campaign when that contains "zaze". The presence of a key is the state: CheckFromZAZE stops when
 * the first one exists, and IsAdsFromZAZE only asks for the second.
 */
#include "services/ZemInstallRefHelper.h"

#include "app/ZelmorDebug.h"
#include "engine/platform/services/InstallReferrerService.h"
#include "engine/platform/services/PlatformServices.h"
#include "engine/prefs/PrefStore.h"
#include "services/UrlQuery.h"
#include "services/ZelmorInstallData.h"

std::string ZemInstallRefHelper::GetInstallReferrer() {
    eng::InstallReferrerService::Answer answer = eng::PlatformServices::InstallReferrer().GetInstallReferrer();
    if (!answer.json) {
        ZelmorDebug::LogError("获取InstallReferrer失败: " + answer.error);
        return "{}";
    }
    return *answer.json;
}

void ZemInstallRefHelper::CheckFromZAZE() {
    eng::PrefStore& prefs = eng::PrefStore::Current();
    if (prefs.HasKey(kReferrerKey)) return;
    std::string text = GetInstallReferrer();
    // A failed read stores nothing, and neither does an empty referrer below, so a later call
    // tries again.
    if (text == "{}") return;
    std::optional<ZelmorInstallData> data = ZelmorInstallData::FromJson(text);
    if (!data) {
        ZelmorDebug::LogError("CheckFromZAZE: the install referrer answer is not a JSON object");
        return;
    }
    if (data->referrer.empty()) return;
    std::string referrer = UrlQuery::Sanitize(data->referrer, UrlQuery::kMaxReferrerChars);
    prefs.SetString(kReferrerKey, referrer);
    // The separators themselves may be encoded: "utm_campaign%3Dzaze_1" must first become
    // "utm_campaign=zaze_1" before Parse can split it. The uncut text is used, so the length limit
    // on the stored referrer cannot lose the campaign.
    UrlQuery::Pairs query = UrlQuery::Parse(UrlQuery::Decode(data->referrer));
    std::optional<std::string> campaign = UrlQuery::Get(query, "utm_campaign");
    if (!campaign) return;
    std::string clean = UrlQuery::Sanitize(*campaign, UrlQuery::kMaxValueChars);
    if (clean.find("zaze") != std::string::npos && !prefs.HasKey(kZazeKey)) prefs.SetString(kZazeKey, clean);
}

bool ZemInstallRefHelper::IsAdsFromZAZE() { return eng::PrefStore::Current().HasKey(kZazeKey); }
