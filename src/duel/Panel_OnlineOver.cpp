/*
 * Presents a judged duel and pays its gold. OnBeforeShow resets the state of the showing and fills
 * the texts, the settle view and the reward; the two collect buttons then lead through Grant to
 * OnClose, which shrinks the window, leaves the duel and goes home. Three flags keep that path
 * single: isAlreadyADs for the payment, videoPending for an open video and closing_ for the exit.
 * The score list at the end is separate, with rows reachable by user id in rankDic and by order in
 * rankLists.
 */
#include "duel/Panel_OnlineOver.h"

#include <algorithm>

#include <cmath>
#include <cstdio>

#include "app/SoundManager.h"
#include "config/TableRules.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "duel/DuelHome.h"
#include "duel/OverSettle.h"
#include "duel/PMRumoMgr.h"
#include "duel/Panel_MainGameOnline.h"
#include "duel/Panel_PauseOnline.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "player/GlobalDataManager.h"
#include "player/ItemManager.h"
#include "ranking/RankText.h"
#include "services/PMSDKManager.h"
#include "services/PlumoraEvent.h"
#include "ui/Finder.h"
#include "ui/LocalizationMgr.h"
#include "ui/Panel_Messagebox.h"
#include "ui/UIAnimationHelper.h"
#include "ui/UIManager.h"

void Panel_OnlineOver::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Popup2;
    property.bgMaskMode = UIWindowBgMaskMode::None;
}

void Panel_OnlineOver::OnInit() {
    eng::Node* root = GetNode();
    safeArea = Finder::Bind<eng::Node>(root, "safeArea");
    text_GameWin_1 = Finder::Bind<eng::Text>(root, "text_GameWin_1");
    text_GameWin_2 = Finder::Bind<eng::Text>(root, "text_GameWin_2");
    txt_ADMul = Finder::Bind<eng::Text>(root, "txt_ADMul");
    btn_GetX2 = Finder::Bind<eng::Button>(root, "btn_GetX2");
    btn_Get = Finder::Bind<eng::Button>(root, "btn_Get");
    img_Trophy = Finder::Bind<eng::Image>(root, "img_Trophy");
    winSettle = Finder::Bind<OverSettle>(root, "winSettle");
    loseSettle = Finder::Bind<OverSettle>(root, "loseSettle");
    parent = Finder::Bind<eng::Node>(root, "tra_RankList");
    rankText_prb = Finder::Bind<RankText>(root, "rankText_prb");
    // The template row supplies the line spacing for RankSort and is then hidden; the list shows
    // copies of it.
    if (RankText* row = rankText_prb.Get()) {
        if (auto* rect = row->GetNode()->GetComponent<eng::RectTransform>()) HEIGHT_RANK = rect->GetHeight();
        row->GetNode()->SetActive(false);
    }
    for (OverSettle* s : {winSettle.Get(), loseSettle.Get()})
        if (s) s->Bind();
    // Creates the three lines empty; each showing overwrites them under the same keys.
    settleDataDic.clear();
    for (auto key : {TableTitleOnline::TotalLifeTime, TableTitleOnline::ExtraTime, TableTitleOnline::ProPieces})
        settleDataDic[key] = {};
}

std::string Panel_OnlineOver::GetGameWinText(bool win, GameWinType type) {
    // The English sentences are lookup keys for the localization, so rewording one here also
    // changes which entry is looked up.
    const char* key = nullptr;
    switch (type) {
        case GameWinType::TimeOut:
            key = win ? "Opponent ran out of time, you won." : "Ran out of time, you lost.";
            break;
        case GameWinType::CrossLine:
            key = win ? "Opponent touched the red line, you won." : "Touched the red line, you lost.";
            break;
        case GameWinType::MergePlumora:
            key = win ? "Succeeded in merging the plumora, you won."
                      : "Your opponent successfully merged plumora, and you failed.";
            break;
        case GameWinType::Leave:
            key = win ? "The player has left the room, you win" : "The player has left the room, you lose";
            break;
    }
    return key ? LocalizationMgr::GetString(key) : std::string();
}

