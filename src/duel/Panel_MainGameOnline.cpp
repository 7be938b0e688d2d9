/*
 * Runs a duel on the player's screen, from entry to the posted result. OnBeforeShow ties the
 * window to its PMRumoMgr and sets up both time bars and the opponent's mirror; OnAfterShow starts
 * the game. During play, drops and gadget uses go out as events on the own side, while piece
 * positions are collected on request by SyncPlumoraData. The ways to lose here meet in
 * TriggerLose, which only reports the local end. The manager's verdict comes back through
 * BoomAction, and EndLoseAction then shows the result windows and sends the statistics and the
 * result.
 */
#include "duel/Panel_MainGameOnline.h"

#include <algorithm>
#include <cmath>

#include "app/SoundManager.h"
#include "app/SpTools.h"
#include "app/ZelmorDebug.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "duel/AIGameEvent.h"
#include "duel/Combo_PM_OL.h"
#include "duel/CountDownPanelHelper.h"
#include "duel/CountdownMgr.h"
#include "duel/MainGame_AI_PVP.h"
#include "duel/OnlineTimeBar.h"
#include "duel/PMRumoMgr.h"
#include "duel/Panel_OnlineMergePM.h"
#include "duel/Panel_OnlineOver.h"
#include "duel/Panel_PauseOnline.h"
#include "duel/PlumoraOnline.h"
#include "duel/Plumora_AI.h"
#include "duel/RoomEvent.h"
#include "duel/ShowBoxGroup.h"
#include "duel/ShowBoxModel.h"
#include "duel/ShowBoxView.h"
#include "engine/canvas/Camera.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "play/Cloud.h"
#include "play/CloudController.h"
#include "play/Collider_Wall.h"
#include "play/GadgetLoadHelper.h"
#include "play/GameFormulaManager.h"
#include "play/IPMDropHandler.h"
#include "play/Img_loseCtr.h"
#include "play/LevelManger.h"
#include "play/MainGameBG.h"
#include "play/ParticleManager.h"
#include "play/PlumoraParticleContainer.h"
#include "player/GlobalDataManager.h"
#include "player/ItemManager.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "ranking/ZelmorRankHelper.h"
#include "services/AnalyticsSDKManager.h"
#include "services/PlumoraEvent.h"
#include "ui/LoadingHelper.h"
#include "ui/SceneUtility.h"
#include "ui/UIManager.h"
#include "ui/UIWindowContextData.h"

Panel_MainGameOnline::Panel_MainGameOnline() { CountAsMainGame(); }

// CountAsMainGame is repeated here because a copy does not pass through the default constructor.
Panel_MainGameOnline::Panel_MainGameOnline(const Panel_MainGameOnline& other)
    : Panel_MainGameOLBase(other), IPMSynchrodata() {
    eng::CopyFields(*this, other);
    CountAsMainGame();
}

void Panel_MainGameOnline::RemapReferences(const eng::CloneMap& map) {
    Panel_MainGameOLBase::RemapReferences(map);
    eng::RemapFields(*this, map);
}

// Creation and showing

void Panel_MainGameOnline::OnInit() {
    Panel_MainGameOLBase::OnInit();
    lb_GadgetConfig = TabrelConfigController::Instance()->GetLB_GadgetConfig();
    lb_GadgetSettingConfig = TabrelConfigController::Instance()->GetLB_GadgetSettingConfig();
    subscriptions_.push_back(RoomEvent::OnTriggerOtherPlayerLeave.Subscribe([this] { OnTriggerOtherPlayerLeave(); }));
    // The matchmaking window takes the loading window down as well; a duel entered any other way needs this.
    subscriptions_.push_back(RoomEvent::LoadGameSuc.Subscribe([] { LoadingHelper::Hide(); }));
    // The bot is prepared but kept off; OnAfterShow enables it only when the window is shown under
    // the name "AI".
    if (MainGame_AI_PVP* bot = mainGame_AI_PVP.Get()) {
        bot->Init();
        if (AI) AI->SetActive(false);
        bot->DisableAI();
    }
    // Drops the held piece for a player who waits too long. A drop that goes through comes back
    // through onDropPlumora to RefreshTimeOutLose, which starts the time again.
    timeOutLose = std::make_unique<Timer_Stopwatch>(kIdleDropSeconds);
    // The callback holds handles, so it does nothing when the dropper or the window is gone.
    eng::Handle<Cloud> c = cloud;
    eng::Handle<Panel_MainGameOnline> self(this);
    timeOutLose->onFinish = [c, self] {
        // A refused drop is tried again each frame until one goes through.
        if (self) self->idleRetry_ = !(c && c->DropPM());
    };
    if (template_GadgetButton && parent_GadgetButton)
        pool_GadgetButton = std::make_unique<GObjPool_WithPopList<GadgetButton>>(parent_GadgetButton.Get(),
                                                                                 template_GadgetButton.Get(), true, 0);
    if (template_NoGadgetButton) template_NoGadgetButton->SetActive(false);
    if (txt_TimeOutLose) txt_TimeOutLose->GetNode()->SetActive(false);
    // The wire frame: canvas units from the box's bottom-left inner corner.
    if (collider_Wall && collider_Wall->coll_left() && collider_Wall->coll_Buttom() && tra_Box) {
        const eng::Node* box = tra_Box.Get();
        const eng::Vec3 left = box->InverseTransformPoint(collider_Wall->coll_left()->GetNode()->GetPosition());
        const eng::Vec3 bottom = box->InverseTransformPoint(collider_Wall->coll_Buttom()->GetNode()->GetPosition());
        const float wall = collider_Wall->coll_left()->GetSize().x / 2,
                    floor = collider_Wall->coll_Buttom()->GetSize().y / 2;
        DuelBoxFrame& frame = *ownFrame_;
        // Half a wall's thickness leads from its centre to its inner face. With the left wall
        // centred at -3 and 1 wide, the origin's x is -2.5; a right wall centred at 3 then gives
        // an inner width of 5.
        frame.origin = {left.x + wall, bottom.y + floor};
        frame.scale = box->GetLocalScale().x;
        const eng::Vec3 right = box->InverseTransformPoint(collider_Wall->coll_Right()->GetNode()->GetPosition());
        const float rightWall = collider_Wall->coll_Right()->GetSize().x / 2;
        // Fallback height of 7 units above the floor, used when there is no lose line to measure.
        float top = frame.origin.y + 7;
        if (eng::Node* dead = img_LoseCtr ? img_LoseCtr->obj_Dead() : nullptr)
            top = box->InverseTransformPoint(dead->GetPosition()).y;
        // Inner width, and height from the floor to the lose line. SetUpMirror lays the opponent's
        // box out with this size, so it must be measured before the first showing.
        ownBoxSize_ = {right.x - rightWall - frame.origin.x, top - frame.origin.y};
    }
    // These callbacks sit in the frame that UseDuel hands to the pieces, so a merge can reach the
    // own time bar without knowing this window.
    ownFrame_->scoreTarget = [self]() -> eng::Node* {
        return self && self->ownBar ? self->ownBar->Trans_ParticleTarget() : nullptr;
    };
    ownFrame_->onScoreLanded = [self] {
        if (self && self->ownBar) self->ownBar->ShowAddScoreParticle();
    };
    ownFrame_->onBonusSeconds = [self](int seconds) {
        if (self && self->ownBar) self->ownBar->ShowAddTime(seconds);
    };
}

