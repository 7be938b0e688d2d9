/*
 * Counts Init calls and appends events and ad revenues to public lists in call order, with a log
 * line for each. Nothing is checked or merged: reports are accepted before Init, and duplicates
 * are kept.
 */
#include "engine/platform/services/LocalAttributionSdk.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace eng {

void LocalAttributionSdk::Init() {
    ++initCalls;
    Log::Info("[LocalAttributionSdk] Init");
}

void LocalAttributionSdk::ReportEvent(const std::string& name) {
    events.push_back(name);
    Log::Info("[LocalAttributionSdk] event " + name);
}

void LocalAttributionSdk::ReportAdRevenue(const std::string& networkName, const std::string& currency, double revenue) {
    revenues.push_back({networkName, currency, revenue});
    Log::Info(Format("[LocalAttributionSdk] ad revenue {0} {1} from {2}", revenue, currency, networkName));
}

}  // namespace eng
