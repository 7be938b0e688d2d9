/*
 * Runs the search for a random opponent and holds what the room panels share: cards, room events,
 * the match watch and the countdown. Showing the panel resets it, and Search then enters the game,
 * asks for an opponent and starts a timer that can fall back to a computer opponent. Both a real
 * and a computer opponent end in OnMatchSuccess, which shows the cards and starts MatchFound, a
 * short pause that leads to CountDown2LoadGame. Routines and tasks hold a handle to the panel and
 * test it after each wait. Routine handles are cleared by hand, since CountingDown and the stop
 * methods rely on them.
 */
#include "duel/OnlineMatch_Rand.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/SoundManager.h"
#include "app/SpTools.h"
#include "app/Utils.h"
#include "app/ZelmorDebug.h"
#include "config/ConfigController.h"
#include "config/GameSettingConfig.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "duel/AIGameEvent.h"
#include "duel/DuelHome.h"
#include "duel/MatchFinding.h"
#include "duel/MatchPlayer.h"
#include "duel/PMRumoMgr.h"
#include "duel/Panel_OnlineMatch.h"
#include "duel/RoomEvent.h"
#include "duel/RumonetConnect.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "player/GlobalDataManager.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "ranking/RankManager.h"
#include "ranking/ZelmorRankHelper.h"
#include "services/AnalyticsSDKManager.h"
#include "services/PlumoraEvent.h"
#include "ui/Finder.h"
#include "ui/LoadingHelper.h"
#include "ui/LocalizationMgr.h"
#include "ui/UIManager.h"

namespace {

// The clip is chosen by a pointer to a getter of the sound table, so callers name the getter and
// the lookup stays here. Without a table or a sound manager nothing is played.
void PlaySound(const std::string& (cfg::LB_GeneralSoundConfig::*clip)() const) {
    const auto* table = TabrelConfigController::Instance()->GetSoundConfig();
    SoundManager* sound = SoundManager::InstanceNotAutoCreate();
    if (table && sound) sound->PlaySound2D((table->*clip)(), 1, false);
}

std::string UserName() {
    GlobalDataManager* g = GlobalDataManager::Instance();
    return g ? g->UserName().value_or("") : std::string();
}

}  // namespace

OnlineMatch_Rand::~OnlineMatch_Rand() = default;

// Room and connection events reach each panel that subscribed, shown or not. The handlers ask this
// first, so a hidden panel doesn't react to a match of another one.
bool OnlineMatch_Rand::IsActivePanel() const { return GetNode() && GetNode()->ActiveInHierarchy(); }

// Covers both phases, the pause after the match and the count itself. MatchFound clears its own
// handle and starts the count in one step, so there is no wait between the two.
bool OnlineMatch_Rand::CountingDown() const { return CountDown2LoadGame_Routine.Valid() || matchFoundRoutine.Valid(); }