// Connects the dropper to input, combos, score and preview. The lambdas on the controller hold the
// plain Cloud pointer, so the dropper has to live as long as these subscriptions.
void Panel_MainGameOnline::OnInitClould() {
    if (!cloud) {
        ZelmorDebug::LogError("Panel_MainGameOnline: no dropper in the template");
        return;
    }
    Cloud* c = cloud.Get();
    if (cloudController) {
        subscriptions_.push_back(cloudController->onDrag.Subscribe([c] { c->ShowTargetLine(); }));
        subscriptions_.push_back(cloudController->onEndDrag.Subscribe([c] { c->HideTargetLine(); }));
        // Letting go after a drag drops the piece, and so does a plain click below.
        subscriptions_.push_back(cloudController->onEndDrag.Subscribe([c] { c->DropPM(); }));
        subscriptions_.push_back(cloudController->onClick.Subscribe([c] { c->DropPM(); }));
    }
    if (combo_PM) {
        combo_PM->Init();
        subscriptions_.push_back(combo_PM->onComboSucc.Subscribe([](int, int level) {
            // The map belongs to LevelManger and outlives the duel. InitGame clears it, and
            // EndLoseAction reports it.
            auto& counts = LevelManger::Instance()->comboCountDic();
            const int n = ++counts[level];
            ZelmorDebug::LogWarning("进行一次combo记录，等级：" + std::to_string(level) + "次数：" + std::to_string(n));
        }));
    }
    if (combo_Other) combo_Other->Init();
    subscriptions_.push_back(c->onAddNewPlumora.Subscribe([this](int now, int next) { _UpdatePieline(now, next); }));
    c->InitSet(plumora_Prb.Get());
    subscriptions_.push_back(c->onMerge.Subscribe([this](int level, eng::Vec3) {
        GlobalDataManager& g = *GlobalDataManager::Instance();
        // The level's points are added to the shared score, which is also the score TriggerLose
        // reports at the end.
        g.score(g.score() + GameFormulaManager::CalculatorPMScore(level));
        if (combo_PM) combo_PM->Combo(level);
    }));
    subscriptions_.push_back(c->onDropPlumora.Subscribe([this](Plumora* pm) {
        OnDropPlumora(pm);
        RefreshTimeOutLose();
    }));
    // A dropped gadget counts as activity too: it starts the idle time again but raises no piece
    // event.
    subscriptions_.push_back(c->onDropCustomPlumora.Subscribe([this](ICloudDroper*) { RefreshTimeOutLose(); }));
}

void Panel_MainGameOnline::OnStart() {
    Panel_MainGameOLBase::OnStart();
    if (MainGameBG && trans_CusBGPos) {
        MainGameBG->customWorldY = trans_CusBGPos->GetPosition().y;
        MainGameBG->AdaptAuto();
    }
}

// Binds the window to a duel once; a second call with the same one changes nothing. For a new duel
// the old subscriptions go first, so the former manager can no longer end this game.
void Panel_MainGameOnline::UseDuel(PMRumoMgr& duel) {
    if (manager_.Get() == &duel) return;
    manager_ = eng::Handle<PMRumoMgr>(&duel);
    duelSubscriptions_.clear();
    // The judged end, as the duel manager tells it.
    duelSubscriptions_.push_back(duel.SubscribeBeforeLocalLose([this] { BeforeLose(); }));
    duelSubscriptions_.push_back(duel.SubscribeLocalBoxViewBoom(
        [this](bool explode, std::function<void()> done) { BoomAction(explode, std::move(done)); }));
    // Pieces are copies of the dropper pool's prototype, so each one made from now on plays in this duel.
    auto hand = [&](PlumoraOnline& piece) {
        piece.owner = &duel;
        piece.frame = ownFrame_;
    };
    if (PlumoraOnline* piece = plumora_Prb.Get()) hand(*piece);
    if (auto* pool = cloud ? cloud->GetObjPool() : nullptr) {
        if (auto* proto = dynamic_cast<PlumoraOnline*>(pool->GetPrototype())) hand(*proto);
        // The copies built ahead of use were taken from the prototype before; they play in this duel too.
        pool->ForEachAhead([&](Plumora* ahead) {
            if (auto* piece = dynamic_cast<PlumoraOnline*>(ahead)) hand(*piece);
        });
    }
    // The bot gets the same owner and the same frame object as the own pieces.
    if (MainGame_AI_PVP* bot = mainGame_AI_PVP.Get()) bot->UseOwner(&duel, ownFrame_);
}

