#pragma once
#include <string>

#include "engine/platform/services/DeepLinkService.h"

namespace eng {

// Stand-in (and test double) for deep links: the launch link comes from the command line (--deeplink),
// later links from Deliver (a debug action or a test).
class LocalDeepLinks final : public DeepLinkService {
public:
    explicit LocalDeepLinks(std::string launchLink = {}) : launchLink_(std::move(launchLink)) {}
    std::string LaunchLink() const override { return launchLink_; }
    Event<const std::string&>& DeepLinkActivated() override { return activated_; }
    void Deliver(const std::string& link) { activated_.Invoke(link); }
    void SetLaunchLink(std::string link) { launchLink_ = std::move(link); }

private:
    std::string launchLink_;
    Event<const std::string&> activated_;
};

}  // namespace eng
