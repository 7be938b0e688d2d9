#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/RumonetSingleton.h"
#include "duel/MatchData.h"
#include "duel/PMEvent.h"
#include "duel/PvpStates.h"
#include "duel/ShowBoxModelLocalData.h"
#include "duel/ShowBoxModelServerData.h"
#include "engine/core/Handle.h"
#include "engine/net/RoomClient.h"
#include "engine/task/Task.h"
#include "play/GameMediation.h"
#include "player/SaveGroups.h"

class ShowBoxModel;
class IPMLocalMethodsInterface;

// The online duel's manager: the one room-service connection, matchmaking (random, create a room and get
// its readable number from the ranking service, join by number), the duel states, the start handshake on
// the service clock, the judged end and the unsent results. Lives on the scene object "[PMRumoMgr]" for the
// whole run and owns its RoomClient; every room callback arrives inside its Update (the client's Service)
// and rechecks PvpState before acting.
//
// The room's master judges: it takes the first plausible claim of a duel and sends one verdict to both
// clients; a client applies one verdict per duel, only from the master, only while the duel plays.
//
// Main thread only.
class PMRumoMgr : public RumonetSingleton<PMRumoMgr> {
    ENG_COMPONENT(PMRumoMgr)
public:
    static constexpr int MAXPLAYERS_AUTO = 2;
    static constexpr int CD = 2000;  // ms between re-reads of the service clock
    static constexpr uint8_t OtherPlayerLoadGamePlaye_EventCode = 1;
    static constexpr uint8_t GamePlayStartSeverTime_EventCode = 2;
    static constexpr int kStartLeadMs = 2000;  // the agreed start lies this far ahead of the stamp
    static constexpr int kDriftWarnMs = 500;
    static constexpr int kMaxReconnects = 5;
    // Failed random searches retried in a row before the service counts as busy.
    static constexpr int kMaxSearchRetries = 3;
    static constexpr int kHandshakeTimeoutMs = 15000;  // a load that does not start within this is given up
    static constexpr int kOpponentTimeOutGraceMs = 2000;
    static constexpr int kCountDownSeconds = 3;
    static constexpr std::size_t kMaxCachedResults = 50;
    static constexpr std::size_t kMaxTrackedPieces = 1024;
    static constexpr const char* kShowBoxCamera = "UITemplates/MainGame/Panel_OnLine/ShowBox/ShowBoxCamera";

    // Base duel seconds: 60 until the first load, then the online clock asset's starting time.
    static inline int BASETIME_PLAYGAME = 60;

    PMRumoMgr();
    PMRumoMgr(const PMRumoMgr& other);
    ~PMRumoMgr() override;

    PMEvent pMEvent;
    ShowBoxModelServerData otherBoxModelData;
    ShowBoxModelLocalData ownBoxModelData;
    PvpPlayerIdentity PlayerIdentity = PvpPlayerIdentity::RealPeople;
    PvpPlayerRoomIdentity PlayerRoomIdentity = PvpPlayerRoomIdentity::None;
    bool initRumonetView = false;
    eng::Handle<eng::Node> boxViewRootObj;
    ZelmorPvpState PvpState = ZelmorPvpState::None;
    ZelmorCreateRoomType CreateRoomType = ZelmorCreateRoomType::Rand;
    std::string ZelmorRoomGUID;
    std::string RumonetRoomGUID;
    int timer = 0;
    int timetmp = 0;
    int32_t _LastServerTimestamp = 0;
    bool _isConnectedToMaster = false;
    bool IsEnableServerTimeSync = false;
    int autoReconnectCount = 0;
    int32_t onlineStartTime = 0;
    int mergePMTime = 0;
    int mergeTime = 0;
    int addTime = 0;
    std::function<void(bool, std::function<void()>)> LocalBoxViewBoom;
    std::function<void()> BeforeLocalLose;