void Panel_MainGameOnline::OnBeforeShow(const UIWindowContextDataPtr& showData) {
    // Both flags belong to a single duel, and the window may be shown again for another.
    isEndTrigger = false;
    is_s_single_gadget_use = false;
    // Show data without a duel keeps the one already bound. If none is bound, or its manager is
    // gone, the check below logs it and leaves the window without bars or mirror.
    if (PMRumoMgr* const* duel = showData ? showData->DataAs<PMRumoMgr*>() : nullptr; duel && *duel) UseDuel(**duel);
    PMRumoMgr* m = manager_.Get();
    if (!m) {
        ZelmorDebug::LogError("Panel_MainGameOnline: shown without its duel");
        return;
    }
    // The own box object asks this window for its snapshots while it is shown.
    if (ShowBoxModel* own = m->OwnBox()) own->synchrodata = this;
    GlobalDataManager& g = *GlobalDataManager::Instance();
    if (ownBar) {
        ownBar->Init(*m, g.UserName().value_or(""), SpTools::GetLanguageSprite(GlobalDataManager::CountryLanguage()),
                     true, PMRumoMgr::OwnSeasonRank());
    }
    const MatchData& other = m->OtherMatchData();
    if (otherBar) {
        otherBar->Init(*m, other.nickName, SpTools::GetLanguageSprite(other.country), false, other.integralRank);
    }
    if (txt_otherPlayerName) txt_otherPlayerName->SetText(other.nickName);
    SetUpMirror(*m);
}

// Prepares the opponent's copy in a fixed order: scale and layout, picture size, physics ratio,
// callbacks and camera. The match data comes last, so the view is complete when it starts to
// listen to the other side.
void Panel_MainGameOnline::SetUpMirror(PMRumoMgr& duel) {
    ShowBoxView* view = showBoxView.Get();
    if (!view) return;
    view->netScale = ownFrame_->scale;
    view->Layout(ownBoxSize_, kMirrorUnit);
    FrameMirrorToBox();
    // The copy moves as the original: its gravity and velocities follow its size against the own box.
    const float own = tra_Box ? tra_Box->GetLossyScale().x : 0;
    const float mirror = view->tra_Box ? view->tra_Box->GetLossyScale().x : 0;
    // An own box at scale 100 and a mirror at 40 give 0.4, so pieces in the copy fall in
    // proportion to its size. A missing or zero scale falls back to 1, which also avoids a
    // division by zero.
    view->physicsRatio = own > 0 && mirror > 0 ? mirror / own : 1;
    eng::Handle<Panel_MainGameOnline> self(this);
    view->onBonusSeconds = [self](int seconds) {
        if (self && self->otherBar) self->otherBar->ShowAddTime(seconds);
    };
    view->onComboLevel = [self](int level) {
        if (self) self->TriggerCombo_Other(level);
    };
    view->scoreTarget = [self]() -> eng::Node* {
        return self && self->otherBar ? self->otherBar->Trans_ParticleTarget() : nullptr;
    };
    view->onScoreLanded = [self] {
        if (self && self->otherBar) self->otherBar->ShowAddScoreParticle();
    };
    // The copy reaches the screen only through its camera's texture, drawn at the screen's own pixels per
    // canvas unit so that it is as sharp as the own box on any screen.
    if (eng::Camera* camera = boxCamera.Get()) {
        if (Utility::SceneUtility* screen = Utility::SceneUtility::Instance()) {
            const eng::Vec2 visible = screen->GetScreenRealSize();
            // A screen 1080 pixels wide that shows 720 canvas units gives 1.5 pixels per unit. Set
            // before the texture is fetched below, so the picture gets the one that belongs to
            // this density.
            if (visible.x > 0) camera->pixelsPerUnit = static_cast<float>(eng::Screen::Width()) / visible.x;
        }
        if (eng::RawImage* picture = showRawImg.Get()) picture->SetTexture(camera->TargetTexture());
    }
    // With a group the duel's data goes through it; without one the single view is set up
    // directly.
    if (ShowBoxGroup* group = showBoxGroup.Get())
        group->Init(&duel.OtherSide(), duel.OtherMatchData());
    else
        view->SetData(duel.OtherSide(), duel.OtherMatchData());
}

// The copy's picture is as wide as its box (and a margin), so the box fills it instead of sitting in the
// middle of a scene; the card and the name over it follow.
void Panel_MainGameOnline::FrameMirrorToBox() {
    eng::RawImage* picture = showRawImg.Get();
    auto* rect = picture ? picture->GetNode()->GetComponent<eng::RectTransform>() : nullptr;
    if (!rect) return;
    // The box width is turned into canvas units by kMirrorUnit, with a margin on both sides. Only
    // widths change here, while each height stays as the layout set it.
    const float width = ownBoxSize_.x * kMirrorUnit + 2 * kMirrorMargin;
    rect->SetSizeDelta({width, rect->GetSizeDelta().y});
    if (auto* card = picture->GetNode()->GetParent()->GetComponent<eng::RectTransform>())
        card->SetSizeDelta({width + kMirrorCardBorder, card->GetSizeDelta().y});
    if (txt_otherPlayerName)
        if (auto* name = txt_otherPlayerName->GetNode()->GetComponent<eng::RectTransform>())
            name->SetSizeDelta({width, name->GetSizeDelta().y});
}

