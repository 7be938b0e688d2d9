#pragma once
#include <string>

namespace eng {

// The second install-attribution service: a login event and ad revenue. Main thread only.
class AttributionSdkService {
public:
    virtual ~AttributionSdkService() = default;
    virtual void Init() = 0;
    virtual void ReportEvent(const std::string& name) = 0;
    virtual void ReportAdRevenue(const std::string& networkName, const std::string& currency, double revenue) = 0;
};

}  // namespace eng
