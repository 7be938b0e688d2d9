/*
 * Takes a room number to the join panel when the home window is shown, and otherwise copies it to
 * the clipboard with a message.
 */
#include "duel/OnlineMatchHelper.h"

#include "duel/DuelHome.h"
#include "duel/OnlineMatch_JoinRoom.h"
#include "duel/PMRumoMgr.h"
#include "duel/Panel_OnlineMatch.h"
#include "engine/canvas/Clipboard.h"
#include "ui/LocalizationMgr.h"
#include "ui/MessageBoxHealper.h"
#include "ui/UIManager.h"

void OnlineMatchHelper::JoinRoomWithNumber(const std::string& roomId) {
    UIManager* ui = UIManager::Instance();
    BaseWindow* home = DuelHome::window ? DuelHome::window() : nullptr;
    if (!ui || !home || !home->IsShown()) {
        eng::Clipboard::SetText(roomId);
        MessageBoxHealper::Show_OneButtonMSGBos(
            LocalizationMgr::GetString("房间号已经复制到粘贴板,请回到主页进入房间"), [] {}, true);
        return;
    }
    if (ui->GetCurrentTopWindow() != home)
        for (BaseWindow* shown : ui->GetAllShownWindows())
            if (shown != home) ui->HideWindow(shown);
    // The room type is set before the window opens, because the number is handed over at once to
    // whichever panel is then current. The cast lets only a join panel take it.
    if (PMRumoMgr* m = PMRumoMgr::Instance()) m->CreateRoomType(ZelmorCreateRoomType::JoinRoom);
    auto* match = ui->ShowWindow<Panel_OnlineMatch>();
    if (auto* join = match ? dynamic_cast<OnlineMatch_JoinRoom*>(match->Current()) : nullptr)
        join->JoinRoomWithExternal(roomId);
}