// Starts the game, unless the opponent has already left or the context's name is neither "Online"
// nor "AI". Both of those cases return before InitGame, so no piece is created.
void Panel_MainGameOnline::OnAfterShow(const UIWindowContextDataPtr& showData) {
    SoundManager::Instance()->PlayNowSkinPackBGM();
    PMRumoMgr* m = manager_.Get();
    if (!m) return;
    if (m->IsOtherLeavedRoom()) {
        // Stops bars and bot at once, while the loss itself waits for the countdown. The handle
        // covers a window that is destroyed in the meantime.
        BeforeLose();
        eng::Handle<Panel_MainGameOnline> self(this);
        CountDownPanelHelper::StartCountDown("", 3, [self] {
            if (self) self->TriggerLose(GameWinType::Leave);
        });
        return;
    }
    const std::string name = showData ? showData->name : "";
    if (name != "Online" && name != "AI") {
        ZelmorDebug::LogError("错误的参数");
        return;
    }
    // InitGame must come before RestartGame: it resets the piece numbering and the counters that
    // the first pieces of the new game already use.
    InitGame();
    RestartGame();
    if (name == "AI") {
        if (AI) AI->SetActive(true);
        if (MainGame_AI_PVP* bot = mainGame_AI_PVP.Get()) {
            bot->Refresh();
            bot->EnableAI();
        }
    } else if (AI) {
        AI->SetActive(false);
    }
    // Developer text: the frame rate shows only with the debug switch on, in any build.
    if (text_fps) {
        text_fps->GetNode()->SetActive(eng::Log::Enabled());
        if (eng::Log::Enabled())
            countdownIdfps = CountdownMgr::Instance()->AddToAutoUpateText(text_fps.Get(), [] {
                const float dt = eng::Time::unscaledDeltaTime();
                // A frame of 0.02 seconds shows "fps:50"; a zero frame time shows 0 instead of
                // dividing by it.
                return "fps:" + std::to_string(dt > 0 ? static_cast<int>(1 / dt) : 0);
            });
    }
}

// Resets what a former duel left behind in the manager, the combo counters and the shared
// LevelManger. GameStart is raised last, when all of that is clean for its listeners.
void Panel_MainGameOnline::InitGame() {
    PMRumoMgr* m = manager_.Get();
    if (!m) return;
    m->PieceIds().Reset();
    m->ResetMergeTime();
    RefreshTimeOutLose();
    if (combo_PM) combo_PM->ResetCombo();
    if (combo_Other) combo_Other->ResetCombo();
    LevelManger::Instance()->comboCountDic().clear();
    triggerConnectedStep = 0;
    idleRetry_ = false;
    // OnDropPlumora ignores drops until this is set.
    isOnLineGame = true;
    m->OwnSide().GameStart.Invoke();
}

// Called by the base's RestartGame as its last step. The bar is built after the game has started,
// when the dropper is ready to take the gadgets' drop handlers.
void Panel_MainGameOnline::InitPipeline() {
    InitPipeline_New();
    SetUpGadgetBar();
}

void Panel_MainGameOnline::OnAfterHide(const UIWindowContextDataPtr& hideData) {
    Panel_MainGameOLBase::OnAfterHide(hideData);
    // Withdraws only this window's own registration. If another source has taken the place since,
    // it stays.
    if (PMRumoMgr* m = manager_.Get())
        if (ShowBoxModel* own = m->OwnBox(); own && own->synchrodata == this)
            own->synchrodata = nullptr;
    PlayerSave_PlayerDataManager::Instance()->Save();
    SoundManager::Instance()->PlayDefaultBGM();
}

// A window destroyed while still shown must leave the own box as well, or the box would ask a dead
// object for snapshots. The subscriptions go first, since many of their callbacks use this window
// directly.
void Panel_MainGameOnline::OnDestroyWindow() {
    subscriptions_.clear();
    duelSubscriptions_.clear();
    if (PMRumoMgr* m = manager_.Get())
        if (ShowBoxModel* own = m->OwnBox(); own && own->synchrodata == this)
            own->synchrodata = nullptr;
}

// The base's pause, restart and home buttons would stop or reset a duel the opponent still mirrors; only
// the duel's own pause button is live.
void Panel_MainGameOnline::OnClickCollider(eng::Node* clicked) {
    const std::string& name = clicked->GetName();
    if (name == "btn_pauseOnline") {
        Manager()->ShowWindow<Panel_PauseOnline>();
        return;
    }
    if (name == "btn_Rank" && RankPanel) {
        RefreshRank();
        RankPanel->SetAsLastSibling();
        RankPanel->SetActive(true);
        return;
    }
    if (name == "closeRankBtn" && RankPanel) {
        RankPanel->SetActive(false);
        return;
    }
    // Caught here so that they never reach the base, which would act on them.
    if (name == "btn_pause" || name == "btn_restart" || name == "btn_main") return;
    Panel_MainGameOLBase::OnClickCollider(clicked);
}

// During play