void OnlineMatch_Rand::OnInit() {
    eng::Node* root = GetNode();
    btn_canel = Finder::Bind<eng::Button>(root, "btn_canel");
    ownMatch = Finder::Bind<MatchPlayer>(root, "ownMatch");
    otherMatch = Finder::Bind<MatchPlayer>(root, "otherMatch");
    // The room panels replace the search animation with their room card.
    matchFinding = Finder::Named<MatchFinding>(root, "matchFinding");
    txt_StartCountDown = Finder::Bind<eng::Text>(root, "txt_StartCountDown");
    gameObjective = Finder::Bind<eng::Node>(root, "gameObjective");
    txt_State = Finder::Bind<eng::Text>(root, "txt_State");
    txt_ClientState = Finder::Bind<eng::Text>(root, "txt_ClientState");
    txt_MasterName = Finder::Bind<eng::Text>(root, "txt_MasterName");
    // The cards find their parts in Bind, so this has to happen before OnBeforeShow hides them for
    // the first time.
    for (MatchPlayer* card : {ownMatch.Get(), otherMatch.Get()})
        if (card) card->Bind();
    if (MatchFinding* f = matchFinding.Get()) f->Bind();
#ifdef NDEBUG
    // Developer status text never reaches players.
    for (eng::Text* t : {txt_State.Get(), txt_ClientState.Get(), txt_MasterName.Get()})
        if (t) t->GetNode()->SetActive(false);
#endif
    // The pointer can stay null; AIMatchProcess then uses its own limits.
    if (ConfigController* config = ConfigController::Instance()) gameSettingConfig = config->GetGameSettingConfig();

    // The callbacks hold a handle and not a bare pointer, so an event that arrives after the panel
    // is gone does nothing.
    eng::Handle<OnlineMatch_Rand> self(this);
    subscriptions_.push_back(RumonetConnect::OnConnectedToMaster.Subscribe([self] {
        if (self) self->OnConnectedToMaster();
    }));
    subscriptions_.push_back(RumonetConnect::OnDisconnected.Subscribe([self] {
        if (self) self->DisConnectedCallBack();
    }));
    subscriptions_.push_back(RoomEvent::JoinRoomSuc.Subscribe([self] {
        if (self) self->JoinRoomSuc();
    }));
    subscriptions_.push_back(RoomEvent::PlayerEnter.Subscribe([self](const eng::RoomPlayer& p) {
        if (self) self->OtherPlayerEnter(p);
    }));
    subscriptions_.push_back(RoomEvent::PlayerLeave.Subscribe([self](const eng::RoomPlayer& p) {
        if (self) self->OtherPlayerLeave(p);
    }));
    subscriptions_.push_back(RoomEvent::LoadGameSuc.Subscribe([self] {
        if (self) self->LoadGameSuc();
    }));
}

void OnlineMatch_Rand::OnBeforeShow(const UIWindowContextDataPtr&) {
    // The offsets are set to zero only on the first show, which makes the panel fill the area
    // given by its anchors.
    if (!rectSet_) {
        rectSet_ = true;
        if (auto* rect = GetNode()->GetComponent<eng::RectTransform>()) {
            rect->SetOffsetMin({0, 0});
            rect->SetOffsetMax({0, 0});
        }
    }
    // The panel is used again for later matches, so what the last one left on show is put away
    // here: cards, countdown label and objective.
    if (MatchPlayer* c = ownMatch.Get()) c->Hide();
    if (MatchPlayer* c = otherMatch.Get()) c->Hide();
    if (MatchFinding* f = matchFinding.Get()) f->GetNode()->SetActive(true);
    if (eng::Text* t = txt_StartCountDown.Get()) t->GetNode()->SetActive(false);
    if (eng::Node* g = gameObjective.Get()) g->SetActive(false);
    // The match watch starts when the panel is shown, so the time spent entering the game counts
    // towards the reported match time.
    matchStartRealTime = eng::Time::realtimeSinceStartup();
    matchWatchRunning = true;
}

void OnlineMatch_Rand::OnAfterShow(const UIWindowContextDataPtr&) {
    PMRumoMgr* m = PMRumoMgr::Instance();
    if (!m) return;
    m->PlayerRoomIdentity(PvpPlayerRoomIdentity::Rand);
    Search(eng::Handle<OnlineMatch_Rand>(this)).Forget();
}

// The panel can be hidden or destroyed during EnterGame; the search then never starts.
eng::Task<void> OnlineMatch_Rand::Search(eng::Handle<OnlineMatch_Rand> self) {
    PMRumoMgr* m = PMRumoMgr::Instance();
    if (!m) co_return;
    co_await m->EnterGame();
    if (!self || !self->IsActivePanel()) co_return;
    if (eng::RoomClient* c = m->Client()) self->mClientState = c->State();
    self->SetDebugText(self->txt_State, "开始匹配..");
    self->SetDebugText(self->txt_ClientState, self->MatchStateContent());
    self->Find();
    // AIMatchProcess ends as soon as the state isn't WantMatch, so it starts only after Find has
    // asked for the search.
    self->StartAIMatchProcess();
}

