/*
 * Counts power towards a limit and shows the ratio as the image's fill. AddPower turns a full bar
 * into drops for the linked DarkCloud and empties it. InitSet changes the limit but keeps the
 * power already gathered, which only Clear or a full bar removes.
 */
#include "level/DarkCloudPowerBar.h"

#include <algorithm>
#include <string>

#include "app/ZelmorDebug.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "engine/canvas/Image.h"
#include "engine/core/Random.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "level/DarkCloud.h"

const cfg::LB_GameSettingConfig* DarkCloudPowerBar::lb_GameSettingConfig() {
    return TabrelConfigController::Instance()->GetLB_GameSettingConfig();
}

void DarkCloudPowerBar::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }

void DarkCloudPowerBar::InitSet(int limit) {
    // The bar shows power / limit: a limit below 1 would divide by zero or never fill.
    if (limit < 1) {
        ZelmorDebug::LogError("DarkCloudPowerBar: power limit " + std::to_string(limit) + " is below 1; 1 is used");
        limit = 1;
    }
    powerLimit = limit;
    SetFill(static_cast<float>(nowPower_ / powerLimit));
}

void DarkCloudPowerBar::AddPower(int power) {
    nowPower_ += power;
    // powerLimit is public and cloned, so it may hold a value InitSet never checked.
    powerLimit = std::max(1, powerLimit);
    float x = static_cast<float>(nowPower_) / static_cast<float>(powerLimit);
    if (x >= 1) {
        const cfg::LB_GameSettingConfig* settings = lb_GameSettingConfig();
        const int lo = settings ? settings->DarkCloudMapPropDieDropPMNumMin() : 0;
        const int hi = settings ? settings->DarkCloudMapPropDieDropPMNumMax() : 0;
        const int n = eng::Random::Range(lo, hi + 1);
        // Whole multiples of the limit count: limit 10 and power 25 give x = 2.5, so the cloud
        // gets 2 * n drops and the remaining 5 power is discarded.
        if (DarkCloud* cloud = darkCloud.Get()) cloud->AddDropTime(n * static_cast<int>(x));
        nowPower_ = 0;
        x = 0;
    }
    SetFill(x);
}

void DarkCloudPowerBar::Clear() {
    nowPower_ = 0;
    SetFill(0);
}

void DarkCloudPowerBar::SetFill(float x) {
    if (eng::Image* img = bar.Get()) img->SetFillAmount(x);
}
