#pragma once
#include <string>

#include "app/SceneSingleton.h"
#include "engine/core/Event.h"

// Turns a deep link with campaign values into two analytics events. Must exist from start-up: its creation
// subscribes to the platform's links and handles the launch link. Main thread only.
class ZelmorDeepLinkMgr : public SceneSingleton<ZelmorDeepLinkMgr> {
    ENG_COMPONENT(ZelmorDeepLinkMgr)
public:
    ZelmorDeepLinkMgr() = default;
    ZelmorDeepLinkMgr(const ZelmorDeepLinkMgr& other) : SceneSingleton(other) {}

    void OnDeepLink(const std::string& link);

protected:
    void OnInit() override;

private:
    eng::Subscription linkSubscription_;
};