void Panel_OnlineOver::OnBeforeShow(const UIWindowContextDataPtr& showData) {
    if (eng::Node* panel = safeArea.Get())
        UIAnimationHelper::UIScaleAnimation_Open(panel, nullptr, UIAnimationHelper::kOpenTime,
                                                 UIAnimationHelper::kOpenStart, UIAnimationHelper::kOpenFinish);
    // Clears what an earlier showing left behind. A stale isAlreadyADs would block the payment, a
    // stale videoPending would swallow the clicks, and a stale closing_ would keep the window from
    // closing.
    isAlreadyADs = false;
    videoPending = false;
    closing_ = false;
    isWin = false;
    // No win type has the value -1, so a missing argument gives an empty outcome text. Without any
    // arguments the window shows a loss with a default tally.
    GameWinType type = static_cast<GameWinType>(-1);
    DuelTally tally;
    if (showData) {
        if (const bool* w = showData->GetAs<bool>("isWin")) isWin = *w;
        if (const GameWinType* t = showData->GetAs<GameWinType>("gameWinType")) type = *t;
        if (const DuelTally* d = showData->GetAs<DuelTally>("tally")) tally = *d;
    }
    const std::string outcome = GetGameWinText(isWin, type);
    for (eng::Text* t : {text_GameWin_1.Get(), text_GameWin_2.Get()})
        if (t) t->SetText(outcome);
    if (eng::Text* t = txt_ADMul.Get()) t->SetText(cfg::MultiplierText(GameMediation::GetRewardsOnline_ADMul(isWin)));
    // The plain amount is fixed here for the whole showing; both buttons start from it.
    rewardGolds = GameMediation::GetRewardsOnline(isWin);

    // SideSeconds works from the base time this duel was played with, taken from the tally, so the
    // shown totals belong to that duel. Each side's bonus goes in separately.
    DuelRules rules;
    rules.baseSeconds = tally.baseSeconds;
    settleDataDic[TableTitleOnline::TotalLifeTime] = {LocalizationMgr::GetString("Total Life Time"),
                                                      rules.SideSeconds(tally.ownBonus),
                                                      rules.SideSeconds(tally.otherBonus)};
    settleDataDic[TableTitleOnline::ExtraTime] = {LocalizationMgr::GetString("Bonus Time"), tally.ownBonus,
                                                  tally.otherBonus};
    settleDataDic[TableTitleOnline::ProPieces] = {LocalizationMgr::GetString("Pro Fruits"), tally.ownBigPieces,
                                                  tally.otherBigPieces};
    OverSettle* shown = isWin ? winSettle.Get() : loseSettle.Get();
    // A gold trophy only for a win; a loss shows it greyed out.
    if (eng::Image* trophy = img_Trophy.Get())
        trophy->SetColor(isWin ? eng::Color{1.0f, 0.80f, 0.20f, 1} : eng::Color{0.55f, 0.55f, 0.58f, 0.8f});
    // Both views are switched, not just the one in use, because the previous showing may have
    // ended the other way.
    if (OverSettle* s = winSettle.Get()) s->GetNode()->SetActive(isWin);
    if (OverSettle* s = loseSettle.Get()) s->GetNode()->SetActive(!isWin);
    if (shown) shown->SetData(settleDataDic, rewardGolds);

    const auto* sounds = TabrelConfigController::Instance()->GetSoundConfig();
    // Does not create a sound manager just for this; without one, or without the sound table, the
    // result stays silent. The win event is sent either way.
    SoundManager* sound = SoundManager::InstanceNotAutoCreate();
    if (isWin) {
        if (sounds && sound) sound->PlaySound2D(sounds->PVPWin(), 1, false);
        PlumoraEvent::PVPWin_Show();
    } else if (sounds && sound) {
        sound->PlaySound2D(sounds->PVPFail(), 1, false);
    }
}

void Panel_OnlineOver::OnAfterShow(const UIWindowContextDataPtr&) {
    BaseUIManagerCore* ui = Manager();
    if (!ui) return;
    // A pause window or message box still open from the duel is closed, so that neither stays up
    // with the result.
    if (auto* pause = ui->GetWindow<Panel_PauseOnline>(); pause && pause->IsShown()) pause->Hide(true);
    if (auto* box = ui->GetWindow<Panel_Messagebox>(); box && box->IsShown()) box->Hide(true);
}

void Panel_OnlineOver::OnAfterHide(const UIWindowContextDataPtr&) { PlumoraEvent::Player_PVP_Succssful(); }

void Panel_OnlineOver::Grant(int gold) {
    if (isAlreadyADs) return;
    // Marked before the gold is added, so a second call during the same showing pays nothing.
    isAlreadyADs = true;
    if (ItemManager* items = ItemManager::Instance()) items->AddCurrency(cfg::CurrencyType::Gold, gold);
}

// The click event is sent for every click, even one that is then ignored. After a payment, a
// further click changes nothing: Grant and OnClose both return early.
void Panel_OnlineOver::OnClickBtn_Get() {
    PlumoraEvent::Player_Click_Coin();
    // A video on its way decides the reward.
    if (videoPending) return;
    Grant(rewardGolds);
    OnClose();
}

void Panel_OnlineOver::OnClickBtn_GetX2() {
    PlumoraEvent::Player_Click_Coin_2();
    if (videoPending) return;
    // The reward is already paid, so no video is offered and the click only closes.
    if (isAlreadyADs) return OnClose();
    PMSDKManager* sdk = PMSDKManager::Instance();
    if (!sdk) return;
    eng::Handle<Panel_OnlineOver> self(this);
    // Multiplier and amount are read now and captured by value, so the payment follows the offer
    // made at the click, whatever the fields hold when the video ends.
    const float multiplier = GameMediation::GetRewardsOnline_ADMul(isWin);
    const int plain = rewardGolds;
    // Set before the call, because the callback clears it and might run before ShowRewardAd
    // returns; setting it afterwards could leave it stuck on true.
    videoPending = true;
    const bool shown = sdk->ShowRewardAd(
        [self, multiplier, plain](bool earned) {
            if (!self) return;
            self->videoPending = false;
            // A video that did not earn the reward still pays the plain amount, and the window
            // closes in both cases.
            self->Grant(earned ? cfg::MultipliedAmount(plain, multiplier) : plain);
            self->OnClose();
        },
        std::string(kVideoPlacement) + (isWin ? ":Win" : ":Lose"));
    // No video: the window stays for the plain reward.
    if (!shown) videoPending = false;
}

