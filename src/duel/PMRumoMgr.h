#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/RumonetSingleton.h"
#include "duel/DuelConnection.h"
#include "duel/DuelHandshake.h"
#include "duel/DuelMatchmaking.h"
#include "duel/DuelResultCache.h"
#include "duel/IDuelOwner.h"
#include "duel/MatchData.h"
#include "duel/PMEvent.h"
#include "duel/PvpStates.h"
#include "duel/ShowBoxModelLocalData.h"
#include "duel/ShowBoxModelServerData.h"
#include "duel/rules/DuelClock.h"
#include "duel/rules/DuelJudge.h"
#include "duel/rules/DuelRules.h"
#include "duel/rules/DuelVerdictWait.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/net/RoomClient.h"
#include "engine/task/Task.h"
#include "play/GameMediation.h"
#include "player/SaveGroups.h"
#include "ranking/ZelmorRankHelper.h"

class ShowBoxModel;
class IPMLocalMethodsInterface;

// The online duel's manager: the one room-service connection (DuelConnection), matchmaking (random, create a
// room and get its readable number, join by number) and the duel states (DuelMatchmaking), the start
// handshake on the service clock (DuelHandshake), the judged end and the unsent results. Lives on the scene
// object "[PMRumoMgr]" for the whole run and owns its RoomClient; every room callback arrives inside its
// Update (the client's Service) and rechecks PvpState before acting.
//
// The room's master judges: it takes the first claim of a duel and sends one verdict to both clients; a
// client applies one verdict per duel, only from the master, only while the duel plays. Both sides weigh
// the other's notices, and the other side weighs the master's verdict, with a DuelJudge: what cannot be
// true ends the duel as no contest on both sides, with nothing counted or posted.
//
// Main thread only.
class PMRumoMgr : public RumonetSingleton<PMRumoMgr>, public IDuelOwner {
    ENG_COMPONENT(PMRumoMgr)
public:
    static constexpr int MAXPLAYERS_AUTO = 2;
    static constexpr int CD = DuelClock::kReReadMs;  // ms between re-reads of the service clock
    static constexpr uint8_t OtherPlayerLoadGamePlaye_EventCode = 1;
    static constexpr uint8_t GamePlayStartSeverTime_EventCode = 2;
    static constexpr int kStartLeadMs = DuelHandshake::kStartLeadMs;
    static constexpr int kDriftWarnMs = DuelClock::kDriftWarnMs;
    static constexpr int kMaxReconnects = DuelConnection::kMaxReconnects;
    static constexpr int kMaxSearchRetries = DuelMatchmaking::kMaxSearchRetries;
    static constexpr int kHandshakeTimeoutMs = DuelHandshake::kTimeoutMs;
    static constexpr int kOpponentTimeOutGraceMs = 2000;
    static constexpr int kVerdictWaitMs = DuelVerdictWait::kVerdictWaitMs;
    static constexpr int kVerdictSettleMs = DuelVerdictWait::kVerdictSettleMs;
    static constexpr int kCountDownSeconds = 3;
    static constexpr std::size_t kMaxCachedResults = DuelResultCache::kMaxCachedResults;
    static constexpr const char* kShowBoxCamera = "UITemplates/MainGame/Panel_OnLine/ShowBox/ShowBoxCamera";

    PMRumoMgr();
    PMRumoMgr(const PMRumoMgr& other);
    ~PMRumoMgr() override;

    // What the duel screen hears once the duel is judged (the manager never calls into a window): stop
    // play, then the own box's end (explode: the own side lost; `done` runs when it is over). Without a
    // listener the end is over at once. A listener stays until its subscription goes.
    [[nodiscard]] eng::Subscription SubscribeBeforeLocalLose(std::function<void()> listener) {
        return BeforeLocalLose.Subscribe(std::move(listener));
    }
    [[nodiscard]] eng::Subscription SubscribeLocalBoxViewBoom(
        std::function<void(bool explode, std::function<void()> done)> listener) {
        return LocalBoxViewBoom.Subscribe(std::move(listener));
    }

    // Where the room client connects when the command line says so: a host (empty: the settings asset's),
    // a port (0: the asset's) and the local address to send from (empty: any).
    using RoomEndpoint = DuelConnection::Endpoint;
    static void UseRoomEndpoint(RoomEndpoint endpoint) { DuelConnection::UseEndpoint(std::move(endpoint)); }
    // The base duel seconds every duel from now on plays with instead of the online clock asset's (0: the
    // asset's); the start-up passes --duel-seconds.
    static void UseDuelSeconds(int seconds) { duelSeconds_ = seconds; }
    // Whether frames should keep to real time: the room service is in use, and its clock is real time.
    static bool KeepsRealTime();

