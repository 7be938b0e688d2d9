#pragma once
#include <string>

// Configuration values of the outside services and of the app itself. The keys are secrets of the real
// services: they come from configuration, are never logged, and the defaults here only suit the local
// stand-ins. Main thread only.
struct ServicesSettings {
    std::string appVersion = "1.0.0";
    std::string adSdkKey = "local-ad-sdk-key";
    std::string rewardedAdUnitId = "0000000000000000";
    std::string attributionApiKey = "LOCALATTRIBUTIONKEY0000000000000";

    static ServicesSettings& Current();
};
