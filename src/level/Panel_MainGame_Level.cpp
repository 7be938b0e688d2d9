/*
 * Runs a level window from its first wiring to the way back home. OnInit subscribes once to the
 * dropper, the input, the game state and the combos; after that each show goes through
 * RestartGame, which clears the old attempt, reads the limits, refreshes the dropper, builds the
 * target bar and starts the task banner. When the banner is done the clock may run: finished drops
 * take steps, OnUpdate takes seconds, and a limit that reaches zero calls ShowContinuePanel.
 * Delayed callbacks compare restartGameIndex_ with the value they captured, so those of an older
 * attempt do nothing. The islose and isWin flags live in the global data and gate input and
 * payouts.
 */
#include "level/Panel_MainGame_Level.h"

#include <algorithm>
#include <string>

#include "app/GameResponse.h"
#include "app/ResourceManager.h"
#include "app/SoundManager.h"
#include "app/ZelmorDebug.h"
#include "config/cfg/TableClasses.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/CanvasTweens.h"
#include "engine/core/Format.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateAsset.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tweens.h"
#include "level/Cloud_Level.h"
#include "level/DarkCloud.h"
#include "level/DarkCloudPowerBar.h"
#include "level/LevelGuideManager.h"
#include "level/PMComboHint.h"
#include "level/PMLevelDataManager.h"
#include "level/Panel_LevelGameTaskTip.h"
#include "level/Plumora_Level.h"
#include "level/TargetItem.h"
#include "play/BezierParticleContainer.h"
#include "play/CloudController.h"
#include "play/Collider_Wall.h"
#include "play/Img_loseCtr.h"
#include "play/LevelManger.h"
#include "play/PMMergeTipHelper.h"
#include "play/ParticleManager.h"
#include "play/PlumoraParticleContainer.h"
#include "play/SkinLoadHelper.h"
#include "player/GlobalDataManager.h"
#include "player/GoldShower.h"
#include "player/Panel_StaminBuy.h"
#include "player/Panel_StaminLose.h"
#include "player/PlayerSave_ActivityManager.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "player/StaminaMgr.h"
#include "services/PlumoraEvent.h"
#include "ui/GImage_SizeAdaptive.h"
#include "ui/LocalizationMgr.h"
#include "ui/LoopDisplay.h"
#include "ui/MessageBoxHealper.h"
#include "ui/PanelPop.h"
#include "ui/UIAnimationHelper.h"
#include "ui/UIManager.h"

namespace {

constexpr float kTwoRowIconScale = 0.85f;

GlobalDataManager& Global() { return *GlobalDataManager::Instance(); }

// 90 shows "90", 30.5 shows "30.5".
std::string SecondsText(float seconds) { return eng::Format("{0}", seconds); }

}  // namespace

// The result is null when there is no window manager, so callers have to check it.
Panel_MainGame_Level* GlobalDataManager::mainGameLevel() {
    // Asking never brings up the window manager (a box played without windows has none).
    UIManager* ui = UIManager::InstanceNotAutoCreate();
    return ui ? ui->GetWindow<Panel_MainGame_Level>(false, false) : nullptr;
}

Panel_MainGame_Level::Panel_MainGame_Level() {
    WantUpdate();
    CountAsMainGame();
}

Panel_MainGame_Level::Panel_MainGame_Level(const Panel_MainGame_Level& other)
    : BaseWindow(other), ILevelGameOwner(other) {
    // Only the members listed in Fields() are carried over. The counters and flags of a copy begin
    // at their defaults, and _bubbleStartPos, gameCoordinateReference and the subscriptions are
    // filled by the copy's own OnInit.
    eng::CopyFields(*this, other);
    WantUpdate();
    CountAsMainGame();
}

// Copied handles still refer to the source's nodes until this maps them to the clone's. A new
// handle that is set in the template has to be added to Fields(), or it is neither copied nor
// remapped.
void Panel_MainGame_Level::RemapReferences(const eng::CloneMap& map) {
    BaseWindow::RemapReferences(map);
    eng::RemapFields(*this, map);
}

void Panel_MainGame_Level::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Normal;
    property.bgMaskMode = UIWindowBgMaskMode::None;
}

