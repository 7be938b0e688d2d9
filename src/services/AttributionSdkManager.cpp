/*
 * Forwards each call to the platform's attribution service with its arguments unchanged; nothing
 * is queued, checked or remembered here.
 */
#include "services/AttributionSdkManager.h"

#include "app/ZelmorDebug.h"
#include "engine/platform/services/AttributionSdkService.h"
#include "engine/platform/services/PlatformServices.h"

void AttributionSdkManager::InitSdk() { eng::PlatformServices::AttributionSdk().Init(); }

// Goes through SendSdkEvent, so the login appears in the log like any other named event.
void AttributionSdkManager::Login() { SendSdkEvent("sng_login"); }

void AttributionSdkManager::SendSdkEvent(const std::string& name) {
    ZelmorDebug::LogWarning(name);
    eng::PlatformServices::AttributionSdk().ReportEvent(name);
}

void AttributionSdkManager::ReportAdRevenue(const std::string& networkName, const std::string& currency,
                                            double revenue) {
    eng::PlatformServices::AttributionSdk().ReportAdRevenue(networkName, currency, revenue);
}
