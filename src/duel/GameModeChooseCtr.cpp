/*
 * Both open calls work alike: they record the entry kind, show the shared chooser window, clear
 * its old handlers, store the new ones and then call OnShowBtn. Hide closes that same window.
 */
#include "duel/GameModeChooseCtr.h"

#include "duel/Panel_OnlineModeChoose.h"
#include "ui/UIManager.h"

void GameModeChooseCtr::OpenWithPvp(Action onRanMatchClick, Action onCreateRoomClick, Action onJoinRoomClick,
                                    Action onPVPInstructionClick) {
    // Recorded before the window is fetched, so the kind changes even when there is no window to
    // show and the handlers are dropped.
    currentGameEnterType = EnterGameType::PvpGame;
    UIManager* ui = UIManager::Instance();
    Panel_OnlineModeChoose* w = ui ? ui->ShowWindow<Panel_OnlineModeChoose>() : nullptr;
    if (!w) return;
    // The clear must come before the assignments: only four handlers are set here, and the single
    // game's restart and continue are not among them.
    w->ClearBtnClick();
    w->onRanMatchClick = std::move(onRanMatchClick);
    w->onCreateRoomClick = std::move(onCreateRoomClick);
    w->onJoinRoomClick = std::move(onJoinRoomClick);
    w->onPVPInstructionClick = std::move(onPVPInstructionClick);
    w->OnShowBtn();
}

void GameModeChooseCtr::OpenWithSingle(Action onRestartClick, Action onContinueClick) {
    currentGameEnterType = EnterGameType::SingleGame;
    UIManager* ui = UIManager::Instance();
    Panel_OnlineModeChoose* w = ui ? ui->ShowWindow<Panel_OnlineModeChoose>() : nullptr;
    if (!w) return;
    w->ClearBtnClick();
    w->onRestartClick = std::move(onRestartClick);
    w->onContinueClick = std::move(onContinueClick);
    w->OnShowBtn();
}

void GameModeChooseCtr::Hide() {
    if (UIManager* ui = UIManager::Instance()) ui->HideWindow<Panel_OnlineModeChoose>(true);
}