    // Replaces the client (tests, a second box in one process); the manager owns it.
    void UseRoomClient(std::unique_ptr<eng::RoomClient> client);
    eng::RoomClient* Client() const { return link_.Client(); }
    bool IsConnectedToMaster() const { return link_.ConnectedToMaster(); }
    // Reconnect attempts made since the allowance was last given back.
    int ReconnectAttempts() const { return link_.ReconnectAttempts(); }

    // Matchmaking: its state; the room kind the mode chooser or the join-by-number entry asks for; how the
    // player entered (written by the matchmaking panels when they are shown); who the opponent is.
    ZelmorPvpState PvpState() const { return match_.State(); }
    ZelmorCreateRoomType CreateRoomType() const { return match_.RoomKind(); }
    void CreateRoomType(ZelmorCreateRoomType kind) { match_.RoomKind(kind); }
    PvpPlayerRoomIdentity PlayerRoomIdentity() const { return match_.EnteredBy(); }
    void PlayerRoomIdentity(PvpPlayerRoomIdentity how) { match_.EnteredBy(how); }
    PvpPlayerIdentity PlayerIdentity() const { return match_.Opponent(); }
    // The random-match window found nobody in time: the computer plays the other side.
    void FallBackToBot() { match_.FallBackToBot(); }
    // The service's name of the room a typed number named.
    const std::string& ZelmorRoomGUID() const { return match_.NumberedRoomName(); }

    // A second manager in the same process keeps its duel's game state to itself instead of GameMediation's.
    void DetachGameState() { detached_ = true; }
    GameOnlineState OnlineState() const;
    void SetOnlineState(GameOnlineState state);
    GameState PlayState() const;
    void SetPlayState(GameState state);

    eng::Task<void> EnterGame();
    void SearchPvp();
    void CreatePvpRoom();
    void JoinPvpRoom(const std::string& roomID);
    void LeaveGame(bool gamingAndGiveUp);
    void BackToWelcomeWindow();
    MatchData FetchOtherMatchData(const eng::RoomPlayer& otherPlayer);
    void SetPlayerCustomProps();
    // The player's place in the current victory-point season, `missing` while that reply has not come.
    static int OwnSeasonRank(int missing = -1);
    bool CanConnectedToAI() const;
    bool IsMasterClient() const { return Client() && Client()->IsMasterClient(); }
    const std::string& ZelmorRoomID() const { return match_.RoomNumber(); }
    bool IsOtherLeavedRoom() const { return match_.OtherLeft(); }
    void IsOtherLeavedRoom(bool value) { match_.OtherLeft(value); }
    void OnCoutDown2ForceExitGame();
    void Disconnect();
    void ClearData();
    // The home window; installed by the home subsystem (the default hides every window but the fixed layer).
    static inline std::function<void()> showWelcomeWindow;

    void LoadGame();
    void LoadGameWithAI();
    void SendGamePlayLoadSuccessEvent();
    int32_t SendGamePlayStartServerTimeEvent();
    void OnServerTimeInit(int32_t startTime);
    int32_t RealServerTimestamp();
    void CheckTime(int32_t realTime);
    int32_t Clock() const { return clock.Now(); }
    // The service clock of the duel: its re-read state and the agreed start (0 until it is agreed).
    const DuelClock& ServiceClock() const { return clock; }
    // Base duel seconds of the rules in force.
    int BASETIME_PLAYGAME() const { return rules.baseSeconds; }
    int GameTime() const { return clock.GameTimeMs(); }
    // The duel clock runs; the duel screen stops it at its own end.
    bool IsEnableServerTimeSync() const { return clock.IsEnableServerTimeSync; }
    void StopServerTimeSync() { clock.Stop(); }
    // Duel time of the own top-piece merge, ms (0: none).
    int TopPieceMs() const { return mergePMTime; }
    // The own box object, and the own pieces of a big level spawned.
    ShowBoxModel* OwnBox() const { return ownBoxModelData.iPMLocalMethods.Get(); }
    int OwnBigPieces() const { return ownBoxModelData.bigPMCount; }
    // The opponent: its profile (from the room, or the computer's made-up one) and its big pieces spawned.
    const MatchData& OtherMatchData() const { return otherBoxModelData.playerMatchData; }
    void UseOtherMatchData(MatchData profile) { otherBoxModelData.playerMatchData = std::move(profile); }
    int OtherBigPieces() const { return otherBoxModelData.bigPMCount; }
    // What the result table shows of this duel: the base seconds and each side's bonus and big pieces.
    DuelTally Tally() const;
    int TotalTime() const { return rules.SideSeconds(mergeTime); }
    int RamTime() const { return SideRemainingMs(mergeTime); }
    int GetMergeTime() const { return mergeTime; }
    void ResetMergeTime();
    void AddMergeTimeByLevel(int level);
    void AddMergeTimeByCon(int count);
    void AddListerLocalMethods(ShowBoxModel* box);
    // Bumped by every load and every way out of one, so a stale load stops at its next wait.
    int LoadGeneration() const { return handshake_.Generation(); }

