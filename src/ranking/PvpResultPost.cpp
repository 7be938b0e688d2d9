/*
 * Posts the outcome of a finished duel in one coroutine and then reloads the cached boards. The
 * posts are awaited one after the other, so the reload is requested only after both have ended.
 */
#include "app/AppSession.h"
#include "engine/core/Log.h"
#include "player/GlobalDataManager.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "ranking/RankManager.h"
#include "ranking/ZelmorRankHelper.h"

void ZelmorRankHelper::SendPvpResult2Server(bool isSendIntrgral, bool isSendBigPMTime, PvpResultInputs inputs) {
    (void)SendPvpResult(isSendIntrgral, isSendBigPMTime, std::move(inputs));
}

// The inputs are taken by value because they must survive in the coroutine's frame across the
// awaits.
eng::Task<void> ZelmorRankHelper::SendPvpResult(bool isSendIntrgral, bool isSendBigPMTime, PvpResultInputs inputs) {
    GlobalDataManager* g = GlobalDataManager::Instance();
    const std::string id = g ? g->UserID() : "", name = g ? g->UserName().value_or("") : "";
    const std::string country = g ? GlobalDataManager::CountryLanguage() : "";
    if (isSendIntrgral && inputs.randomMatch) {
        const bool won = inputs.won;
        const bool sent = co_await PostPvpResultData(id, name, won, country);
        if (!sent) {
            if (PlayerSave_PlayerDataManager* player = PlayerSave_PlayerDataManager::Instance()) {
                // A result that could not be sent is put in the player's save, together with the
                // id of this app run, so it outlives the session.
                player->mPvpResultSendCachedList().push_back(PvpResultSendCached{
                    .isFailMsgByNet = true, .isWin = won, .currentAppOpenID = AppSession::AppOpenID});
                player->Save();
                eng::Log::Warning(
                    "触发PvpResultSendCached add 在正常结算的时候发送失败,我们等下次打开游戏的时候再发送");
            }
        }
    }
    if (isSendBigPMTime) {
        // Milliseconds become seconds with their fraction: 61500 is posted as 61.5.
        const int64_t ms = inputs.mergePMTimeMs ? inputs.mergePMTimeMs() : 0;
        (void)co_await PostPvpPMBigTimeData(id, name, static_cast<float>(static_cast<double>(ms) / 1000.0), country);
    }
    if (RankManager* cache = RankManager::Instance()) cache->Reacquire_MainRank();
}
