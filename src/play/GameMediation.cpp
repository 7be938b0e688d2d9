/*
 * Stores the shared game and duel state, and does the work tied to a change: notifying listeners,
 * replaying contacts, counting matches and looking up duel gold.
 */
#include "play/GameMediation.h"

#include "config/TabrelConfigController.h"
#include "play/Plumora.h"
#include "player/PlayerSave_PlayerDataManager.h"

void GameMediation::m_GameState(GameState value) {
    // Kept before the listeners run, because one of them may set the state again. If a listener
    // pauses the game on `playing`, the last test below fails and no contacts are replayed.
    const GameState previous = _m_GameState;
    _m_GameState = value;
    GameStateChange.Invoke(value);
    // Contacts that began outside play were ignored; judge the ones still touching now.
    if (value == GameState::playing && previous != GameState::playing && _m_GameState == GameState::playing)
        Plumora::ReplayTouchingContacts();
}

void GameMediation::m_GameOnlineState(GameOnlineState value) {
    _m_GameOnlineState = value;
    // The earlier value is not compared, so each set of a result counts a match; set it once per
    // duel.
    if (value != GameOnlineState::onlinewin && value != GameOnlineState::onlinelose) return;
    PlayerSave_PlayerDataManager* record = PlayerSave_PlayerDataManager::Instance();
    if (!record) return;
    record->matchCount(record->matchCount() + 1);
    if (value == GameOnlineState::onlinewin) record->matchWin(record->matchWin() + 1);
}

int GameMediation::GetRewardsOnline(bool isWin) {
    const auto* table = TabrelConfigController::Instance()->GetLB_GameConfigurationConfig();
    if (!table) return 0;
    return isWin ? table->PVPWinGold() : table->PVPFailGold();
}

float GameMediation::GetRewardsOnline_ADMul(bool isWin) {
    const auto* table = TabrelConfigController::Instance()->GetLB_GameConfigurationConfig();
    if (!table) return 0;
    return isWin ? table->PVPWinGoldMul() : table->PVPFailGoldMul();
}
