#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/Timer_Stopwatch.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/task/Routine.h"
#include "level/ILevelGameOwner.h"
#include "level/editor/GameCoordinateReference.h"
#include "play/GameMediation.h"
#include "ui/BaseWindow.h"

class Cloud_Level;
class CloudController;
class Img_loseCtr;
class Collider_Wall;
class PMComboHint;
class DarkCloud;
class DarkCloudPowerBar;
class GImage_SizeAdaptive;
class LoopDisplay;
class GoldShower;
class MapPropItemBase;
class Plumora;

// The level game: the box with the level dropper, its input, the lose line and the walls, the steps or
// seconds left, the target bar and the pause panel. Every show starts a new attempt at the current
// checkpoint; the clock of a time level runs only once the task banner has flown the targets in.
class Panel_MainGame_Level : public BaseWindow, public ILevelGameOwner {
    UI_WINDOW(Panel_MainGame_Level)
    UI_RES_PATH("UITemplates/MainGame/Panel_MainGame_Level")
public:
    enum class GameMode { None = 0, Time = 1, Step = 2 };
    static constexpr float kBannerSeconds = 1.3f;  // the task banner's stay before its icons fly in
    static constexpr float kFlySeconds = 0.8f;     // an icon's flight into the bar, and the banner's fade
    static constexpr float kIconPopScale = 1.3f;
    static constexpr float kComboHintSeconds = 4;

    // Leaving for home: whether the level entry opens again. Wired at start-up (home sits above levels).
    static inline eng::Event<bool> onBackToMenu;
    // The level was passed or lost; the result window hangs here.
    static inline eng::Event<bool> onAttemptEnded;

    Panel_MainGame_Level();
    Panel_MainGame_Level(const Panel_MainGame_Level& other);

    eng::Handle<eng::RectTransform> safeArea;
    // The next-piece preview: its child "img_pm1" shows the piece the dropper hands out after this one.
    eng::Handle<eng::Node> tra_randPM;
    eng::Handle<GImage_SizeAdaptive> img_pm1;
    eng::Vec2 _bubbleStartPos{};  // the preview's rest position
    eng::Handle<eng::Node> tra_pause;
    eng::Handle<eng::Node> mask;
    eng::Handle<Cloud_Level> cloud;
    eng::Handle<CloudController> cloudController;
    eng::Handle<Img_loseCtr> img_LoseCtr;
    eng::Handle<Collider_Wall> collider_Wall;
    eng::Handle<eng::Text> StepTxt;
    // Pulses behind the steps or seconds while only a few are left.
    eng::Handle<LoopDisplay> img_LimitWarn;
    eng::Handle<eng::Text> txt_Level;
    // The target bar: one icon per target (child "targetItem" is the template).
    eng::Handle<eng::Node> tranTarget;
    // The box's edge markers, found by name; nothing in play reads them.
    eng::Handle<GameCoordinateReference> gameCoordinateReference;
    // The combo chain hint in the box; it runs after kComboHintSeconds without a drop or a merge.
    eng::Handle<PMComboHint> pMComboHint;
    eng::Handle<DarkCloud> darkCloud;
    eng::Handle<DarkCloudPowerBar> darkCloudPowerBar;

    float GameTime = 0;
    float timer = 0;
    bool isCanTime = false;
    GameMode gameMode = GameMode::None;
    int stepCount = 0;
    bool _canAlive = true;
    std::vector<eng::Handle<eng::Node>> curHideTrans;
    std::vector<eng::Handle<eng::Node>> curShowTrans;
    int restartGameIndex_ = 0;
    int expendStepCount = 0;
    float timeStart = 0;
    bool half = false;
    Timer_Stopwatch timer_PMComboHint{kComboHintSeconds};
    eng::Vec3 lastComboPos{};
    // Seconds of a combo buff's flight to the dropper and of its stay there.
    static constexpr float kComboBuffWalk = 0.6f;
    static constexpr float kComboBuffStop = 1;

    int restartGameIndex() const override { return restartGameIndex_; }
    bool GetIsCanPlayGame() const override;
    void AddExpendStep() override { ++expendStepCount; }
    int StepsLeft() const override { return stepCount; }
    // The picture of the target's icon in the target bar; null for a level without that target.
    eng::RectTransform* TargetIcon(TargetTranType kind, int targetId, int buffId) override;

    void SetStepCount(int num);
    void RestartGame();
    void RefrehLevelLimitData();
    void UpdateTime(float deltaTime);
    void ReduceGameLimit();
    void BackToMenu(bool isShowPanel_LevelEnter);
    // The limit ran out: once the box has settled, a reward level passes, else the extra moves offer opens.
    void ShowContinuePanel();
    void SetCloudStop();
    void SetCloudRun();
    // A level piece's chain showed: a long one holds the dropper until it has paid out.
    void OnComboSucc(int combo, eng::Vec3 position);
    // A chain ended: its buff flies to the dropper and goes to the waiting piece, then dropping resumes.
    void OnComboEnd(int combo, int triggerLevel, eng::Vec3 position);
    // A chain went away without an end: nothing will pay, so the dropper must not stay held.
    void OnComboLost();
    // The task banner's icons landed: the target bar shows and the clock may run.
    void OnTaskTipComplete();
    bool TaskTipRunning() const { return taskTipRunning_; }
    // Icon `index` of the target bar (in target order), or null.
    eng::Node* TargetBarIcon(std::size_t index) const {
        return index < targetIcons_.size() ? targetIcons_[index].Get() : nullptr;
    }