void Panel_MainGame_Level::OnInit() {
    PMLevelDataManager::Instance()->GetLevelData();
    if (eng::Node* edges = GetNode()->DeepFind(GameCoordinateReference::kName))
        gameCoordinateReference = eng::Handle<GameCoordinateReference>(edges->GetComponent<GameCoordinateReference>());
    // The handlers capture this, so each subscription is stored in subscriptions_ and lasts no
    // longer than the window.
    subscriptions_.push_back(GameMediation::GameStateChange.Subscribe([this](GameState s) { OnGameStateChange(s); }));
    if (img_LoseCtr) subscriptions_.push_back(img_LoseCtr->onDead.Subscribe([this] { CheckAlive(); }));
    WireEndOfGame();
    Cloud_Level* c = cloud.Get();
    // All the wiring below needs the dropper. The game state, lose line and end-of-game wiring
    // above is done even without it.
    if (!c) {
        ZelmorDebug::LogError("Panel_MainGame_Level: no dropper in the template");
        return;
    }
    c->owner = this;
    // The rest position is read before the dropper's new-piece event is subscribed, because
    // _UpdatePieline puts the preview back to it; until it is read it is (0, 0).
    if (tra_randPM)
        if (eng::Node* slot = tra_randPM->FindChild("img_pm1")) {
            img_pm1 = slot->GetComponent<GImage_SizeAdaptive>();
            if (auto* rect = slot->GetComponent<eng::RectTransform>()) _bubbleStartPos = rect->GetAnchoredPosition();
        }
    subscriptions_.push_back(c->onAddNewPlumora.Subscribe([this](int now, int next) { _UpdatePieline(now, next); }));
    auto tpl = ResourceManager::Instance()->Load<eng::TemplateAsset>(Plumora_Level::kTemplatePath);
    eng::Node* prototype = tpl ? tpl->Prototype() : nullptr;
    c->InitSet(prototype ? prototype->GetComponent<Plumora_Level>() : nullptr);
    // A step is charged on the drop-complete event, while the drop statistics count on the
    // separate drop event below.
    subscriptions_.push_back(c->onDropPlumoraComplete.Subscribe([this] { ReduceGameLimit(); }));
    subscriptions_.push_back(c->onDropPlumora.Subscribe([](Plumora*) {
        if (LevelManger* stats = LevelManger::Instance()) ++stats->DropCount;
    }));
    WireCombos();
    InitComboHint();
    subscriptions_.push_back(c->onPassLevel.Subscribe([this] { OnPassLevel(); }));
    subscriptions_.push_back(
        c->onTargetChanged.Subscribe([this](int index, int count) { RefreshTargetIcon(index, count); }));
    // A drag shows the aiming line and its release hides the line and drops the piece; a click
    // drops directly. These handlers don't look at the game state themselves: input is held back
    // by disabling the controller.
    if (cloudController) {
        subscriptions_.push_back(cloudController->onDrag.Subscribe([c] { c->ShowTargetLine(); }));
        subscriptions_.push_back(cloudController->onEndDrag.Subscribe([c] { c->HideTargetLine(); }));
        subscriptions_.push_back(cloudController->onEndDrag.Subscribe([c] { c->DropPM(); }));
        subscriptions_.push_back(cloudController->onClick.Subscribe([c] { c->DropPM(); }));
    }
    InitDarkCloud();
    // A pass may unlock a level skin: its badge is worked out again.
    subscriptions_.push_back(GameResponse::OnMainGamePassLevel.Subscribe([] {
        if (PlayerSave_ActivityManager* activity = PlayerSave_ActivityManager::Instance())
            activity->RefreshLevelModSkinRedpoint();
    }));
}

// Only the next piece matters here. When it has no skin the sprite is cleared, so the preview
// doesn't go on showing the piece before it.
void Panel_MainGame_Level::_UpdatePieline(int /*now*/, int next) {
    GImage_SizeAdaptive* slot = img_pm1.Get();
    if (!slot) return;
    const cfg::SkinData* skin = PlayerSave_PlayerDataManager::Instance()->GetPlumoraNowSkinSave(next);
    slot->SetSprite(skin ? SkinLoadHelper::Instance()->LoadSkinSprite(*skin) : nullptr);
    if (auto* rect = slot->GetComponent<eng::RectTransform>()) rect->SetAnchoredPosition(_bubbleStartPos);
}

void Panel_MainGame_Level::OnStart() {
    eng::Canvas::ForceUpdateCanvases();
    if (safeArea) OpeniPhoneX(safeArea.Get(), true);
}

