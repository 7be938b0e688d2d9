/*
 * Serves as either a win or lose banner or the result panel, chosen by the data given at each
 * show. A banner runs BannerRoutine, shrinks, closes itself and has OnHide call the stored
 * callback. A result computes its gold in InitRewardCount, waits for one button, and Leave then
 * closes it so that OnHide pays. showSerial_ lets waits, tweens and ad replies from an earlier
 * show recognise that they are stale, and choiceMade_ lets one button act per show.
 */
#include "level/Panel_Lose_Level.h"

#include <any>
#include <map>

#include "config/TableRules.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "level/Cloud_Level.h"
#include "level/MapPropLoadHelper.h"
#include "level/PMLevelDataManager.h"
#include "level/Panel_MainGame_Level.h"
#include "player/GlobalDataManager.h"
#include "player/ItemManager.h"
#include "services/PMSDKManager.h"
#include "ui/Finder.h"
#include "ui/NoticeHelper.h"
#include "ui/UIAnimationHelper.h"
#include "ui/UIManager.h"

namespace {

// May be null; callers then fall back to a multiplier of 1 or an amount of 0.
const cfg::LB_GameConfigurationConfig* Config() {
    return TabrelConfigController::Instance()->GetLB_GameConfigurationConfig();
}

void Show(const eng::Handle<eng::Node>& n, bool on) {
    if (n) n->SetActive(on);
}

}  // namespace

Panel_Lose_Level::Panel_Lose_Level(const Panel_Lose_Level& other) : BaseWindow(other) { eng::CopyFields(*this, other); }

void Panel_Lose_Level::RemapReferences(const eng::CloneMap& map) {
    BaseWindow::RemapReferences(map);
    eng::RemapFields(*this, map);
}

void Panel_Lose_Level::Find() {
    eng::Node* root = GetNode();
    auto node = [root](const char* name) { return Finder::Bind<eng::Node>(root, name); };
    safeArea = node("tra_animation");
    winTran = node("winTran");
    loseTran = node("loseTran");
    aheadTran = node("aheadTran");
    winTranAhead = node("winTranAhead");
    ResultPanel = node("ResultPanel");
    loseTranAhead = node("loseTranAhead");
    txt_score = Finder::Bind<eng::Text>(root, "txt_score");
    txt_Name = Finder::Bind<eng::Text>(root, "txt_Name");
    rewardGoldTxt = Finder::Bind<eng::Text>(root, "rewardGoldTxt");
    txt_ADMul = Finder::Bind<eng::Text>(root, "txt_ADMul");
    doubleRewardBtn = Finder::Bind<eng::Button>(root, "doubleRewardBtn");
    nextLevelBtn = Finder::Bind<eng::Button>(root, "nextLevelBtn");
    backHomeBtn = Finder::Bind<eng::Button>(root, "backHomeBtn");
    retryPlayBtn = Finder::Bind<eng::Button>(root, "retryPlayBtn");
    OstrelGraphicUIWin = node("OstrelGraphicUIWin");
    OstrelGraphicOrvixWin = node("OstrelGraphicOrvixWin");
}

void Panel_Lose_Level::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Popup;
    property.bgMaskMode = UIWindowBgMaskMode::Black;
    property.bgMaskAlpha = 0.6f;
}

void Panel_Lose_Level::OnInit() {
    BaseWindow::OnInit();
    if (txt_ADMul) txt_ADMul->SetText(cfg::MultiplierText(Config() ? Config()->WinRewardGoldCountMul() : 1));
}

void Panel_Lose_Level::OnClickCollider(eng::Node* clicked) {
    // Buttons are told apart by node name, using the same names Find binds, so renaming one in the
    // template breaks both. Other names are ignored.
    const std::string& name = clicked->GetName();
    if (name == "doubleRewardBtn")
        OnClickDoubleReward();
    else if (name == "nextLevelBtn")
        OnClickNext();
    else if (name == "retryPlayBtn")
        OnClickRetry();
    else if (name == "backHomeBtn")
        OnClickHome();
}

void Panel_Lose_Level::OnAfterShow(const UIWindowContextDataPtr& data) {
    BaseWindow::OnAfterShow(data);
    ++showSerial_;
    choiceMade_ = false;
    UIAnimationHelper::UIScaleAnimation_Open(safeArea.Get(), {}, 0.4f, 0.3f, 1);
    // Reset first, because missing data or a payload that is not a bool must lead to the result
    // panel; any_cast on a pointer yields null for another type.
    isShowAheadPanel = false;
    if (data)
        if (const bool* banner = std::any_cast<bool>(&data->data)) isShowAheadPanel = *banner;
    if (isShowAheadPanel) {
        StartRoutine(BannerRoutine(showSerial_));
        return;
    }
    InitPanel();
}