    void ShowTransAnimation(eng::Node* panel, std::function<void()> done = {});
    void HideTransAnimation(eng::Node* panel, std::function<void()> done = {});

    virtual void Save() {}

    static bool IsDarkCloud();
    void OnMapPropItemDie_TriggerDarkCloud(MapPropItemBase* prop);
    void PMonCombeMerge(eng::Vec3 position);
    void OnDarkDrop(eng::Vec3 position);
    // A new piece waits: the preview shows the one after it.
    void _UpdatePieline(int now, int next);

    static constexpr int kFewSteps = 5;
    static constexpr float kFewSeconds = 10;
    static constexpr int kContinueSteps = 10;
    static constexpr float kContinueSeconds = 20;
    static constexpr int kLoseClearMs = 2500;           // the whole lose clearing, shared by the pieces
    static constexpr float kBonusPieceSeconds = 0.09f;  // between two bonus pieces of the win routine
    static constexpr int kBonusPiecesPerStep = 3;
    static constexpr float kWinTailSeconds = 3;
    static constexpr float kSettleQuietSeconds = 1;
    static constexpr float kSettleMaxSeconds = 8;
    static constexpr float kSettleSpeed = 0.1f;
    static constexpr const char* kBonusEffect = "fx_cross_blast";

    // Set by any merge in the box; the settling waits for a quiet second without one.
    bool anyPMMergeCache = false;
    // The gold counter the win routine's gold flies to (set by the template; may be null).
    eng::Handle<GoldShower> goldShower;
    // Bonus pieces dropped for the current step of the win routine.
    int j = 0;

    // A piece stayed above the dead line: the revive offer.
    void CheckAlive();
    // Paid: 10 more steps or 20 more seconds.
    void ContinueLimit();
    // Recycles the pieces whose top is above the dead line.
    void ClearPMOnLine();
    // Declined: one heart, the box cleared piece by piece, then the result window.
    void LoseAction();
    // Milliseconds between two pieces of the lose clearing (2500 / count, cut to whole milliseconds); 0 for
    // an empty box.
    static int LoseDelayMs(std::size_t count);
    // The win routine: the steps left fall as level-1 pieces whose merges pay gold.
    eng::Routine OnGameWin();
    void OnGameWinGetGold(int level, eng::Vec3 position);

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnAfterShow(const UIWindowContextDataPtr& showData) override;
    void OnStart() override;
    void OnUpdate() override;
    void OnAfterHide(const UIWindowContextDataPtr& hideData) override;
    void OnClickCollider(eng::Node* clicked) override;
    void OnApplicationPause(bool paused) override;
    void OnAndroidBackDown() override;
    void RemapReferences(const eng::CloneMap& map) override;
    template <class S, class V>
    static auto Fields(S& s, V&& v) {
        return v(s.safeArea, s.tra_randPM, s.img_pm1, s.tra_pause, s.mask, s.cloud, s.cloudController, s.img_LoseCtr,
                 s.collider_Wall, s.StepTxt, s.txt_Level, s.tranTarget, s.pMComboHint, s.darkCloud, s.darkCloudPowerBar,
                 s.goldShower, s.img_LimitWarn);
    }

private:
    void OnGameStateChange(GameState state);
    void RefreshLimitWarning();
    void WireCombos();
    void OnPassLevel();
    void BuildTargetBar();
    void RefreshTargetIcon(int index, int count);
    void LeaveWithStamina(bool restart);
    // The combo hint's idle timer: restarted by drops and merge results, ticking only during play.
    void InitComboHint();
    void RestartComboHint();
    void TickComboHint(float deltaTime);
    eng::Routine ContinueRoutine(int checkPoint, int attempt);
    eng::Routine JudgetIsCompleteTask();
    eng::Routine LoseRoutine(std::vector<eng::Handle<Plumora>> pieces, int delayMs, int attempt);
    eng::Routine ReviveRearm(int attempt);
    eng::Routine PassRoutine(int attempt);
    eng::Routine ShowResultPanel(int attempt);
    void ShowPassBanner();
    void StopWinGold();
    void WireEndOfGame();
    void ShowTaskTip();
    void InitDarkCloud();
    void StopDarkCloud();
    // One power to the bar once a curve token from `from` has reached it, if the attempt still runs.
    void FlyPowerToBar(eng::Vec3 from);

    std::vector<eng::Subscription> subscriptions_;
    std::vector<eng::Handle<eng::Node>> targetIcons_;
    bool taskTipRunning_ = false;
    // The win routine's gold handler; dropped at its end, at a restart and when the window hides.
    eng::Subscription winGold_;
    eng::Subscription mergeWatch_;
};
