#pragma once
#include <string>
#include <vector>

#include "engine/platform/services/AttributionSdkService.h"

namespace eng {

// Stand-in (and test double) for the second attribution service: log lines and an in-memory list.
class LocalAttributionSdk final : public AttributionSdkService {
public:
    struct Revenue {
        std::string networkName;
        std::string currency;
        double revenue = 0;
    };

    void Init() override;
    void ReportEvent(const std::string& name) override;
    void ReportAdRevenue(const std::string& networkName, const std::string& currency, double revenue) override;

    int initCalls = 0;
    std::vector<std::string> events;
    std::vector<Revenue> revenues;
};

}  // namespace eng
