/*
 * Builds one fixed list that pairs each window class's name and runtime type with a mark for game
 * windows, so that tests can loop over windows without naming the classes. Two small templates
 * make an entry from the class alone, and AllWindows fills the list at its first call and returns
 * the same one afterwards. The includes are needed in full, since the templates read members of
 * the window classes.
 */
#include "support/WindowCatalog.h"

#include "duel/Panel_ItemSetup.h"
#include "duel/Panel_MainGameOnline.h"
#include "duel/Panel_OnlineMatch.h"
#include "duel/Panel_OnlineMergePM.h"
#include "duel/Panel_OnlineModeChoose.h"
#include "duel/Panel_OnlineOver.h"
#include "duel/Panel_OtherLeaveNotice.h"
#include "duel/Panel_PVPInstruction.h"
#include "duel/Panel_PauseOnline.h"
#include "home/Panel_Avatar.h"
#include "home/Panel_BuildArea.h"
#include "home/Panel_BuildReward.h"
#include "home/Panel_EditName.h"
#include "home/Panel_GoldShop.h"
#include "home/Panel_NewSkinTip.h"
#include "home/Panel_NoADTip.h"
#include "home/Panel_Player.h"
#include "home/Panel_PlumoraAltasSetting.h"
#include "home/Panel_Rating.h"
#include "home/Panel_Setting.h"
#include "home/Panel_SkinMultipleChoose.h"
#include "home/Panel_UnlockBuildArea.h"
#include "level/Panel_AddMove.h"
#include "level/Panel_LevelEnter.h"
#include "level/Panel_LevelGameTaskTip.h"
#include "level/Panel_LevelGuide.h"
#include "level/Panel_LevelSelect.h"
#include "level/Panel_Lose_Level.h"
#include "level/Panel_MainGame_Level.h"
#include "level/Panel_MapCheckPoint.h"
#include "play/Panel_Alive.h"
#include "play/Panel_GadgetBuy.h"
#include "play/Panel_Lose.h"
#include "play/Panel_MainGame.h"
#include "play/Panel_PMMergeTip.h"
#include "player/Panel_DailyCheckIn.h"
#include "player/Panel_DailyReward.h"
#include "player/Panel_GetRewards.h"
#include "player/Panel_GetRewards_Box.h"
#include "player/Panel_GetRewards_Lit.h"
#include "player/Panel_MonthCardUnlock.h"
#include "player/Panel_StaminBuy.h"
#include "player/Panel_StaminLose.h"
#include "player/Panel_StarNotEnough.h"
#include "ranking/Panel_Rank.h"
#include "ranking/Panel_RankExplain.h"
#include "ranking/Panel_RankUp.h"
#include "ui/Panel_Messagebox.h"

namespace testsupport {
namespace {

// Name and type both come from W, so an entry cannot pair one class's name with another's type.
// The entry holds addresses, not copies: what kName and Of refer to has to last as long as the
// list.
template <class W>
WindowEntry Popup() {
    return {W::kName, &UIWindowClass::Of<W>(), false};
}

// The flag is not worked out from the class. Choosing this template is what sets it, so a new game
// window has to be listed through Game.
template <class W>
WindowEntry Game() {
    return {W::kName, &UIWindowClass::Of<W>(), true};
}

}  // namespace

// A new window class has to be added here by hand, with its include; popups go before the three
// game windows to keep the promised order.
const std::vector<WindowEntry>& AllWindows() {
    // Made at the first call, not at program start, so it does not depend on the order in which
    // other files' statics are set up. It is const and does not grow, so pointers to its entries
    // stay good between calls.
    static const std::vector<WindowEntry> all = {
        Popup<Panel_PlumoraAltasSetting>(),
        Popup<Panel_Setting>(),
        Popup<Panel_Player>(),
        Popup<Panel_DailyCheckIn>(),
        Popup<Panel_MonthCardUnlock>(),
        Popup<Panel_Rank>(),
        Popup<Panel_MapCheckPoint>(),
        Popup<Panel_LevelSelect>(),
        Popup<Panel_OnlineModeChoose>(),
        Popup<Panel_Avatar>(),
        Popup<Panel_EditName>(),
        Popup<Panel_GoldShop>(),
        Popup<Panel_NewSkinTip>(),
        Popup<Panel_NoADTip>(),
        Popup<Panel_Rating>(),
        Popup<Panel_SkinMultipleChoose>(),
        Popup<Panel_BuildArea>(),
        Popup<Panel_BuildReward>(),
        Popup<Panel_UnlockBuildArea>(),
        Popup<Panel_LevelEnter>(),
        Popup<Panel_RankExplain>(),
        Popup<Panel_RankUp>(),
        Popup<Panel_DailyReward>(),
        Popup<Panel_GetRewards>(),
        Popup<Panel_GetRewards_Box>(),
        Popup<Panel_GetRewards_Lit>(),
        Popup<Panel_StaminBuy>(),
        Popup<Panel_StaminLose>(),
        Popup<Panel_StarNotEnough>(),
        Popup<Panel_Messagebox>(),
        Popup<Panel_PVPInstruction>(),
        Popup<Panel_ItemSetup>(),
        Popup<Panel_OnlineMatch>(),
        Popup<Panel_OnlineOver>(),
        Popup<Panel_OnlineMergePM>(),
        Popup<Panel_OtherLeaveNotice>(),
        Popup<Panel_PauseOnline>(),
        Popup<Panel_Alive>(),
        Popup<Panel_GadgetBuy>(),
        Popup<Panel_Lose>(),
        Popup<Panel_PMMergeTip>(),
        Popup<Panel_AddMove>(),
        Popup<Panel_LevelGameTaskTip>(),
        Popup<Panel_LevelGuide>(),
        Popup<Panel_Lose_Level>(),
        Game<Panel_MainGame>(),
        Game<Panel_MainGame_Level>(),
        Game<Panel_MainGameOnline>(),
    };
    return all;
}

}  // namespace testsupport