// Without this the timer could still bring in a computer opponent after the panel has closed.
void OnlineMatch_Rand::OnBeforeHide(const UIWindowContextDataPtr&) { StopAIMatchProcess(); }

void OnlineMatch_Rand::Find() {
    if (PMRumoMgr* m = PMRumoMgr::Instance()) m->SearchPvp();
    if (MatchFinding* f = matchFinding.Get()) f->Show(LocalizationMgr::GetString("Searching for Opponent"));
}

// The flag picks the event: true reports a found match and whether the opponent is human, false
// reports a cancelled search. Both carry the same milliseconds.
void OnlineMatch_Rand::StopMatchWatch(const char* what, bool humanOrRobot) {
    const int ms = MatchMilliseconds();
    matchWatchRunning = false;
    ZelmorDebug::LogWarning(std::string(what) + std::to_string(ms));
    if (humanOrRobot) {
        PMRumoMgr* m = PMRumoMgr::Instance();
        PlumoraEvent::HumanOrRobot_Online(m && m->PlayerIdentity() == PvpPlayerIdentity::RealPeople, ms);
    } else {
        PlumoraEvent::PlayerShutDown_Time(ms);
    }
}

int OnlineMatch_Rand::MatchMilliseconds() const {
    // Rounds to the nearest millisecond: 12.3456 seconds gives 12346.
    return static_cast<int>(std::lround((eng::Time::realtimeSinceStartup() - matchStartRealTime) * 1000.0));
}

void OnlineMatch_Rand::Cancel() {
    // The time is taken first, so leaving the game and changing windows don't add to it.
    StopMatchWatch("取消匹配时间：", false);
    GlobalDataManager* g = GlobalDataManager::Instance();
    // Posted without waiting: the task finishes on its own.
    (void)ZelmorRankHelper::SendZelmorPvpRecordMatchState(g ? g->UserID() : std::string(), UserName(),
                                                          ZelmorRankHelper::SendZelmorPvpRecordType::EndMatching,
                                                          ZelmorRankHelper::SendZelmorMatchType::None);
    if (PMRumoMgr* m = PMRumoMgr::Instance()) m->LeaveGame(false);
    DuelHome::Show();
    HideWindow();
}

void OnlineMatch_Rand::OnClickButton(const std::string& name) {
    if (name == "btn_canel") Cancel();
}

void OnlineMatch_Rand::OnTriggerMatchSuccess(const eng::RoomPlayer& player) {
    // The timer stops before anything else, so a computer opponent can't replace the player who
    // was just found.
    StopAIMatchProcess();
    PMRumoMgr* m = PMRumoMgr::Instance();
    if (m) OnMatchSuccess(m->FetchOtherMatchData(player));
}

// Reached from OnTriggerMatchSuccess with a real player's data and from AIMatchProcess with a
// made-up profile; from here on both are shown the same way.
void OnlineMatch_Rand::OnMatchSuccess(const MatchData& data) {
    if (!IsActivePanel()) return;
    if (MatchFinding* f = matchFinding.Get()) f->Hide();
    SetMatchData(&data);
    StartMatchFound(true);
}

void OnlineMatch_Rand::StartMatchFound(bool) {
    // A second match report restarts the sequence; without this, two countdowns could run side by
    // side and load the duel twice.
    StopCountDown();
    matchFoundRoutine = StartRoutine(MatchFound(eng::Handle<OnlineMatch_Rand>(this)));
}

// Stops both phases, since the caller can't know which one is running, and clears the handles so
// that CountingDown turns false.
void OnlineMatch_Rand::StopCountDown() {
    StopRoutine(matchFoundRoutine);
    matchFoundRoutine = {};
    StopRoutine(CountDown2LoadGame_Routine);
    CountDown2LoadGame_Routine = {};
}