void Panel_MainGameOnline::OnUpdate() {
    PMRumoMgr* m = manager_.Get();
    if (m && m->OnlineState() == GameOnlineState::playing) {
        if (timeOutLose) {
            // Retries a drop that was refused when the idle time ran out.
            if (idleRetry_ && cloud && cloud->DropPM()) idleRetry_ = false;
            timeOutLose->Update();
            if (txt_TimeOutLose) {
                // Shown only near the end of the idle time. The retry flag keeps it visible after
                // the timer has stopped, until a drop goes through.
                const bool show = timeOutLose->timer < kIdleLabelBelow && (timeOutLose->isRun || idleRetry_);
                txt_TimeOutLose->GetNode()->SetActive(show);
                if (show)
                    txt_TimeOutLose->SetText(
                        std::to_string(static_cast<int>(std::floor(std::max(0.f, timeOutLose->timer)))));
            }
        }
        // The remaining time is trusted only while the server sync is on. TriggerLose stops that
        // sync, which takes away the condition for this branch.
        if (m->IsEnableServerTimeSync() && m->RamTime() <= 0) {
            ZelmorDebug::Log(
                eng::Format("游戏生存时间到了,触发结束游戏,TotalTime:{0};GameTime:{1}", m->TotalTime(), m->GameTime()));
            BeforeLose();
            TriggerLose(GameWinType::TimeOut);
        }
        // Against a bot the connection is tested once in kConnectivityFrames frames rather than on
        // each one.
        if (m->PlayerIdentity() == PvpPlayerIdentity::AI && ++triggerConnectedStep >= kConnectivityFrames) {
            triggerConnectedStep = 0;
            if (!m->CanConnectedToAI()) {
                // The state leaves `playing` before the others are told, so this block is not
                // entered again on the next frame while the forced exit counts down.
                m->SetOnlineState(GameOnlineState::none);
                AIGameEvent::OnDisconnected.Invoke();
                m->OnCoutDown2ForceExitGame();
            }
        }
    }
    Panel_MainGameOLBase::OnUpdate();
}

// Counts the drop, then tells the own side about the new piece. The count goes up even when the
// event has no listener, because EndLoseAction reports it.
void Panel_MainGameOnline::OnDropPlumora(Plumora* piece) {
    if (!isOnLineGame) return;
    ++LevelManger::Instance()->DropCount;
    auto* pm = dynamic_cast<PlumoraOnline*>(piece);
    PMRumoMgr* m = manager_.Get();
    if (!pm || !m || m->OwnSide().PlumoraGenerate.Empty()) return;
    PMEvent& events = m->OwnSide();
    PlumoraData data;
    // Position and velocity are sent in the frame's net form, not in screen units, so both sides
    // can use them whatever their box size.
    data.Init(pm->id, pm->cur_level, pm->NetLocal(), pm->NetVelocity(), true);
    events.PlumoraGenerate.Invoke(data, true);
}

// Starts the idle time from the full length, cancels a pending retry and hides the label. Called
// at the start of a duel and after each drop.
void Panel_MainGameOnline::RefreshTimeOutLose() {
    idleRetry_ = false;
    if (timeOutLose) {
        timeOutLose->time = kIdleDropSeconds;
        timeOutLose->Restart();
    }
    if (txt_TimeOutLose) txt_TimeOutLose->GetNode()->SetActive(false);
}

void Panel_MainGameOnline::TriggerCombo_Other(int level) {
    if (combo_Other) combo_Other->Combo(level);
}

// Adds the own box's state to a snapshot, keyed by id as text. Outside play, or without server
// sync, the map is left as it was.
void Panel_MainGameOnline::SyncPlumoraData(std::map<std::string, PMLocal>& map) {
    PMRumoMgr* m = manager_.Get();
    if (!m || m->OnlineState() != GameOnlineState::playing || !m->IsEnableServerTimeSync() || !cloud) return;
    for (Plumora* piece : cloud->GetAllPMs()) {
        auto* pm = dynamic_cast<PlumoraOnline*>(piece);
        // A piece whose node is not on its own piece layer is left out of the snapshot.
        if (!pm || pm->GetNode()->GetLayer() != pm->PMLayerName()) continue;
        const std::string key = std::to_string(pm->id);
        if (map.contains(key)) {
            // For two pieces with one id the first is kept and the second is only logged.
            ZelmorDebug::LogError("存在Plumora实体不在pmDic中:" + key);
            continue;
        }
        PMLocal record;
        // A record that SetLocal refuses is not sent.
        if (record.SetLocal(pm->id, pm->NetLocal(), pm->NetVelocity())) map.emplace(key, record);
    }
    // Gadgets in use travel in the same map under their gadget id. try_emplace never replaces an
    // entry that a piece has already made.
    for (const auto& [id, record] : gadgetSyncCacheDic) map.try_emplace(std::to_string(id), record);
}

// End of a duel

void Panel_MainGameOnline::Lose() {
    BeforeLose();
    TriggerLose(GameWinType::CrossLine);
}

// Freezes the local game before an end is reported: state `over`, which also switches off input
// and lose line, then both bars and the bot. It may run twice for one end, for example from Lose
// and again from the manager's callback; the second call finds nothing left to remove.
void Panel_MainGameOnline::BeforeLose() {
    GameMediation::m_GameState(GameState::over);
    if (ownBar) ownBar->Stop();
    if (otherBar) otherBar->Stop();
    if (MainGame_AI_PVP* bot = mainGame_AI_PVP.Get()) bot->DisableAI();
    if (countdownIdfps) {
        // Uses the manager only if it exists, so closing down does not create a new one.
        if (CountdownMgr* c = CountdownMgr::InstanceNotAutoCreate()) c->RemoveUpate(countdownIdfps);
        countdownIdfps = 0;
    }
}