void Panel_MainGame_Level::OnAfterShow(const UIWindowContextDataPtr&) {
    SoundManager::Instance()->PlayNowSkinPackBGM();
    // Reported per show and not in RestartGame, so an attempt begun by calling RestartGame alone
    // does not send this event.
    PlumoraEvent::LevelGameStart(Global().curCheckPoint);
    RestartGame();
}

// The task banner is a window of its own and would stay on screen after this one is hidden, so it
// is taken down here if it is still showing.
void Panel_MainGame_Level::OnAfterHide(const UIWindowContextDataPtr&) {
    StopWinGold();
    if (auto* tip = Manager()->GetWindow<Panel_LevelGameTaskTip>(false, false); tip && tip->IsShown())
        Manager()->HideWindow<Panel_LevelGameTaskTip>(false);
    SoundManager::Instance()->PlayDefaultBGM();
}

// The key is ignored while a panel is still popping in or out, so a quick second press can't start
// the opposite animation halfway.
void Panel_MainGame_Level::OnAndroidBackDown() {
    eng::Node* pause = tra_pause.Get();
    if (PanelPop::Running(curShowTrans, curHideTrans, pause)) return;
    PauseByBackKey(pause);
}

void Panel_MainGame_Level::OnApplicationPause(bool paused) {
    if (paused) Save();
}

// Looks at the limit alone; a won, lost or paused game is not considered. A step level with 1 step
// left may play, with 0 it may not, and without a mode there is no limit.
bool Panel_MainGame_Level::GetIsCanPlayGame() const {
    switch (gameMode) {
        case GameMode::Time:
            return GameTime > 0;
        case GameMode::Step:
            return stepCount > 0;
        case GameMode::None:
            return true;
    }
    return true;
}

// Writes to the same text that a time level uses for its seconds, so calling it in a time level
// replaces the seconds until the next tick.
void Panel_MainGame_Level::SetStepCount(int num) {
    stepCount = num;
    if (StepTxt) StepTxt->SetText(std::to_string(num));
}

void Panel_MainGame_Level::RestartGame() {
    Global().GameStartEvent(PMGameMode::LEVEL);
    timeStart = static_cast<float>(eng::Time::realtimeSinceStartup());
    GameResponse::OnMainGameReset();
    LevelGuideManager::Instance()->InitCheckLevelGuide();
    expendStepCount = 0;
    _canAlive = true;
    // Raised before the banner starts, because its callback captures the new value. It runs from 0
    // to 100 and wraps: 99 becomes 100, 100 becomes 0. It is only meant to be compared for
    // equality, not for order.
    restartGameIndex_ = restartGameIndex_ < 100 ? restartGameIndex_ + 1 : 0;
    StopWinGold();
    // While islose is set the clock stands still, and while either flag is set SetCloudRun refuses
    // to give the dropper back, so both must be cleared for a new attempt.
    Global().islose = false;
    Global().isWin = false;
    if (mask) mask->SetActive(false);
    PMLevelDataManager::Instance()->GetLevelData();
    if (LevelManger* stats = LevelManger::Instance()) stats->DropCount = 0;
    if (txt_Level)
        txt_Level->SetText(eng::Format("{0} {1}", LocalizationMgr::GetString("Level"), Global().curCheckPoint));
    // OnGameStateChange answers this by enabling the input and the lose line.
    GameMediation::m_GameState(GameState::playing);
    RefrehLevelLimitData();
    StopDarkCloud();
    if (darkCloudPowerBar) darkCloudPowerBar->Clear();
    if (Cloud_Level* c = cloud.Get()) c->Refresh();
    // The last attempt's bursts and curve tokens must not play on into this one.
    if (ParticleManager* effects = ParticleManager::InstanceNotAutoCreate()) {
        if (effects->UIPlumoraParticle) effects->UIPlumoraParticle->Recycle();
        if (effects->UIBezierParticle) effects->UIBezierParticle->Recycle();
    }
    PMMergeTipHelper::Instance()->Refresh();
    // Reads the dropper's currentTargetData, so it has to follow the dropper's Refresh.
    BuildTargetBar();
    RestartComboHint();
    // Must stay last. Without a banner window it calls OnTaskTipComplete at once, which shows the
    // bar that BuildTargetBar has just hidden and sets isCanTime, which RefrehLevelLimitData has
    // just cleared.
    ShowTaskTip();
}

