#pragma once
#include <string>
#include <vector>

#include "duel/MatchData.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Text.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/net/RoomClient.h"
#include "engine/scene/Component.h"
#include "engine/task/Routine.h"
#include "ui/UIWindowContextData.h"

class MatchFinding;
class MatchPlayer;
struct GameSettingConfig;

// The random-match panel of the matchmaking window, and the base of the two room panels: the subscriptions
// to the duel manager's notices (each handled only while this panel is the active one), both player cards,
// the searching animation, the 3-2-1-"GO!" countdown into the duel and the developer status labels (shown
// in debug builds only). The random panel itself searches and, when nobody comes within T seconds, gives
// the room service up for the computer opponent, through the provider AIGameEvent::OnMatchEnter.
// Main thread only.
class OnlineMatch_Rand : public eng::Component {
    ENG_COMPONENT(OnlineMatch_Rand)
public:
    static constexpr int kMatchPauseMs = 1000;  // cards shown, before the countdown
    static constexpr float kCountStepSeconds = 1;

    OnlineMatch_Rand() = default;
    OnlineMatch_Rand(const OnlineMatch_Rand& other) : eng::Component(other) {}
    ~OnlineMatch_Rand() override;

    eng::Handle<eng::Button> btn_canel;
    eng::Handle<MatchPlayer> ownMatch, otherMatch;
    eng::Handle<MatchFinding> matchFinding;
    eng::Handle<eng::Text> txt_StartCountDown;
    eng::Handle<eng::Node> gameObjective;
    eng::Handle<eng::Text> txt_State, txt_ClientState, txt_MasterName;
    const GameSettingConfig* gameSettingConfig = nullptr;
    eng::RoomClientState mClientState = eng::RoomClientState::Disconnected;
    double matchStartRealTime = 0;  // the matching stopwatch's start, real seconds
    bool matchWatchRunning = false;
    double startMatchTime = 0;
    int aiMatchSeconds = 0;  // T of the running (or last) fallback
    eng::RoutineHandle CountDown2LoadGame_Routine;
    eng::RoutineHandle mAIMatchProcessRoutine;
    eng::RoutineHandle matchFoundRoutine;

    // Steps run by Panel_OnlineMatch for the panel of the current room kind.
    virtual void OnInit();
    virtual void OnBeforeShow(const UIWindowContextDataPtr& showData);
    virtual void OnAfterShow(const UIWindowContextDataPtr& showData);
    virtual void OnBeforeHide(const UIWindowContextDataPtr& hideData);
    virtual void Find();
    virtual void Cancel();
    virtual void OnTriggerMatchSuccess(const eng::RoomPlayer& player);
    virtual void OnTriggerCreateRoom() {}
    virtual void OnMatchSuccess(const MatchData& data);
    virtual bool IsHideInspector() const { return false; }
    // A button of the panel, by name, after the window's click gate.
    virtual void OnClickButton(const std::string& name);
    void FrameStep();

    std::string MatchStateContent() const;
    void SetMatchData(const MatchData* other);
    void StartCountDown(const std::string& text);
    void StartAIMatchProcess();
    void StopAIMatchProcess();
    // The whole seconds a search waits for a person: [AIMatchTimeMin, AIMatchTimeMax), the minimum when they
    // are equal (or the maximum is lower).
    static int DrawAIMatchTime(int min, int max);
    // The own season place: the rank record's text as a whole number, `missing` while it is not loaded.
    static int OwnSeasonRank(int missing);
    bool IsActivePanel() const;
    // The countdown or the pause before it is running.
    bool CountingDown() const;

protected:
    void JoinRoomSuc();
    void OtherPlayerEnter(const eng::RoomPlayer& player);
    void OtherPlayerLeave(const eng::RoomPlayer& player);
    void OnConnectedToMaster();
    void DisConnectedCallBack();
    void LoadGameSuc();
    void HideWindow();
    void StopMatchWatch(const char* what, bool humanOrRobot);
    int MatchMilliseconds() const;
    void SetDebugText(const eng::Handle<eng::Text>& label, const std::string& text);
    void StartMatchFound(bool slideOwn);
    void StopCountDown();
    void OwnCard(MatchPlayer* card, int how);  // how: 0 slide, 1 at once, 2 in place
    void OtherCard(MatchPlayer* card, const MatchData& data);
    static eng::Routine CountDown2LoadGame(eng::Handle<OnlineMatch_Rand> self);
    static eng::Routine MatchFound(eng::Handle<OnlineMatch_Rand> self);
    static eng::Routine AIMatchProcess(eng::Handle<OnlineMatch_Rand> self);
    static eng::Task<void> Search(eng::Handle<OnlineMatch_Rand> self);

    std::vector<eng::Subscription> subscriptions_;
    bool rectSet_ = false;
};