void Panel_Lose_Level::OnHide(const UIWindowContextDataPtr& data) {
    BaseWindow::OnHide(data);
    if (!isShowAheadPanel) {
        // Granted once per result: a second hide of the same show pays nothing.
        const int gold = rewardGoldCoinCount;
        rewardGoldCoinCount = 0;
        if (gold > 0) ItemManager::Instance()->AddCurrency(cfg::CurrencyType::Gold, gold);
        return;
    }
    // Moved out and cleared before it runs, so the callback may set a new one for a later show
    // without it being wiped here. The explicit null is needed because a moved-from std::function
    // has no specified content.
    auto call = std::move(onHideCall);
    onHideCall = nullptr;
    if (call) call();
}

void Panel_Lose_Level::CloseSelf() { Manager()->HideWindow<Panel_Lose_Level>(false); }

int Panel_Lose_Level::GetRewardCoinNum() {
    const float mul = Config() ? Config()->WinRewardGoldCountMul() : 1;
    // Overwrites the pending amount, so a second call would multiply again: 35 at 1.5 becomes 52,
    // then 78. The ad reply's guards keep it to one call per show.
    rewardGoldCoinCount = cfg::MultipliedAmount(rewardGoldCoinCount, mul);
    return rewardGoldCoinCount;
}

void Panel_Lose_Level::InitPanel() {
    // The same window may have been a banner before, so the banner's nodes are switched off before
    // the result is filled in.
    Show(OstrelGraphicUIWin, false);
    Show(OstrelGraphicOrvixWin, false);
    Show(aheadTran, false);
    Show(ResultPanel, true);
    GlobalDataManager* global = GlobalDataManager::Instance();
    // The attempt's own merges: the level mode keeps no score, and the classic one belongs to another game.
    Panel_MainGame_Level* game = GlobalDataManager::mainGameLevel();
    const int merges = game && game->cloud ? game->cloud->mergeCount : 0;
    if (txt_score) txt_score->SetText(std::to_string(merges));
    if (txt_Name) txt_Name->SetText(global->UserName().value_or(""));
    Show(loseTran, global->islose);
    Show(winTran, !global->islose);
    InitRewardCount();
}

int Panel_Lose_Level::RewardFor(bool lost, bool rewardLevel, const int* collectedCoins, int winGold, int loseGold) {
    // A null pointer means that no coins are counted, which differs from zero coins: 0 collected
    // pays 200 and 35 pays 235, whether the level was won or lost. A reward level with null falls
    // through to the ordinary amounts.
    if (rewardLevel && collectedCoins) return *collectedCoins + kRewardLevelBase;
    return lost ? loseGold : winGold;
}

void Panel_Lose_Level::InitRewardCount() {
    const bool lost = GlobalDataManager::Instance()->islose;
    PMLevelDataManager* levels = PMLevelDataManager::InstanceNotAutoCreate();
    const FruitEditorLevelData* level = levels ? levels->currentLevelData.get() : nullptr;
    const bool rewardLevel = level && level->levelMode == LevelMode::Reward;
    std::optional<int> coins;
    Panel_MainGame_Level* game = GlobalDataManager::mainGameLevel();
    MapPropLoadHelper* props = MapPropLoadHelper::InstanceNotAutoCreate();
    if (rewardLevel && game && game->cloud && props && props->_LB_MapPropItem) {
        // Per kind, the first entry naming a gold coin row; a later kind's replaces an earlier one.
        std::map<int, const TargetEntry*> firstCoinOfKind;
        for (const TargetEntry& entry : game->cloud->currentTargetData) {
            const cfg::MapPropItem* row = props->_LB_MapPropItem->GetById(entry.targetId);
            if (!row || row->MapPropType != cfg::MapPropType::GoldCoin) continue;
            // try_emplace keeps the first entry of a kind and ignores later ones.
            firstCoinOfKind.try_emplace(static_cast<int>(entry.kind), &entry);
        }
        // The map is ordered by the numeric kind, so the last element is the highest kind whatever
        // the list order. With 30 under kind 1 and 50 under kind 3, coins is 50 and the reward
        // 250. An empty map leaves coins unset.
        if (!firstCoinOfKind.empty()) coins = firstCoinOfKind.rbegin()->second->data.targetNum;
    }
    const cfg::LB_GameConfigurationConfig* config = Config();
    rewardGoldCoinCount =
        RewardFor(lost, rewardLevel, coins ? &*coins : nullptr, config ? config->WinRewardGoldCount() : 0,
                  config ? config->LoseRewardGoldCount() : 0);
    if (rewardGoldTxt) rewardGoldTxt->SetText(std::to_string(rewardGoldCoinCount));
}