void Panel_MainGameOnline::OnTriggerOtherPlayerLeave() {
    // The surrender has nothing left to give up: the pause popup goes with the opponent.
    if (auto* pause = Manager()->GetWindow<Panel_PauseOnline>(); pause && pause->IsShown()) pause->Hide(true);
    BeforeLose();
    eng::Handle<Panel_MainGameOnline> self(this);
    CountDownPanelHelper::StartCountDown("", 3, [self] {
        if (self) self->TriggerLose(GameWinType::Leave);
    });
}

namespace {
const char* WinTypeName(GameWinType t) {
    switch (t) {
        case GameWinType::TimeOut:
            return "TimeOut";
        case GameWinType::CrossLine:
            return "CrossLine";
        case GameWinType::MergePlumora:
            return "MergePlumora";
        case GameWinType::Leave:
            return "Leave";
    }
    return "?";
}
}  // namespace

// Reports that the own side's game has ended and why; it does not decide the result or open a
// window. The clock is stopped first, so waiting for the verdict can't add a time-out.
void Panel_MainGameOnline::TriggerLose(GameWinType gameWinType) {
    PMRumoMgr* m = manager_.Get();
    if (!m) return;
    ZelmorDebug::Log(std::string("TriggerLose gameWinType:") + WinTypeName(gameWinType));
    m->StopServerTimeSync();
    // A repeated trigger is logged and not held back: the flag only records that an end was
    // reported.
    if (isEndTrigger) ZelmorDebug::Log("触发了多次TriggerLose");
    isEndTrigger = true;
    ZelmorDebug::Log(std::string("TriggerLose gameWinType2:") + WinTypeName(gameWinType));
    if (gameWinType == GameWinType::CrossLine) {
        PlumoraEvent::Player_LostByTouchLine(m->RamTime());
        ZelmorDebug::LogWarning("触发了一次玩家事件死亡_触线");
    } else if (gameWinType == GameWinType::TimeOut) {
        // An empty box reports level 0.
        Plumora* top = cloud ? cloud->GetPMs_HighestPM().highest : nullptr;
        PlumoraEvent::Player_LostByTimeOut(top ? top->cur_level : 0);
        ZelmorDebug::LogWarning("触发了一次玩家事件死亡_时间");
    }
    // The score is read at this moment, and IsOtherPlayerLeave tells the listener that the
    // opponent had gone, whatever the local reason was.
    if (!m->OwnSide().GameLocalOver.Empty())
        m->OwnSide().GameLocalOver.Invoke({.Score = GlobalDataManager::Instance()->score(),
                                         .IsOtherPlayerLeave = m->IsOtherLeavedRoom(),
                                         .IsLocalWin = false,
                                         .gameWinType = gameWinType});
}

// Answers the manager's request to clear the box. Without animation the callback and EndLoseAction
// run at once; with it both wait for the end of Boom.
void Panel_MainGameOnline::BoomAction(bool doAnimate, std::function<void()> boomEnd) {
    if (!doAnimate) {
        if (boomEnd) boomEnd();
        EndLoseAction();
        return;
    }
    BoomEnd = std::move(boomEnd);
    std::vector<Plumora*> pieces = cloud ? cloud->GetAllPMs() : std::vector<Plumora*>{};
    // Highest piece first, so heights 1, 5 and 3 burst as 5, 3, 1. The stable sort leaves pieces
    // of equal height in the dropper's order.
    std::stable_sort(pieces.begin(), pieces.end(), [](Plumora* a, Plumora* b) {
        return a->GetNode()->GetLocalPosition().y > b->GetNode()->GetLocalPosition().y;
    });
    // Handles replace the plain pointers because the coroutine spans many frames, in which pieces
    // can be destroyed.
    std::vector<eng::Handle<Plumora>> handles(pieces.begin(), pieces.end());
    boomTask_ = Boom(eng::Handle<Panel_MainGameOnline>(this), std::move(handles));
}

// Static, with its arguments by value, so that they live in the coroutine and not in a window that
// may vanish during a wait. After each wait the handle is tested before the window is used again.
eng::Task<void> Panel_MainGameOnline::Boom(eng::Handle<Panel_MainGameOnline> self,
                                           std::vector<eng::Handle<Plumora>> pieces) {
    for (const auto& h : pieces) {
        if (!self) co_return;
        Plumora* pm = h.Get();
        // Skipped pieces cost no wait, so the whole run lasts about the number of burst pieces
        // times kBoomStepMs.
        if (!pm || !pm->GetNode()->ActiveInHierarchy()) continue;
        if (ParticleManager* fx = ParticleManager::InstanceNotAutoCreate())
            if (fx->UIPlumoraParticle)
                fx->UIPlumoraParticle->AddParticleByPosAndLevel(pm->GetNode()->GetPosition(), pm->cur_level);
        if (self->cloud) self->cloud->RecyclePM(pm);
        co_await eng::Delay(kBoomStepMs);
    }
    if (!self) co_return;
    // Moved into a local before the call, so the callback does not run from the member that a new
    // BoomAction could overwrite.
    if (auto done = std::move(self->BoomEnd)) done();
    self->EndLoseAction();
}

