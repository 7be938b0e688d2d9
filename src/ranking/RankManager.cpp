#include "ranking/RankManager.h"

#include "player/PlayerSave_PlayerDataManager.h"
#include "player/PlayerSave_ScoreManager.h"
#include "ui/RedPointNotify.h"

void RankManager::OnInit() {
    if (PlayerSave_ScoreManager* clock = PlayerSave_ScoreManager::Instance())
        dailySubscription_ = clock->onRefresh_Daily.Subscribe([this] { OnRefreshDaily(); });
}

void RankManager::OnRefreshDaily() {
    if (PlayerSave_PlayerDataManager* player = PlayerSave_PlayerDataManager::Instance()) player->dailyRankRedpoint(false);
    Vorn::RedPointNotify::SetMark(Vorn::ERedPointItem::DailyRankRedpoint, 1);
}

void RankManager::OnDestroy() {
    SceneSingleton::OnDestroy();
    dailySubscription_.Release();
}