eng::Routine OnlineMatch_Rand::MatchFound(eng::Handle<OnlineMatch_Rand> self) {
    co_yield eng::WaitForSeconds{kMatchPauseMs / 1000.f};
    if (!self) co_return;
    // This routine is about to end, so its handle is cleared before the next one is stored.
    // StopCountDown then deals only with the count.
    self->matchFoundRoutine = {};
    self->CountDown2LoadGame_Routine = self->StartRoutine(CountDown2LoadGame(self));
}

// Shows 3, 2, 1 and GO! for kCountStepSeconds each, then loads the duel. With the four equal waits
// the load starts after 4 x kCountStepSeconds. The waits use real time, so a changed game time
// scale doesn't stretch the count.
eng::Routine OnlineMatch_Rand::CountDown2LoadGame(eng::Handle<OnlineMatch_Rand> self) {
    PMRumoMgr* m = PMRumoMgr::Instance();
    if (!m || !self) co_return;
    // The kind of opponent is read before the waits, so a change of identity during the count
    // doesn't switch the way the duel is loaded.
    const bool isHuman = m->PlayerIdentity() == PvpPlayerIdentity::RealPeople;
    // The reported time includes the pause of MatchFound but not the count.
    self->StopMatchWatch("匹配时间：", true);
    for (int n = 3; n >= 1; --n) {
        self->StartCountDown(std::to_string(n));
        PlaySound(&cfg::LB_GeneralSoundConfig::TimeClick);
        co_yield eng::WaitForSecondsRealtime{kCountStepSeconds};
        if (!self) co_return;
    }
    PlaySound(&cfg::LB_GeneralSoundConfig::Ding);
    self->StartCountDown("GO!");
    co_yield eng::WaitForSecondsRealtime{kCountStepSeconds};
    if (!self) co_return;
    // The count is over once loading begins, so CountingDown is false from here and StopCountDown
    // has nothing left to stop.
    self->CountDown2LoadGame_Routine = {};
    if (auto* analytics = AnalyticsSDKManager::Instance()) analytics->SendZelmorSessionEvent();
    // The manager is fetched again, because the pointer from the start is several waits old.
    m = PMRumoMgr::Instance();
    if (!m) co_return;
    if (isHuman)
        m->LoadGame();
    else
        m->LoadGameWithAI();
    PlaySound(&cfg::LB_GeneralSoundConfig::PVPStart);
}

std::string OnlineMatch_Rand::MatchStateContent() const {
    PMRumoMgr* m = PMRumoMgr::Instance();
    eng::RoomClient* c = m ? m->Client() : nullptr;
    return std::string("启动匹配流程,当前状态:") + (c ? c->StateName() : "") + ";Ver:" + (c ? c->AppVersion() : "");
}

// Compares the client state with the last one seen and builds the text only after a change, so
// calling it often costs little.
void OnlineMatch_Rand::FrameStep() {
    PMRumoMgr* m = PMRumoMgr::Instance();
    eng::RoomClient* c = m ? m->Client() : nullptr;
    if (!c || c->State() == mClientState) return;
    mClientState = c->State();
    SetDebugText(txt_ClientState, MatchStateContent());
}

void OnlineMatch_Rand::SetDebugText(const eng::Handle<eng::Text>& label, const std::string& text) {
    if (eng::Text* t = label.Get()) t->SetText(text);
}

int OnlineMatch_Rand::OwnSeasonRank(int missing) { return PMRumoMgr::OwnSeasonRank(missing); }