// Closes the duel on this screen once the online state holds a win or a loss: result windows
// first, then the statistics, then the post to the server. Any other state is logged, opens no
// window and posts with both flags false.
void Panel_MainGameOnline::EndLoseAction() {
    ZelmorDebug::Log("pvp失败事件");
    if (auto* analytics = AnalyticsSDKManager::Instance()) analytics->SendZelmorSessionEvent();
    PMRumoMgr* m = manager_.Get();
    if (!m) return;
    const GameOnlineState state = m->OnlineState();
    // `result` means that the duel ended with a verdict, not that it was won: a loss sets it to
    // true as well.
    bool result = false, topPiece = false;
    if (state == GameOnlineState::onlinewin || state == GameOnlineState::onlinelose) {
        const bool win = state == GameOnlineState::onlinewin;
        if (win && is_s_single_gadget_use) PlumoraEvent::Single_Gadget_Use_Win();
        if (auto* pause = Manager()->GetWindow<Panel_PauseOnline>(); pause && pause->IsShown()) pause->Hide(true);
        // One context object serves both windows, so the result window sees the same values as the
        // merge window before it.
        auto argument = std::make_shared<UIWindowContextData>();
        argument->Set("isWin", win);
        argument->Set("gameWinType", GameMediation::m_GameWinType());
        argument->Set("tally", m->Tally());
        if (win && GameMediation::m_GameWinType() == GameWinType::MergePlumora) {
            argument->Set("topPieceMs", m->TopPieceMs());
            auto* top = Manager()->ShowWindow<Panel_OnlineMergePM>(argument);
            if (top)
                top->OnCompleteDisplay([argument] { UIManager::Instance()->ShowWindow<Panel_OnlineOver>(argument); });
            // A top piece reached sooner than kMinTopPieceMs ends the method here. The windows are
            // already on their way, but neither statistics nor result are sent, and lastPost_
            // records that.
            if (m->TopPieceMs() < DuelRules::kMinTopPieceMs) {
                ZelmorDebug::LogWarning("检测作弊，直接退出，不发送分数！");
                lastPost_ = {false, false};
                return;
            }
            result = topPiece = true;
        } else {
            Manager()->ShowWindow<Panel_OnlineOver>(argument);
            result = true;
        }
    } else {
        ZelmorDebug::LogError("EndLoseAction出现不可能情况,按理胜利状态已经设置好了");
    }
    auto& counts = LevelManger::Instance()->comboCountDic();
    std::map<int, int> record;
    // Levels without a combo are sent as 0: counts of 2 for level 6 and 1 for level 8 become 2, 0,
    // 1, 0, 0. Testing with contains keeps the lookup from adding entries to the shared map.
    for (int level = 6; level <= 10; ++level) record[level] = counts.contains(level) ? counts[level] : 0;
    PlumoraEvent::Combo_Record(record);
    PlumoraEvent::Player_DropNum(LevelManger::Instance()->DropCount);
    SendPvpResult2Server(result, topPiece);
}

// Not awaited: the win or loss counts only in a random match (a failed post is kept for a resend), the
// top-piece time only when flagged. It goes once the verdict stands (the master waits for the other side
// to take it), and never after the duel ended without a result.
void Panel_MainGameOnline::SendPvpResult2Server(bool result, bool topPiece) {
    PMRumoMgr* m = manager_.Get();
    if (!m) return;
    eng::Handle<Panel_MainGameOnline> self(this);
    // The inputs are taken now, while the manager still holds this duel's values, and travel with
    // the callback. A window closed in the meantime only loses lastPost_; the post still goes out.
    m->WhenVerdictStands([self, result, topPiece, inputs = m->ResultInputs()] {
        if (self) self->lastPost_ = {result, topPiece};
        ZelmorRankHelper::SendPvpResult2Server(result, topPiece, inputs);
    });
}

// The gadget bar

eng::Rect Panel_MainGameOnline::GetPMGameRect() const {
    // Without walls the rectangle is empty; without a lose line PlayRect is given a null node.
    Collider_Wall* walls = collider_Wall.Get();
    eng::Node* dead = img_LoseCtr ? img_LoseCtr->obj_Dead() : nullptr;
    return walls ? walls->PlayRect(dead, GetNode()) : eng::Rect{};
}

int Panel_MainGameOnline::PlaceholderCount() const { return pool_NoGadgetButton.ActiveCount(); }