void Panel_OnlineOver::OnClose() {
    // The shrink takes time, and a second click during it would otherwise leave the duel and open
    // home twice.
    if (closing_) return;
    closing_ = true;
    if (GlobalDataManager* g = GlobalDataManager::Instance()) g->score(0);
    eng::Handle<Panel_OnlineOver> self(this);
    // Runs when the shrink ends. Only hiding this window depends on the handle; the duel is left
    // and home opens even if the window has gone by then.
    auto done = [self] {
        if (UIManager* ui = UIManager::Instance()) ui->HideWindow<Panel_MainGameOnline>();
        if (PMRumoMgr* m = PMRumoMgr::Instance()) m->LeaveGame(false);
        if (self) self->Hide();
        // Last, so that nothing hidden above takes the chooser with it.
        DuelHome::ShowWithChooser();
    };
    eng::Node* panel = safeArea.Get();
    // With no panel to shrink, the exit runs at once.
    if (!panel) return done();
    UIAnimationHelper::UIScaleAnimation_Hide(panel, done, UIAnimationHelper::kCloseTime, UIAnimationHelper::kCloseStart,
                                             UIAnimationHelper::kCloseFinish);
}

void Panel_OnlineOver::OnClickCollider(eng::Node* clicked) {
    if (!clicked) return;
    if (clicked->GetName() == "btn_Get")
        OnClickBtn_Get();
    else if (clicked->GetName() == "btn_GetX2")
        OnClickBtn_GetX2();
}

// The players' score list

void Panel_OnlineOver::InitRankText(const std::vector<eng::RoomPlayer>& players) {
    // Rows of an earlier call are destroyed before their handles are dropped, so calling again
    // replaces the list instead of adding to it.
    for (const auto& row : rankLists)
        if (row) eng::Node::Destroy(row->GetNode());
    rankLists.clear();
    rankDic.clear();
    if (!rankText_prb || !parent) return;
    int place = 0;
    for (const eng::RoomPlayer& player : players) {
        eng::Node* copy = eng::Node::Instantiate(rankText_prb->GetNode(), parent.Get());
        copy->SetActive(true);
        auto* row = copy->GetComponent<RankText>();
        row->SetDataOnline(++place, player.nickname, -1);
        // If two players share a user id, both get a row, but the map keeps the later one and
        // scores reach only that.
        rankDic[player.userId] = eng::Handle<RankText>(row);
        rankLists.emplace_back(row);
    }
    // All rows start with the same score, so the tie rule keeps the players' given order and this
    // call just moves each row to its line.
    RankSort();
}

void Panel_OnlineOver::SyncScore(const std::map<std::string, int>& scores) {
    // An unknown id, or one whose row is gone, does not stop the others. Players absent from the
    // map keep their last score.
    for (const auto& [userId, score] : scores) {
        auto it = rankDic.find(userId);
        if (it == rankDic.end() || !it->second) {
            eng::Log::Error("结算出现预料之外的UserID:" + userId);
            continue;
        }
        it->second->score(score);
    }
    RankSort();
}

void Panel_OnlineOver::RankSort() {
    // Rows destroyed elsewhere go first, because the comparison and the loop below use each handle
    // unchecked.
    std::erase_if(rankLists, [](const eng::Handle<RankText>& row) { return !row; });
    // Scores 5, 9, 5 at places 1, 2, 3 come out as places 2, 1, 3: the 9 leads, and the tied rows
    // keep their earlier order.
    std::stable_sort(rankLists.begin(), rankLists.end(), [](const auto& a, const auto& b) {
        if (a->score() != b->score()) return a->score() > b->score();
        return a->rank() < b->rank();
    });
    for (std::size_t i = 0; i < rankLists.size(); ++i) {
        eng::Handle<RankText> row = rankLists[i];
        const int place = static_cast<int>(i) + 1;
        // Lines run downwards from 0: with a height of 80 the first three rows go to 0, -80 and
        // -160.
        eng::tween::LocalMoveY(eng::Handle<eng::Node>(row->GetNode()), -HEIGHT_RANK * static_cast<float>(i),
                               kRankMoveSeconds)
            .OnComplete([row, place] {
                // The place changes only when the move ends, so a sort started during the move
                // still breaks ties by the old places.
                if (row) row->rank(place);
            });
    }
}
