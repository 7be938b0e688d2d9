/*
 * Carries the remote values into the player record in two steps. A coroutine polls the analytics
 * facade once per pass until the values are active, then raises an event. The handler of that
 * event reads the values through SDK_Remote, stores them through ServicesPlayerLink and logs them.
 */
#include "services/ServerParamSync.h"

#include "app/GameResponse.h"
#include "app/ZelmorDebug.h"
#include "engine/core/Format.h"
#include "services/AnalyticsSDKManager.h"
#include "services/SDK_Remote.h"

eng::Routine ServerParamSync::WaitForRemoteValues() {
    while (true) {
        // Looked up anew on each pass, because the manager may be gone after a yield; this getter
        // does not create one just to wait for it.
        AnalyticsSDKManager* analytics = AnalyticsSDKManager::InstanceNotAutoCreate();
        if (!analytics) co_return;
        if (analytics->IsRemoteConfigGet) {
            GameResponse::OnGetServerParam();
            co_return;
        }
        co_yield nullptr;
    }
}

ServerParams ServerParamSync::Read() {
    ServerParams p;
    p.isPVP = SDK_Remote::GetOpenPvpSwitch();
    ZelmorDebug::Log(p.isPVP ? "服务器开启PVP" : "服务器关闭PVP");
    p.IsNorGameAD = SDK_Remote::GetIsNorGameAD();
    p.NorGameADCount = SDK_Remote::GetNorGameADCount();
    p.NorGameADTime = SDK_Remote::GetNorGameADTime();
    p.IsGameEndAD = SDK_Remote::GetIsGameEndAD();
    p.DailyCheckinMul_OL = SDK_Remote::GetdailyRewardMul();
    p.PVPLoseSub_OL = SDK_Remote::GetPVPLoseSub();
    p.PMMergeTipTime_OL = SDK_Remote::GetPMMergeTipTime();
    return p;
}

// Reads once, so the stored, logged and returned values come from the same reading.
ServerParams ServerParamSync::OnGetServerParam() {
    ServerParams p = Read();
    ServicesPlayerLink::StoreServerParams(p);
    ZelmorDebug::LogFormat(
        "server params stored: isPVP={0}, IsNorGameAD={1}, NorGameADCount={2}, NorGameADTime={3}, IsGameEndAD={4}, "
        "DailyCheckinMul_OL={5}, PVPLoseSub_OL={6}, PMMergeTipTime_OL={7}",
        p.isPVP, p.IsNorGameAD, p.NorGameADCount, p.NorGameADTime, p.IsGameEndAD, p.DailyCheckinMul_OL, p.PVPLoseSub_OL,
        p.PMMergeTipTime_OL);
    return p;
}