// Builds the bar anew for each game: the old handlers, buttons and gadgets are taken down, then
// one gadget and one button are made per equipped id, and placeholders fill the rest. Missing
// tables or parents leave a bar that is empty, not one from the last duel.
void Panel_MainGameOnline::SetUpGadgetBar() {
    if (!cloud) return;
    cloud->RemoveIAllPMDropHandler();
    if (pool_GadgetButton) pool_GadgetButton->RecycleOutlist();
    pool_NoGadgetButton.HideAll();
    // The gadgets go back to their loader before the map is cleared, as the map holds the handles
    // needed to return them.
    for (auto& [id, gadget] : gadgetDic)
        if (gadget) GadgetLoadHelper::Instance()->Recycle(gadget.Get());
    gadgetDic.clear();
    dic_GadgetButton.clear();
    gadgetSyncCacheDic.clear();
    if (!lb_GadgetConfig || !pool_GadgetButton || !parent_Gadgets) return;
    const eng::Rect box = GetPMGameRect();
    std::vector<eng::Node*> slots;
    for (int gadgetId : PlayerSave_PlayerDataManager::Instance()->GetEquipGadget(true)) {
        const cfg::GadgetData* row = lb_GadgetConfig->GetById(gadgetId);
        if (!row) continue;
        GadgetBase* gadget = GadgetLoadHelper::Instance()->GetGadget(*row);
        if (!gadget) continue;
        GadgetButton* button = pool_GadgetButton->GetObj();
        if (!button) {
            // A gadget that gets no button goes back at once, since nothing would return it later.
            GadgetLoadHelper::Instance()->Recycle(gadget);
            continue;
        }
        // Only gadgets that implement the drop interface take part in the dropper's drops.
        if (auto* handler = dynamic_cast<IPMDropHandler*>(gadget)) cloud->AddIPMDropHandler(handler);
        GadgetSetData set;
        set.safearea = safeArea;
        if (cloud->tans_PlumoraParent)
            set.pmParent =
                eng::Handle<eng::RectTransform>(cloud->tans_PlumoraParent->GetComponent<eng::RectTransform>());
        set.GadgetData = row;
        set.maskRect = box;
        set.buttonTrans = eng::Handle<eng::Node>(button->GetNode());
        set.plumoraCreater = cloud.Get();
        set.plumoraCreaterObject = eng::Handle<eng::Component>(cloud.Get());
        set.cloudController = cloudController.Get();
        set.cloudControllerObject = eng::Handle<eng::Component>(cloudController.Get());
        set.mainGameBG = MainGameBG;
        if (collider_Wall) set.containerCollider = eng::Handle<eng::Node>(collider_Wall->GetNode());
        gadget->SetData(set, 1);
        gadget->Refresh();
        // Captures the window directly, so the gadget must not raise onUse after the window is
        // gone.
        gadget->onUse = [this](bool success, GadgetUseEnum phase, const cfg::GadgetData* r, Plumora* pm,
                               eng::Vec3 pos) { OnGadgetUsed(success, phase, r, pm, pos); };
        eng::Node* g = gadget->GetNode();
        g->SetParent(parent_Gadgets.Get(), false);
        g->SetLocalPosition({0, 0, 0});
        g->SetLocalScale(1);
        const int id = row->Id;
        button->SetData(
            *row, gadget, false,
            [id](const cfg::GadgetData*) { PlumoraEvent::GamePage_Gadget_Click(PMGameMode::PVP, std::to_string(id)); },
            [](const GadgetBuyData&) {});
        button->GetNode()->SetAsLastSibling();
        slots.push_back(button->GetNode());
        // Button and gadget are stored under the same id, which is how OnGadgetUsed finds the
        // pair.
        dic_GadgetButton[id] = eng::Handle<GadgetButton>(button);
        gadgetDic[id] = eng::Handle<GadgetBase>(gadget);
    }
    const int wanted = lb_GadgetSettingConfig ? lb_GadgetSettingConfig->GadgetPVPEquipNum() : 0;
    // With 4 places wanted and 3 gadgets equipped, one placeholder is asked for.
    for (eng::Node* placeholder : pool_NoGadgetButton.Show(wanted - static_cast<int>(slots.size()),
                                                           template_NoGadgetButton.Get(), parent_GadgetButton.Get()))
        slots.push_back(placeholder);
    for (std::size_t i = 0; i < slots.size(); ++i)
        slots[i]->SetLocalPosition(
            {(static_cast<float>(i) - static_cast<float>(slots.size() - 1) / 2) * kGadgetButtonStep, 0, 0});
}

// Turns each phase of a gadget's use into local effects and news for the opponent. Failed uses are
// ignored. Used, Start and End are raised as events, while Update only refreshes a cached record
// that the next snapshot carries.
void Panel_MainGameOnline::OnGadgetUsed(bool success, GadgetUseEnum phase, const cfg::GadgetData* row, Plumora* piece,
                                        eng::Vec3 position) {
    PMRumoMgr* m = manager_.Get();
    if (!success || !row || !m) return;
    PMEvent& events = m->OwnSide();
    const std::string gadgetId = std::to_string(row->Id);
    auto* pm = dynamic_cast<PlumoraOnline*>(piece);
    // "0" stands for a use without a piece.
    const std::string pieceId = pm ? std::to_string(pm->id) : "0";
    const eng::Vec2 at = ownFrame_->ToNet({position.x, position.y});
    auto raise = [&] {
        if (!events.GadgetUse.Empty()) events.GadgetUse.Invoke(gadgetId, pieceId, phase, at);
    };
    switch (phase) {
        case GadgetUseEnum::Used: {
            ItemManager::Instance()->SubItem(row->ItemID, row->Require);
            // The lose line is made harmless for a moment, so the movement a gadget causes in the
            // box does not end the duel.
            if (img_LoseCtr) img_LoseCtr->DoSimpleInvincible();
            raise();
            PlumoraEvent::GamePage_Gadget_Use(PMGameMode::PVP, gadgetId);
            // Reported once per duel. EndLoseAction reads the same flag to report a win with a
            // gadget, and OnBeforeShow clears it.
            if (!is_s_single_gadget_use) {
                PlumoraEvent::Single_Gadget_Use();
                is_s_single_gadget_use = true;
            }
            auto gadget = gadgetDic.find(row->Id);
            auto button = dic_GadgetButton.find(row->Id);
            // The button is disabled only when the gadget has no use left in this duel.
            if (gadget != gadgetDic.end() && gadget->second && gadget->second->remainingUse() == 0 &&
                button != dic_GadgetButton.end() && button->second)
                button->second->SetDisable();
            return;
        }
        case GadgetUseEnum::Start:
            if (mask) mask->SetActive(true);
            raise();
            return;
        case GadgetUseEnum::Update: {
            PMLocal& record = gadgetSyncCacheDic[row->Id];
            // Overwrites the last position with zero velocity, so however often a gadget moves, a
            // snapshot holds only its latest place.
            record.SetLocal(row->Id, at, {0, 0});
            return;
        }
        case GadgetUseEnum::End:
            if (mask) mask->SetActive(false);
            // Removed before the end is raised, so no later snapshot shows a gadget that is no
            // longer in use.
            gadgetSyncCacheDic.erase(row->Id);
            raise();
            return;
    }
}