    void MakeGameOverJudge(bool isMasterWin, GameWinType gameWinType, int32_t senderActor);
    void OnGameOverJudgeResult(bool isMasterWin, GameWinType gameWinType, int32_t senderActor);
    void OnGameOverLocalConfirm(bool isLocalWin, GameWinType gameWinType);
    bool IsJudged() const { return judge.Judged(); }
    // What the own box declared about its end, before its claim goes out; and that the claim went out to
    // the master, whose verdict it now waits for (kVerdictWaitMs at most).
    void NoteOwnEnd(const GameOverPassData& data);
    void AwaitVerdict();
    // Ends the duel without a result here (nothing counted, nothing posted, the player told why) and, when
    // `tellOther`, on the other side too.
    void EndWithoutResult(const std::string& reason, bool tellOther);
    // The other side ended the duel without a result, or took the verdict.
    void OnOtherEndedWithoutResult(const std::string& reason);
    void OnOtherTookVerdict();
    bool EndedWithoutResult() const { return verdict_.NoContest(); }
    // Runs `post` (the result post) once the verdict stands: at once on the other side and in a duel
    // against the computer; on the master once the other side took it or left, or kVerdictSettleMs later.
    // Never runs after the duel ended without a result.
    void WhenVerdictStands(std::function<void()> post);
    // What a result post of this duel says, read now (the room kind and the outcome).
    ZelmorRankHelper::PvpResultInputs ResultInputs() const;
    // The actor that owns the opponent's box: the other player of the room.
    int32_t OtherActor() const;

    void OnBoxCreated(ShowBoxModel& box, bool mine);
    // The duel against the computer: one local box object is both the own box and the opponent's.
    void UseBotBox(ShowBoxModel& box);
    // The own box object sends a spawn of the own box.
    void NoteOwnSpawn(const PlumoraData& data);
    // The other side's notices as its box object receives them: weighed by the judge (except the computer
    // opponent's, which plays in this process), recorded on the other side, then told to its listeners.
    void HearOtherSpawn(const PlumoraData& data, bool isNew, bool fromBot);
    void HearOtherMerge(const std::string& otherID, const std::string& selfID, int reportedTime, bool fromBot);
    void HearOtherRemoval(const std::string& pmId, bool fromBot);
    void HearOtherGadget(const std::string& gadgetID, const std::string& pmID, GadgetUseEnum useEnum, eng::Vec2 pos,
                         bool fromBot);
    // The player gives the duel up from the pause popup: no longer playing, the screen stops, the room is left.
    void Surrender();

    // What the duel's pieces, bars and computer opponent are handed.
    PMEvent& OwnSide() override { return pMEvent; }
    PMEvent& OtherSide() override { return otherBoxModelData.pMEvent; }
    IPMServerMethodsInterface* OpponentBox() override;
    const DuelRules& Rules() const override { return rules; }
    DuelPieceIds& PieceIds() override { return pieceIds; }
    int GameTimeMs() const override { return GameTime(); }
    int SideRemainingMs(int bonusSeconds) const override { return clock.RemainingMs(rules.SideSeconds(bonusSeconds)); }
    int OwnBonusSeconds() const override { return mergeTime; }
    int OtherBonusSeconds() const override { return otherBoxModelData.mergeTime; }
    int AddOwnMerge(int productLevel) override;
    int NoteOwnTopPiece() override;
    bool DuelPlaying() const override { return OnlineState() == GameOnlineState::playing; }
    bool OtherLeft() const override { return IsOtherLeavedRoom(); }