void Panel_Lose_Level::Leave(bool showLevelEnter) {
    // BackToMenu comes first because CloseSelf leads to OnHide, which pays the gold. Without a
    // level window the panel still closes and pays.
    if (Panel_MainGame_Level* game = GlobalDataManager::mainGameLevel()) game->BackToMenu(showLevelEnter);
    CloseSelf();
}

void Panel_Lose_Level::OnClickDoubleReward() {
    if (choiceMade_ || isShowAheadPanel) return;
    PMSDKManager* ads = PMSDKManager::Instance();
    if (!ads || !ads->CanRewardAdReady()) {
        // choiceMade_ is still false here, so the player can try the video again or press another
        // button.
        NoticeHelper::ShowAdNotReady();
        return;
    }
    choiceMade_ = true;
    eng::Handle<Panel_Lose_Level> self(this);
    const int serial = showSerial_;
    // Shared because the ad service and the refusal path below hold separate copies of the
    // callback; a plain captured bool would be separate in each, and both could act.
    auto answered = std::make_shared<bool>(false);
    auto onClosed = [self, serial, answered](bool earned) {
        Panel_Lose_Level* w = self.Get();
        if (*answered || !w || w->showSerial_ != serial) return;
        *answered = true;
        // Multiplying must precede Leave, since hiding pays whatever is pending. With 50 gold and
        // a multiplier of 3, a finished video pays 150 and an unfinished one 50.
        if (earned) w->GetRewardCoinNum();
        w->Leave(true);
    };
    // Refused after all: the base gold, as for a video not watched to the end.
    if (!ads->ShowRewardAd(onClosed, kAdPlacement)) onClosed(false);
}

void Panel_Lose_Level::OnClickNext() {
    if (choiceMade_ || isShowAheadPanel) return;
    choiceMade_ = true;
    Leave(true);
}

void Panel_Lose_Level::OnClickRetry() {
    if (choiceMade_ || isShowAheadPanel) return;
    choiceMade_ = true;
    Leave(true);
}

void Panel_Lose_Level::OnClickHome() {
    if (choiceMade_ || isShowAheadPanel) return;
    choiceMade_ = true;
    // Differs from next and retry only in the false handed on to BackToMenu.
    Leave(false);
}

// After each wait the serial is compared again, as the window may have been shown anew meanwhile.
// A win takes 1.2 + 0.8 + 0.7 seconds before the 0.4 second shrink, about 3.1 in all; a loss skips
// the first two waits and takes about 1.1.
eng::Routine Panel_Lose_Level::BannerRoutine(int serial) {
    Show(ResultPanel, false);
    Show(aheadTran, true);
    // The previous banner ended with this node scaled to 0, so without the reset a second one
    // would be invisible.
    if (aheadTran) aheadTran->SetLocalScale(1);
    if (GlobalDataManager::Instance()->islose) {
        Show(winTranAhead, false);
        Show(loseTranAhead, true);
    } else {
        Show(winTranAhead, true);
        Show(loseTranAhead, false);
        // Hidden first so that a graphic left on by an earlier win does not appear before its own
        // turn.
        Show(OstrelGraphicOrvixWin, false);
        Show(OstrelGraphicUIWin, true);
        UIAnimationHelper::PopIn(OstrelGraphicUIWin.Get());
        co_yield eng::WaitForSeconds{kWinFirstSeconds};
        if (serial != showSerial_) co_return;
        Show(OstrelGraphicOrvixWin, true);
        UIAnimationHelper::PopIn(OstrelGraphicOrvixWin.Get());
        co_yield eng::WaitForSeconds{kWinSecondSeconds};
        if (serial != showSerial_) co_return;
    }
    co_yield eng::WaitForSeconds{kBannerStaySeconds};
    if (serial != showSerial_ || !aheadTran) co_return;
    eng::Handle<Panel_Lose_Level> self(this);
    // The window closes when the shrink completes, and that hide is what runs onHideCall. The
    // serial is tested once more so that an old tween cannot close a newer show.
    eng::tween::Scale(aheadTran, 0.0f, kBannerShrinkSeconds).OnComplete([self, serial] {
        if (Panel_Lose_Level* w = self.Get(); w && w->showSerial_ == serial) w->CloseSelf();
    });
}