void Panel_MainGame_Level::ShowTaskTip() {
    taskTipRunning_ = true;
    auto* tip = Manager()->ShowWindow<Panel_LevelGameTaskTip>();
    if (!tip) {
        OnTaskTipComplete();
        return;
    }
    // The banner may finish after this window is gone, so the callback holds a handle and not a
    // bare pointer.
    eng::Handle<Panel_MainGame_Level> self(this);
    const int attempt = restartGameIndex_;
    // A banner of an earlier attempt must not start this attempt's clock.
    tip->OnCompleteAnim = [self, attempt] {
        if (Panel_MainGame_Level* w = self.Get(); w && w->restartGameIndex_ == attempt) w->OnTaskTipComplete();
    };
}

// Any non-zero step count makes this a step level. A level with 0 steps and 90 seconds becomes a
// time level: SetStepCount first writes "0", then the seconds text overwrites it with "90". The
// clock stays off until OnTaskTipComplete.
void Panel_MainGame_Level::RefrehLevelLimitData() {
    isCanTime = false;
    timer = 0;
    const FruitEditorLevelData& level = PMLevelDataManager::Instance()->GetLevelData();
    SetStepCount(level.stepCount);
    GameTime = static_cast<float>(level.gameTime);
    if (stepCount != 0) {
        gameMode = GameMode::Step;
    } else {
        gameMode = GameMode::Time;
        if (StepTxt) StepTxt->SetText(SecondsText(GameTime));
    }
}

void Panel_MainGame_Level::OnUpdate() {
    // The search for the highest piece runs on every second frame only, which halves its cost. In
    // an empty box the lose line is handed null.
    half = !half;
    if (half && cloud && img_LoseCtr) {
        const auto highest = cloud->GetPMs_HighestPM();
        img_LoseCtr->SetHeightestPM(highest.highest ? highest.highest->rectTransform.Get() : nullptr);
    }
    UpdateTime(eng::Time::deltaTime());
    TickComboHint(eng::Time::deltaTime());
    RefreshLimitWarning();
}

void Panel_MainGame_Level::RefreshLimitWarning() {
    LoopDisplay* warn = img_LimitWarn.Get();
    if (!warn) return;
    // Pulses at 1 to 5 steps or in the last 10 seconds: 5 steps pulse, 6 do not, and 0 switches it
    // off. The isCanTime test keeps a short time level quiet while the banner is up. As this runs
    // each frame, the isEnable checks below make sure the pulse is started and stopped only on a
    // change.
    const bool few = !Global().islose &&
                     ((gameMode == GameMode::Step && stepCount > 0 && stepCount <= kFewSteps) ||
                      (gameMode == GameMode::Time && isCanTime && GameTime > 0 && GameTime <= kFewSeconds));
    if (few && !warn->isEnable())
        warn->Enable();
    else if (!few && warn->isEnable())
        warn->Disable(true);
}

void Panel_MainGame_Level::UpdateTime(float deltaTime) {
    // Once GameTime is 0 this returns early, so running out opens the continue offer once and not
    // again each second.
    if (!isCanTime || Global().islose || GameTime <= 0) return;
    // The visible pause panel is what stops the clock here, whatever the game state says.
    if (tra_pause && tra_pause->ActiveInHierarchy()) return;
    // Frame times add up until a full second is reached, then one second is taken. A single frame
    // never costs more than one: after a hitch of 3 seconds GameTime falls by 1.
    timer += deltaTime;
    if (timer < 1) return;
    timer = 0;
    GameTime -= 1;
    // A fractional limit can end below zero, for example 0.5 becomes -0.5; the text then shows 0.
    if (StepTxt) StepTxt->SetText(SecondsText(std::max(0.0f, GameTime)));
    if (GameTime <= 0) {
        ZelmorDebug::LogWarning("超过时间限制，游戏失败");
        GameTime = 0;
        ShowContinuePanel();
    }
}

// Runs when a drop has completed. With 1 step left the count becomes 0 and the continue offer
// follows; the clamp keeps StepsLeft from going negative.
void Panel_MainGame_Level::ReduceGameLimit() {
    if (gameMode != GameMode::Step) return;
    SetStepCount(stepCount - 1);
    if (stepCount <= 0) {
        SetStepCount(0);
        ShowContinuePanel();
    }
}

// Input, aiming line and dark cloud are stopped before onAttemptEnded is raised, so its handlers
// find play already halted. The mask raised here is lowered again by RestartGame.
void Panel_MainGame_Level::OnPassLevel() {
    if (mask) mask->SetActive(true);
    if (cloudController) cloudController->SetDisable();
    if (cloud) cloud->HideTargetLine();
    StopDarkCloud();
    ShowPassBanner();
    onAttemptEnded(true);
}