// The mode picks how the card appears: 0 uses Show, 1 ShowRightNow and anything else
// ShowDefaultPos. Without saved player data the count and the rate are 0, and -1 is passed as the
// rank to use when there is none.
void OnlineMatch_Rand::OwnCard(MatchPlayer* card, int how) {
    if (!card) return;
    GlobalDataManager* g = GlobalDataManager::Instance();
    PlayerSave_PlayerDataManager* p = PlayerSave_PlayerDataManager::Instance();
    const std::string name = UserName();
    auto flag = SpTools::GetLanguageSprite(GlobalDataManager::CountryLanguage());
    const int count = p ? p->matchCount() : 0;
    const float rate = p ? p->matchRate() : 0;
    const int rank = OwnSeasonRank(-1);
    (void)g;
    if (how == 0)
        card->Show(name, flag, count, rate, rank);
    else if (how == 1)
        card->ShowRightNow(name, flag, count, rate, rank);
    else
        card->ShowDefaultPos(name, flag, count, rate, rank);
}

void OnlineMatch_Rand::OtherCard(MatchPlayer* card, const MatchData& data) {
    if (card)
        card->Show(data.nickName, SpTools::GetLanguageSprite(data.country), data.matchCount, data.matchRate,
                   data.integralRank);
}

// The opponent is a pointer because it may be missing; then only the own card is filled.
void OnlineMatch_Rand::SetMatchData(const MatchData* other) {
    OwnCard(ownMatch.Get(), 0);
    if (other) OtherCard(otherMatch.Get(), *other);
}

// Each step replaces the text of the same label. The label and the objective stay on until
// OnBeforeShow hides them again.
void OnlineMatch_Rand::StartCountDown(const std::string& text) {
    if (eng::Text* t = txt_StartCountDown.Get()) {
        t->SetText(text);
        t->GetNode()->SetActive(true);
    }
    if (eng::Node* g = gameObjective.Get()) g->SetActive(true);
}

void OnlineMatch_Rand::JoinRoomSuc() {
    if (!IsActivePanel()) return;
    PMRumoMgr* m = PMRumoMgr::Instance();
    if (!m) return;
    // The master client has just opened the room and is alone, so it waits for OtherPlayerEnter. A
    // client that joins finds its opponent already there and starts the match itself.
    if (m->IsMasterClient()) {
        SetDebugText(txt_State, "成功创建房间，等待加入");
        OnTriggerCreateRoom();
        return;
    }
    SetDebugText(txt_State, "成功加入他人房间");
    const eng::RoomInfo* room = m->Client() ? m->Client()->CurrentRoom() : nullptr;
    // A match needs exactly two players; with any other count nothing starts here.
    if (!room || room->PlayerCount() != 2) return;
    // The own entry is left out both by the local flag and by the actor number, so the player
    // can't be matched with themselves.
    for (const eng::RoomPlayer& p : room->players)
        if (!p.isLocal && p.actor != room->selfActor) return OnTriggerMatchSuccess(p);
}

void OnlineMatch_Rand::OtherPlayerEnter(const eng::RoomPlayer& player) {
    if (!IsActivePanel()) return;
    PMRumoMgr* m = PMRumoMgr::Instance();
    // A player who enters counts as the opponent only once the manager's state is AlreadyMatch.
    if (m && m->PvpState() == ZelmorPvpState::AlreadyMatch) OnTriggerMatchSuccess(player);
}

void OnlineMatch_Rand::OtherPlayerLeave(const eng::RoomPlayer&) {
    if (!IsActivePanel()) return;
    // The manager leads back itself; the duel must not load without the opponent.
    StopCountDown();
}

void OnlineMatch_Rand::OnConnectedToMaster() {
    if (!IsActivePanel()) return;
    PMRumoMgr* m = PMRumoMgr::Instance();
    if (m && m->PvpState() == ZelmorPvpState::WantMatch) SetDebugText(txt_State, "正在创建/寻找房间");
    eng::RoomClient* c = m ? m->Client() : nullptr;
    SetDebugText(txt_MasterName, "区服:" + (c ? c->Region() : std::string()));
}

void OnlineMatch_Rand::DisConnectedCallBack() {
    if (!IsActivePanel()) return;
    SetDebugText(txt_State, "与服务器断开连接");
}

void OnlineMatch_Rand::LoadGameSuc() {
    if (!IsActivePanel()) return;
    // The duel window is up: the matchmaking window and the loading overlay of the load go.
    HideWindow();
    LoadingHelper::Hide();
}

