/*
 * Drives a box game from the window's side. OnInit and OnStart subscribe to the game state, the
 * lose line and the score, and RestartGame then resets the shared counters, switches to `playing`
 * and calls InitPipeline for the derived window to fill. While the game runs, OnUpdate keeps the
 * lose line aimed at the highest piece. A crossed line arrives in LoseAction, which records the
 * loss and passes it to the virtual Lose. The subscriptions capture this window directly, so their
 * tokens must not outlive it.
 */
#include "duel/Panel_MainGameOLBase.h"

#include <algorithm>

#include "app/ZelmorDebug.h"
#include "config/ExcelDataMgr.h"
#include "duel/PMRumoMgr.h"
#include "engine/canvas/Canvas.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "play/Cloud.h"
#include "play/CloudController.h"
#include "play/Img_loseCtr.h"
#include "play/LevelManger.h"
#include "play/PMMergeTipHelper.h"
#include "play/ParticleManager.h"
#include "play/PlumoraParticleContainer.h"
#include "play/SkinLoadHelper.h"
#include "player/GlobalDataManager.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "player/UpdataManager.h"
#include "ranking/RankManager.h"
#include "ranking/Rank_DragModel.h"
#include "services/PlumoraEvent.h"
#include "ui/GImage_SizeAdaptive.h"
#include "ui/PanelPop.h"
#include "ui/UIAnimationHelper.h"
#include "ui/UIManager.h"

namespace {

// Unscaled time, so a changed time scale does not distort the measured length of a game.
float Now() { return static_cast<float>(eng::Time::realtimeSinceStartup()); }

}  // namespace

Panel_MainGameOLBase::Panel_MainGameOLBase() { WantUpdate(); }

// Only the members listed in Fields are copied. Subscriptions, timers and animation lists start
// fresh, and the copy makes its own subscriptions in OnInit. The update request has to be
// repeated, as the default constructor does not run for a copy.
Panel_MainGameOLBase::Panel_MainGameOLBase(const Panel_MainGameOLBase& other) : BaseWindow(other) {
    eng::CopyFields(*this, other);
    WantUpdate();
}

void Panel_MainGameOLBase::RemapReferences(const eng::CloneMap& map) {
    BaseWindow::RemapReferences(map);
    eng::RemapFields(*this, map);
}

void Panel_MainGameOLBase::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Normal;
    property.bgMaskMode = UIWindowBgMaskMode::None;
}

void Panel_MainGameOLBase::OnInit() {
    subscriptions_.push_back(GameMediation::GameStateChange.Subscribe([this](GameState s) { OnGameStateChange(s); }));
    if (tra_randPM)
        if (eng::Node* child = tra_randPM->FindChild("img_pm1"))
            img_pm1 = eng::Handle<GImage_SizeAdaptive>(child->GetComponent<GImage_SizeAdaptive>());
    if (rank) RefreshRank();
    if (img_LoseCtr) subscriptions_.push_back(img_LoseCtr->onDead.Subscribe([this] { LoseAction(); }));
    OnInitClould();
}

void Panel_MainGameOLBase::OnStart() {
    // Brings the layout up to date first, so that the positions read below are final and not those
    // before the first layout pass.
    eng::Canvas::ForceUpdateCanvases();
    if (safeArea) OpeniPhoneX(safeArea.Get(), true);
    timeStart = Now();
    if (coll_lose) {
        const eng::Vec3 p = coll_lose->GetNode()->GetLocalPosition();
        _losePos = {p.x, p.y};
    }
    // Shows the current score before subscribing, since the event only reports later changes.
    _UpdateScore(GlobalDataManager::Instance()->score());
    subscriptions_.push_back(UpdataManager::UpdateScore.Subscribe([this](int s) { _UpdateScore(s); }));
    if (txt_step) {
        const auto* level = ExcelDataMgr::Instance()->GetLevelInfo(GlobalDataManager::Instance()->curCheckPoint);
        txt_step->SetText(level ? std::to_string(level->Level_step) : "");
    }
    // Puts the lose collider and its picture on the same spot, so the line the player sees is the
    // line that counts.
    for (eng::Node* n : {coll_lose ? coll_lose->GetNode() : nullptr, img_lose ? img_lose->GetNode() : nullptr})
        if (n) n->SetLocalPosition({_losePos.x, _losePos.y, 0});
}

void Panel_MainGameOLBase::_UpdateScore(int score) {
    if (txt_score) txt_score->SetText(std::to_string(score));
}

void Panel_MainGameOLBase::RefreshRank() {
    if (!rank) return;
    rank->Init();
    // Emptied before the pages are added, so a repeated refresh does not list them twice.
    rank->CleanData();
    if (RankManager* cache = RankManager::Instance())
        for (GameRank::RankData& page : cache->GameWindowPages()) rank->AddData(std::move(page));
}