// Holds the dropper without touching the game state, so unlike a change away from playing it
// leaves the lose line on. SetCloudRun is the counterpart.
void Panel_MainGame_Level::SetCloudStop() {
    if (cloudController) cloudController->SetDisable();
    if (Cloud_Level* c = cloud.Get()) {
        c->HideTargetLine();
        c->SetHandOnAni();
    }
}

void Panel_MainGame_Level::SetCloudRun() {
    // A late payout must not hand the input back once the attempt is won or lost.
    if (Global().islose || Global().isWin) return;
    if (cloudController) cloudController->SetEnable();
    if (Cloud_Level* c = cloud.Get()) c->SetNormalAni();
}

// Each state other than playing counts as stopped: input off, aiming line hidden, and the lose
// line off, so no piece is judged while play stands still.
void Panel_MainGame_Level::OnGameStateChange(GameState state) {
    if (state == GameState::playing) {
        if (cloudController) cloudController->SetEnable();
        if (Cloud_Level* c = cloud.Get()) c->SetNormalAni();
        if (img_LoseCtr) img_LoseCtr->Enable();
        ZelmorDebug::Log("检测线启动!");
    } else {
        if (cloudController) cloudController->SetDisable();
        if (Cloud_Level* c = cloud.Get()) {
            c->SetHandOnAni();
            c->HideTargetLine();
        }
        if (img_LoseCtr) img_LoseCtr->Disable();
        ZelmorDebug::Log("检测线关闭");
    }
}

// Icons are made in the order of currentTargetData, and targetIcons_ keeps that order.
// RefreshTargetIcon and TargetIcon rely on both lists sharing one index.
void Panel_MainGame_Level::BuildTargetBar() {
    eng::Node* bar = tranTarget.Get();
    Cloud_Level* c = cloud.Get();
    if (!bar || !c) return;
    for (auto& icon : targetIcons_)
        if (icon) {
            ReleaseTargetItem(icon.Get());
            eng::Node::Destroy(icon.Get());
        }
    targetIcons_.clear();
    eng::Node* iconTemplate = bar->FindChild("targetItem");
    if (iconTemplate) iconTemplate->SetActive(false);
    const int n = static_cast<int>(c->currentTargetData.size());
    for (int i = 0; i < n; ++i) {
        const TargetEntry& entry = c->currentTargetData[static_cast<std::size_t>(i)];
        eng::Node* icon =
            iconTemplate ? eng::Node::Instantiate(iconTemplate, bar) : eng::Node::Create("targetItem", bar);
        // The new name matters: the next build looks up the template as "targetItem" and must not
        // find a copy instead.
        icon->SetName("targetItem_" + std::to_string(i));
        icon->SetActive(true);
        // TargetIconPos is given a position counted from 1, while the loop counts from 0.
        const eng::Vec2 pos = Cloud_Level::TargetIconPos(i + 1, n);
        // Two rows of icons must both stay inside the bar (and below the screen's top edge): smaller, closer.
        const bool twoRows = n > 2;
        // With up to two targets a y of 50 becomes 100; with three or more it becomes 60. The
        // horizontal spread is the same in both cases.
        if (auto* rect = icon->GetComponent<eng::RectTransform>())
            rect->SetAnchoredPosition({pos.x * 2.4f, pos.y * (twoRows ? 1.2f : 2.0f)});
        if (twoRows) icon->SetLocalScale(kTwoRowIconScale);
        ShowTargetItem(icon, entry.data.targetSetting, entry.data.targetSetting.TargetCount);
        targetIcons_.emplace_back(icon);
    }
    // Stays hidden until OnTaskTipComplete, when the banner's icons have arrived.
    bar->SetActive(false);
}

// The index comes from the dropper; one without an icon is ignored, as is an icon that has been
// destroyed.
void Panel_MainGame_Level::RefreshTargetIcon(int index, int count) {
    if (index < 0 || index >= static_cast<int>(targetIcons_.size())) return;
    eng::Node* icon = targetIcons_[static_cast<std::size_t>(index)].Get();
    if (!icon) return;
    Cloud_Level* c = cloud.Get();
    const bool reward = c && index < static_cast<int>(c->currentTargetData.size()) &&
                        IsRewardTarget(c->currentTargetData[static_cast<std::size_t>(index)].data.targetSetting);
    ShowTargetCount(icon, count, reward);
}