void OnlineMatch_Rand::HideWindow() {
    if (UIManager* ui = UIManager::Instance()) ui->HideWindow<Panel_OnlineMatch>();
}

// Equal or reversed limits give the lower argument without a draw, so 15 and 15 give 15 and
// GetRandom gets only a real range.
int OnlineMatch_Rand::DrawAIMatchTime(int min, int max) {
    if (max <= min) return min;
    return Utils::GetRandom(min, max);
}

void OnlineMatch_Rand::StartAIMatchProcess() {
    // This clock is separate from the match watch: it starts after EnterGame, so a slow connection
    // doesn't shorten the search for a real player.
    startMatchTime = eng::Time::realtimeSinceStartup();
    StopRoutine(mAIMatchProcessRoutine);
    mAIMatchProcessRoutine = StartRoutine(AIMatchProcess(eng::Handle<OnlineMatch_Rand>(this)));
}

void OnlineMatch_Rand::StopAIMatchProcess() {
    if (mAIMatchProcessRoutine.Valid()) StopRoutine(mAIMatchProcessRoutine);
    mAIMatchProcessRoutine = {};
}

// Waits for a drawn number of seconds and then replaces the search by a computer opponent. The
// loop ends early when the state is no longer WantMatch, for example because a real player was
// found.
eng::Routine OnlineMatch_Rand::AIMatchProcess(eng::Handle<OnlineMatch_Rand> self) {
    const GameSettingConfig* s = self ? self->gameSettingConfig : nullptr;
    // Without a config the draw uses the limits 15 and 30.
    const int T = DrawAIMatchTime(s ? s->AIMatchTimeMin : 15, s ? s->AIMatchTimeMax : 30);
    if (self) self->aiMatchSeconds = T;
    ZelmorDebug::Log("匹配AI花费的时间：" + std::to_string(T));
    constexpr const char* kStopped = "触发游戏结束AI匹配停止,这个时候应该会有弹窗出来1";
    while (self) {
        PMRumoMgr* m = PMRumoMgr::Instance();
        if (!m) co_return;
        const double elapsed = eng::Time::realtimeSinceStartup() - self->startMatchTime;
        // The time is looked at once a second, so the switch can come a little late: with T = 20,
        // a check at 19.6 waits again and the next one, at about 20.6, acts. While no OnMatchEnter
        // handler is set, the search simply goes on.
        if (elapsed < T || !AIGameEvent::OnMatchEnter) {
            if (m->PvpState() != ZelmorPvpState::WantMatch) {
                ZelmorDebug::Log(kStopped);
                co_return;
            }
            co_yield eng::WaitForSeconds{1};
            continue;
        }
        // Tested once more when the time is up, so a match made during the last wait wins over the
        // computer opponent.
        if (m->PvpState() != ZelmorPvpState::WantMatch) {
            ZelmorDebug::Log(kStopped);
            co_return;
        }
        // The handle is cleared while the routine still runs, so a StopAIMatchProcess caused by
        // the calls below doesn't stop the routine in the middle of its work.
        self->mAIMatchProcessRoutine = {};
        m->FallBackToBot();
        m->Disconnect();
        if (m->CanConnectedToAI()) {
            ZelmorDebug::Log("需要AI伪造一个玩家信息，OnMatchEnter");
            MatchData profile = AIGameEvent::OnMatchEnter ? AIGameEvent::OnMatchEnter() : MatchData{};
            // The manager gets the same profile that the card shows, and gets it before the
            // countdown starts.
            m->UseOtherMatchData(profile);
            self->OnMatchSuccess(profile);
        } else {
            // No computer opponent is possible here, so the search ends: listeners are told of the
            // disconnect and the manager starts its forced exit.
            AIGameEvent::OnDisconnected.Invoke();
            m->OnCoutDown2ForceExitGame();
        }
        co_return;
    }
}
