#include "services/ServicesDebug.h"

#include "app/ZelmorDebug.h"
#include "engine/platform/services/LocalAds.h"
#include "engine/platform/services/LocalDeepLinks.h"
#include "engine/platform/services/PlatformServices.h"
#include "services/PMSDKManager.h"
#include "services/ZemInstallRefHelper.h"
#include "ui/NoticeHelper.h"

ServicesDebug::VideoRequest ServicesDebug::RequestRewardedVideo(const std::string& placement,
                                                                std::function<void(bool)> onResult) {
    // onResult is not called when no manager exists or no video is ready; the return value is then
    // the only answer.
    PMSDKManager* ads = PMSDKManager::Instance();
    if (!ads) return VideoRequest::Refused;
    if (!ads->CanRewardAdReady()) {
        NoticeHelper::ShowAdNotReady();
        return VideoRequest::NotReady;
    }
    bool shown = ads->ShowRewardAd(
        [placement, onResult](bool earned) {
            ZelmorDebug::Log("debug video " + placement + (earned ? ": reward earned" : ": no reward"));
            if (onResult) onResult(earned);
        },
        placement);
    return shown ? VideoRequest::Shown : VideoRequest::Refused;
}

bool ServicesDebug::SetAdFill(bool on) {
    auto* local = dynamic_cast<eng::LocalAds*>(&eng::PlatformServices::Ads());
    if (!local) return false;
    local->SetFill(on);
    return true;
}

void ServicesDebug::CheckInstallReferrer() { ZemInstallRefHelper::CheckFromZAZE(); }

bool ServicesDebug::DeliverDeepLink(const std::string& link) {
    auto* local = dynamic_cast<eng::LocalDeepLinks*>(&eng::PlatformServices::DeepLinks());
    if (!local) return false;
    local->Deliver(link);
    return true;
}