    // Replaces the client (tests, a second box in one process); the manager owns it.
    void UseRoomClient(std::unique_ptr<eng::RoomClient> client);
    eng::RoomClient* Client() const { return client_.get(); }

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
    bool CanConnectedToAI() const;
    bool IsMasterClient() const { return client_ && client_->IsMasterClient(); }
    const std::string& ZelmorRoomID() const { return zelmorRoomID_; }
    bool IsOtherLeavedRoom() const { return PlayerIdentity == PvpPlayerIdentity::RealPeople && isOtherLeavedRoom_; }
    void IsOtherLeavedRoom(bool value) {
        if (PlayerIdentity == PvpPlayerIdentity::RealPeople) isOtherLeavedRoom_ = value;
    }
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
    int32_t Clock() const {
        return static_cast<int32_t>(static_cast<uint32_t>(_LastServerTimestamp) + static_cast<uint32_t>(timer));
    }
    int GameTime() const;
    int TotalTime() const { return mergeTime + BASETIME_PLAYGAME; }
    int RamTime() const;
    int GetMergeTime() const { return mergeTime; }
    void ResetMergeTime();
    void AddMergeTimeByLevel(int level);
    void AddMergeTimeByCon(int count);
    void AddListerLocalMethods(ShowBoxModel* box);
    // Bumped by every load and every way out of one, so a stale load stops at its next wait.
    int LoadGeneration() const { return loadGeneration_; }

    void MakeGameOverJudge(bool isMasterWin, GameWinType gameWinType, int32_t senderActor);
    void OnGameOverJudgeResult(bool isMasterWin, GameWinType gameWinType, int32_t senderActor);
    void OnGameOverLocalConfirm(bool isLocalWin, GameWinType gameWinType);
    bool IsJudged() const { return judged_; }
    // What the opponent's box has shown so far, as the judge weighs its claims.
    void NoteOtherSpawn(const PlumoraData& data, bool isNew);
    int NoteOtherMerge(const std::string& otherID, const std::string& selfID, int reportedTime);
    // The actor that owns the opponent's box: the other player of the room.
    int32_t OtherActor() const;

    void OnBoxCreated(ShowBoxModel& box, bool mine);

    void OnApplicationPause(bool paused) override;
    // Posts the unsent results again (entries removed by identity as their posts succeed).
    static eng::Task<void> CheckAndSendPvpCachedResult();
    // The resend, at most once per launch (AppSession::AppOpenID); the start-up calls it when it has finished.
    static void CheckAndSendPvpCachedResultOnce();
    // Appends to the saved list, dropping the oldest beyond kMaxCachedResults.
    static void AddPvpResultCache(PvpResultSendCached entry);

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
    void CancelLoad() { ++loadGeneration_; }
    void HandshakeTimedOut();
    void ShowDuelWindow(bool ai);
    void DestroyOwnBox(bool overNetwork);
    eng::Task<void> LoadGameSteps(int generation);
    eng::Task<void> LoadGameWithAISteps(int generation, int32_t startTime);
    eng::Task<void> JoinByNumber(std::string number);
    eng::Task<void> RequestNumberForRoom(std::string roomName);
    std::string UserID();
    std::string UserName();

    std::unique_ptr<eng::RoomClient> client_;
    std::string zelmorRoomID_;
    bool isOtherLeavedRoom_ = false;
    int searchRetries_ = 0;
    bool createdRoomWaitsForNumber_ = false;
    bool detached_ = false;
    GameOnlineState detachedOnline_ = GameOnlineState::none;
    GameState detachedPlay_ = GameState::playing;
    static inline std::optional<std::string> resentForLaunch_;  // the launch whose results went out again
    int loadGeneration_ = 0;
    bool judged_ = false;
    bool verdictApplied_ = false;
    bool otherTopSpawnSeen_ = false;
    int validatedOtherMergeTime_ = 0;
    std::map<uint16_t, int> otherLevels_;
    double aiClockOrigin_ = 0;
};
