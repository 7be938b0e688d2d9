#pragma once
#include <string>

#include "app/SceneSingleton.h"

// The second install-attribution service: started with the ad facade, told of the login once the first
// window is shown, and of every paid ad impression. Main thread only.
class AttributionSdkManager : public SceneSingleton<AttributionSdkManager> {
    ENG_COMPONENT(AttributionSdkManager)
public:
    AttributionSdkManager() = default;
    AttributionSdkManager(const AttributionSdkManager& other) : SceneSingleton(other) {}

    void InitSdk();
    void Login();
    void SendSdkEvent(const std::string& name);
    void ReportAdRevenue(const std::string& networkName, const std::string& currency, double revenue);

protected:
    void OnInit() override {}
};