// The counters, the score and the lose flag are reset before the state turns to `playing`, because
// that change switches input and lose line on. InitPipeline comes last, when the dropper has been
// refreshed and old particles are gone.
void Panel_MainGameOLBase::RestartGame() {
    LevelManger::Instance()->DropCount = 0;
    GlobalDataManager& g = *GlobalDataManager::Instance();
    g.score(0);
    g.GameStartEvent(PMGameMode::PVP);
    g.islose = false;
    timeStart = Now();
    GameMediation::m_GameState(GameState::playing);
    if (cloud) cloud->Refresh();
    if (ParticleManager* particles = ParticleManager::InstanceNotAutoCreate())
        if (particles->UIPlumoraParticle) particles->UIPlumoraParticle->Recycle();
    // A classic offer still waiting would open over the duel and reload the hidden classic dropper.
    if (PMMergeTipHelper* tips = PMMergeTipHelper::InstanceNotAutoCreate()) tips->Refresh();
    InitPipeline();
}

// Meant to be called from an InitPipeline override, which is an empty hook in this class.
void Panel_MainGameOLBase::InitPipeline_New() {
    LevelManger::Instance()->StartGame(SaveDateTime::LocalNow(), 0, {}, 0);
}

// Input and lose line are live only while playing. In any other state the mask is up and the
// aiming line is hidden, so a drag cut short by a pause leaves no line behind.
void Panel_MainGameOLBase::OnGameStateChange(GameState state) {
    if (mask) mask->SetActive(state != GameState::playing);
    if (state == GameState::playing) {
        if (cloudController) cloudController->SetEnable();
        if (img_LoseCtr) img_LoseCtr->Enable();
    } else {
        if (cloudController) cloudController->SetDisable();
        if (img_LoseCtr) img_LoseCtr->Disable();
        if (cloud) cloud->HideTargetLine();
    }
}

void Panel_MainGameOLBase::OnUpdate() {
    // Flips each frame, so the search through the pieces runs on every second one.
    half = !half;
    if (!half || !cloud || !img_LoseCtr) return;
    // An empty box leaves the line watching what it watched before.
    if (Plumora* top = cloud->GetPMs_HighestPM().highest) img_LoseCtr->SetHeightestPM(top->rectTransform.Get());
}

// Only the next piece is drawn. Without a skin for it the picture is cleared, so the sprite of the
// piece before does not linger.
void Panel_MainGameOLBase::_UpdatePieline(int /*now*/, int next) {
    if (!img_pm1) return;
    const cfg::SkinData* skin = PlayerSave_PlayerDataManager::Instance()->GetPlumoraNowSkinSave(next);
    img_pm1->SetSprite(skin ? SkinLoadHelper::Instance()->LoadSkinSprite(*skin) : nullptr);
    if (auto* rect = img_pm1->GetNode()->GetComponent<eng::RectTransform>()) rect->SetAnchoredPosition(_bubbleStartPos);
}

// The flag is set and the play time reported before Lose hands over to the derived window. A game
// started at 100 and lost at 160 reports 60 seconds.
void Panel_MainGameOLBase::LoseAction() {
    GlobalDataManager::Instance()->islose = true;
    PlumoraEvent::GameFinish(PMGameMode::PVP, Now() - timeStart);
    Lose();
}

void Panel_MainGameOLBase::ShowTransAnimation(eng::Node* panel, std::function<void()> onFinished) {
    PanelPop::In(this, &Panel_MainGameOLBase::curShowTrans, panel, std::move(onFinished));
}

void Panel_MainGameOLBase::HideTransAnimation(eng::Node* panel, std::function<void()> onFinished) {
    PanelPop::Out(this, &Panel_MainGameOLBase::curHideTrans, panel, std::move(onFinished));
}

void Panel_MainGameOLBase::OnClickCollider(eng::Node* clicked) {
    const std::string& name = clicked->GetName();
    if (name == "btn_pause") {
        GameMediation::m_GameState(GameState::pause);
        if (tra_pause) {
            tra_pause->SetAsLastSibling();
            ShowTransAnimation(tra_pause.Get());
        }
    } else if (name == "btn_close") {
        GameMediation::m_GameState(GameState::playing);
        HideTransAnimation(tra_pause.Get());
    } else if (name == "btn_main") {
        // Saving comes before the score is set to 0 below, so an override of Save still sees the
        // score reached.
        Save();
        GameMediation::m_GameState(GameState::over);
        PlumoraEvent::ReturnClick(PMGameMode::PVP);
        GlobalDataManager::Instance()->score(0);
        if (PMRumoMgr::showWelcomeWindow) PMRumoMgr::showWelcomeWindow();
        Hide(true);
        HideTransAnimation(tra_pause.Get());
    } else if (name == "btn_restart") {
        PlumoraEvent::RetryClick(PMGameMode::PVP);
        RestartGame();
        HideTransAnimation(tra_pause.Get());
    } else if (name == "btn_chaInterAds") {
        HideTransAnimation(tra_challengeLose.Get());
    }
}

void Panel_MainGameOLBase::OnAndroidBackDown() {
    eng::Node* pause = tra_pause.Get();
    // While a popup is still moving in or out, the key is swallowed, so it can't start a second
    // animation against the first.
    if (PanelPop::Running(curShowTrans, curHideTrans, pause)) return;
    // The duel's own pause popup where the window shows its button.
    if (!(pause && pause->ActiveInHierarchy()) && PressButton("btn_pauseOnline")) return;
    PauseByBackKey(pause);
}

void Panel_MainGameOLBase::OnApplicationPause(bool paused) {
    if (paused) Save();
}

void Panel_MainGameOLBase::OnAfterHide(const UIWindowContextDataPtr&) {}
