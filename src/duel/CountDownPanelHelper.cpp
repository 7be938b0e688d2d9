/*
 * Logs the filled-in message, shows the notice window and hands it the countdown. If the window
 * can't be had, the action runs before this call returns, so the caller's flow still goes on.
 */
#include "duel/CountDownPanelHelper.h"

#include "duel/Panel_OtherLeaveNotice.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "ui/UIManager.h"

void CountDownPanelHelper::StartCountDown(std::string format, int seconds, std::function<void()> onZero) {
    if (!format.empty()) eng::Log::Info(eng::Format(format, seconds));
    UIManager* ui = UIManager::Instance();
    auto* notice = ui ? ui->ShowWindow<Panel_OtherLeaveNotice>() : nullptr;
    if (!notice) {
        eng::Log::Error("countdown popup missing; its action runs at once");
        if (onZero) onZero();
        return;
    }
    notice->StartCountDown(std::move(onZero), std::move(format), seconds);
}
