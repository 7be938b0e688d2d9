/*
 * Connects the player subsystem to the services and brings the service managers up. The player
 * side knows only hooks: it names an event sender as text and passes its values as text pairs, and
 * the code here finds the matching function and converts the values. The hooks look the managers
 * up when they are called, not when they are installed, so they can be set before the managers
 * exist.
 */
#include "services/ServicesStartup.h"

#include <charconv>
#include <utility>

#include "app/ZelmorDebug.h"
#include "engine/platform/services/LocalAds.h"
#include "engine/platform/services/LocalAdsOverlay.h"
#include "engine/platform/services/PlatformServices.h"
#include "player/PlayerServiceHooks.h"
#include "services/AnalyticsSDKManager.h"
#include "services/AttributionSdkManager.h"
#include "services/BasicEvent.h"
#include "services/PMSDKManager.h"
#include "services/PlumoraEvent.h"
#include "services/ZelmorAttribution.h"
#include "services/ZelmorDeepLinkMgr.h"

namespace {

using Params = PlayerServiceHooks::Params;

// Returns the first match. A missing key gives an empty text, the same as a key with an empty
// value.
std::string Text(const Params& params, const char* key) {
    for (const auto& [k, v] : params)
        if (k == key) return v;
    return {};
}

// Parses the whole text or warns, but still returns a number. "12" gives 12 silently; a missing
// key or "abc" warns and gives 0; "12x" warns and gives the leading 12.
int Number(const Params& params, const char* key) {
    std::string text = Text(params, key);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        ZelmorDebug::LogWarning(std::string("analytics: ") + key + " is not a whole number: " + text);
    return value;
}

// The check-in's senders, which carry no values.
void (*PlainSender(const std::string& sender))() {
    // Maps the exact, case-sensitive name to its function. Only functions without parameters fit
    // here; a sender with values needs its own branch in SendFromPlayer.
    static const std::pair<const char*, void (*)()> senders[] = {
        {"F_DailyCheckin_15", PlumoraEvent::F_DailyCheckin_15},
        {"DailyCheckin_Show", PlumoraEvent::DailyCheckin_Show},
        {"F_DailyClose_20", PlumoraEvent::F_DailyClose_20},
        {"F_DailyReceive_16", PlumoraEvent::F_DailyReceive_16},
        {"Daily_Receive", PlumoraEvent::Daily_Receive},
        {"F_DailyGetRewards_19", PlumoraEvent::F_DailyGetRewards_19},
        {"F_DailyReceiveX5_17", PlumoraEvent::F_DailyReceiveX5_17},
        {"Daily_ReceiveX5", PlumoraEvent::Daily_ReceiveX5},
        {"Daily_ReceiveX5Excitation", PlumoraEvent::Daily_ReceiveX5Excitation},
    };
    for (const auto& [name, send] : senders)
        if (sender == name) return send;
    // Null tells SendFromPlayer that the name is unknown.
    return nullptr;
}

// Branches that take values are tried first, then the plain table, and a name found in neither is
// logged and dropped. The names and parameter keys must match the player side's spelling exactly,
// since the compiler cannot check them.
void SendFromPlayer(const std::string& sender, const Params& params) {
    if (sender == "GameStart") {
        // "PVP" and "LEVEL" select their modes; another text, or no mode at all, counts as PVE.
        std::string mode = Text(params, "mode");
        PlumoraEvent::GameStart(mode == "PVP"     ? PMGameMode::PVP
                                : mode == "LEVEL" ? PMGameMode::LEVEL
                                                  : PMGameMode::PVE);
    } else if (sender == "Dailycurrency") {
        // The keys are not fixed here: each pair passed in becomes one entry, with its value
        // converted to a number. The list lives only for the length of the call.
        std::vector<std::pair<std::string, int>> map;
        for (const auto& [k, v] : params) map.emplace_back(k, Number(params, k.c_str()));
        BasicEvent::Dailycurrency(&map);
    } else if (sender == "s_dailySkinPack") {
        PlumoraEvent::s_dailySkinPack(Text(params, "name"));
    } else if (sender == "s_daily_Currency_Gold_Stamina_Get_Cost") {
        PlumoraEvent::s_daily_Currency_Gold_Stamina_Get_Cost(Number(params, "goldGet"), Number(params, "goldCost"),
                                                             Number(params, "starGet"), Number(params, "starCost"));
    } else if (sender == "ItemAcquisitionMethod") {
        PlumoraEvent::ItemAcquisitionMethod(Text(params, "method"), Number(params, "itemid"));
    } else if (sender == "ClickSkinPage_Buy_Success") {
        PlumoraEvent::ClickSkinPage_Buy_Success();
    } else if (sender == "s_HomeHeartAdd") {
        PlumoraEvent::s_HomeHeartAdd();
    } else if (sender == "s_Replay") {
        PlumoraEvent::s_Replay(Number(params, "level"));
    } else if (sender == "s_GameQuit") {
        PlumoraEvent::s_GameQuit(Number(params, "level"));
    } else if (sender == "Shop_SkinSet_NoCloud") {
        PlumoraEvent::Shop_SkinSet_NoCloud(Text(params, "name"));
    } else if (sender == "Shop_CloudSet") {
        PlumoraEvent::Shop_CloudSet(Text(params, "name"));
    } else if (void (*plain)() = PlainSender(sender)) {
        plain();
    } else {
        ZelmorDebug::LogWarning("analytics: no sender named " + sender);
    }
}

}  // namespace

// Installing a hook replaces the one before it. With no manager the analytics start does nothing,
// and both ad hooks answer false, so the player side needs no null checks.
void ServicesStartup::InstallPlayerHooks() {
    PlayerServiceHooks::startAnalytics = [] {
        if (AnalyticsSDKManager* analytics = AnalyticsSDKManager::Instance()) analytics->InitSDK();
    };
    PlayerServiceHooks::sendEvent = SendFromPlayer;
    PlayerServiceHooks::canRewardAdReady = [] {
        PMSDKManager* ads = PMSDKManager::Instance();
        return ads && ads->CanRewardAdReady();
    };
    // When there is no ad manager the callback is dropped without being called; the caller must
    // act on the false result.
    PlayerServiceHooks::showRewardAd = [](std::function<void(bool)> callback, const std::string& placement) {
        PMSDKManager* ads = PMSDKManager::Instance();
        return ads && ads->ShowRewardAd(std::move(callback), placement);
    };
}

void ServicesStartup::CreateManagers() {
    // The local ad stand-in shows its videos in its own full-screen view.
    if (dynamic_cast<eng::LocalAds*>(&eng::PlatformServices::Ads())) eng::LocalAdsOverlay::Install();
    PMSDKManager::Instance();
    if (AttributionSdkManager* sdk = AttributionSdkManager::Instance()) sdk->InitSdk();
    ZelmorAttribution::Instance();
    ZelmorDeepLinkMgr::Instance();
}