eng::RectTransform* Panel_MainGame_Level::TargetIcon(TargetTranType kind, int targetId, int buffId) {
    Cloud_Level* c = cloud.Get();
    const TargetEntry* entry = c ? c->FindTarget(kind, targetId, buffId) : nullptr;
    if (!entry) return nullptr;
    // FindTarget's result must point into currentTargetData, since its distance from the start is
    // the icon's index: the third entry gives 2.
    const auto index = static_cast<std::size_t>(entry - c->currentTargetData.data());
    eng::Node* icon = index < targetIcons_.size() ? targetIcons_[index].Get() : nullptr;
    if (!icon) return nullptr;
    eng::Node* picture = icon->DeepFind("img_Target");
    if (auto* rect = picture ? picture->GetComponent<eng::RectTransform>() : nullptr) return rect;
    return icon->GetComponent<eng::RectTransform>();
}

void Panel_MainGame_Level::OnTaskTipComplete() {
    taskTipRunning_ = false;
    if (tranTarget) tranTarget->SetActive(true);
    isCanTime = true;
}

// Buttons are told apart by node name, so renaming one in the template leaves it without effect
// here.
void Panel_MainGame_Level::OnClickCollider(eng::Node* clicked) {
    const std::string& name = clicked->GetName();
    if (name == "btn_pause") {
        if (tra_pause) {
            // The last sibling is drawn on top, which puts the panel over the rest of the window.
            tra_pause->SetAsLastSibling();
            ShowTransAnimation(tra_pause.Get());
        }
    } else if (name == "btn_close") {
        GameMediation::m_GameState(GameState::playing);
        HideTransAnimation(tra_pause.Get());
    } else if (name == "btn_main") {
        PlumoraEvent::ReturnClick(PMGameMode::LEVEL);
        if (tra_pause) tra_pause->SetActive(false);
        LeaveWithStamina(false);
    } else if (name == "btn_restart") {
        PlumoraEvent::RetryClick(PMGameMode::LEVEL);
        if (tra_pause) tra_pause->SetActive(false);
        LeaveWithStamina(true);
    }
}

// Leaving is free when no step was spent in this attempt or while infinite stamina runs. Otherwise
// a player without enough stamina is sent to the buy window, and one with enough has to confirm
// the loss first.
void Panel_MainGame_Level::LeaveWithStamina(bool restart) {
    if (expendStepCount == 0) {
        BackToMenu(restart);
        return;
    }
    StaminaMgr* stamina = StaminaMgr::Instance();
    if (!stamina->IsStamainEnough()) {
        Manager()->ShowWindow<Panel_StaminBuy>();
        return;
    }
    if (stamina->isInfiniteStaminaTimeMode) {
        BackToMenu(restart);
        return;
    }
    // The "quit" context marks leaving for home; a restart passes no context.
    auto data = restart ? nullptr : std::make_shared<UIWindowContextData>("quit", std::string());
    Panel_StaminLose* confirm = Manager()->ShowWindow<Panel_StaminLose>(data);
    if (!confirm) return;
    eng::Handle<Panel_MainGame_Level> self(this);
    // Either way, only a spent heart lets the player leave or start again.
    confirm->onExit = [self, restart](bool spent) {
        if (!self) return;
        if (spent)
            self->BackToMenu(restart);
        else
            MessageBoxHealper::Show_OneButtonMSGBos(LocalizationMgr::GetString("Not enough heart"), {}, true);
    };
}

// The flag is handed on to onBackToMenu and nothing is restarted here, even for the restart
// button: the next attempt begins when the window is shown again. Setting the state to over
// switches off input and lose line before the event goes out.
void Panel_MainGame_Level::BackToMenu(bool isShowPanel_LevelEnter) {
    Save();
    GameMediation::m_GameState(GameState::over);
    onBackToMenu(isShowPanel_LevelEnter);
    Hide();
    HideTransAnimation(tra_pause.Get());
}

// PanelPop is given the member list to work with; OnAndroidBackDown passes the same lists to
// PanelPop::Running to see whether an animation is under way.
void Panel_MainGame_Level::ShowTransAnimation(eng::Node* panel, std::function<void()> done) {
    PanelPop::In(this, &Panel_MainGame_Level::curShowTrans, panel, std::move(done));
}

void Panel_MainGame_Level::HideTransAnimation(eng::Node* panel, std::function<void()> done) {
    PanelPop::Out(this, &Panel_MainGame_Level::curHideTrans, panel, std::move(done));
}