    void OnApplicationPause(bool paused) override;
    // The unsent results (DuelResultCache): posted again, once per launch (the start-up calls it when it has
    // finished), and appended to.
    static eng::Task<void> CheckAndSendPvpCachedResult() { return DuelResultCache::Resend(); }
    static void CheckAndSendPvpCachedResultOnce() { DuelResultCache::ResendOnce(); }
    static void AddPvpResultCache(PvpResultSendCached entry) { DuelResultCache::Add(std::move(entry)); }

    void OnConnectedToMaster() override;
    void OnDisconnected(eng::DisconnectCause cause) override;
    void OnCreatedRoom() override;
    void OnCreateRoomFailed(eng::RoomErrorCode code, const std::string& message) override;
    void OnJoinedRoom() override;
    void OnJoinRoomFailed(eng::RoomErrorCode code, const std::string& message) override;
    void OnJoinRandomFailed(eng::RoomErrorCode code, const std::string& message) override;
    void OnLeftRoom() override;
    void OnPlayerEnteredRoom(const eng::RoomPlayer& player) override;
    void OnPlayerLeftRoom(const eng::RoomPlayer& player) override;
    void OnEvent(uint8_t code, const eng::RoomValue& content, int32_t senderActor) override;
    void OnNetObjectCreated(eng::NetObject& object) override;
    void OnNetObjectDestroyed(eng::NetObject& object) override;

    void Update() override;

protected:
    void OnInit() override;

private:
    // The opponent's notices as the judge weighs them; one that cannot be true ends the duel as no contest.
    // Each answers whether the notice stands.
    bool NoteOtherSpawn(const PlumoraData& data, bool isNew);
    bool NoteOtherRemoval(const std::string& pmId);
    bool NoteOtherGadget(const std::string& gadgetID, const std::string& pmID, GadgetUseEnum useEnum);
    // The opponent's bonus seconds as taken (capped by its merges), or nothing when the notice is refused.
    std::optional<int> NoteOtherMerge(const std::string& otherID, const std::string& selfID, int reportedTime);
    void ConnectedToMaster();
    bool JoinOrCreateRoom();
    void KillPvpRoom();
    void AskNumberForCreatedRoom();
    void CheckMatchStateToContinueOrJoinRoom();
    void NetWorkStatus();
    void AutoReconnect();
    void ShowBusyMessage();
    void ClockTick();
    void CheckOpponentTimeOut();
    void CheckVerdictWaits();
    void RunPendingPost();
    void CancelLoad() { handshake_.Cancel(); }
    void BeginDuel();
    void HandshakeTimedOut();
    // The duel is loaded: its screen is due (DuelEvent::Started); a detached manager has none.
    void ShowDuelWindow(bool ai);
    void DestroyOwnBox(bool overNetwork);
    eng::Task<void> LoadGameSteps(int generation);
    eng::Task<void> LoadGameWithAISteps(int generation, int32_t startTime);
    void JoinByNumber(const std::string& number);
    std::string UserID();
    std::string UserName();

    PMEvent pMEvent;
    ShowBoxModelServerData otherBoxModelData;
    ShowBoxModelLocalData ownBoxModelData;
    // The service clock of the duel (its re-read state, the agreed start) and the rules it runs on: the
    // defaults until the first load, then the online clock asset's (its base seconds replaced by
    // duelSeconds_ when the start-up gave them), read at every load.
    DuelClock clock;
    DuelRules rules;
    static inline int duelSeconds_ = 0;
    // The numbers this duel gives its pieces.
    DuelPieceIds pieceIds;
    int mergePMTime = 0;
    int mergeTime = 0;
    eng::Event<> BeforeLocalLose;
    eng::Event<bool, std::function<void()>> LocalBoxViewBoom;
    DuelConnection link_;
    DuelMatchmaking match_;
    DuelHandshake handshake_;
    bool initRumonetView = false;
    eng::Handle<eng::Node> boxViewRootObj;
    int addTime = 0;
    bool detached_ = false;
    GameOnlineState detachedOnline_ = GameOnlineState::none;
    GameState detachedPlay_ = GameState::playing;
    // Weighs the opponent's notices and, on the master, the claims; on the other side the verdict.
    DuelJudge judge;
    DuelVerdictWait verdict_;
};
