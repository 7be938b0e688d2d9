/*
 * Runs the main game by tying together the dropper, the dead line, the gadgets, the score and the
 * saved record. OnInit and OnStart wire the events; RestartGame then begins each game, fresh or
 * from the stored snapshot. Drops, merges and landings mark a snapshot as due, and OnUpdate writes
 * it. When the line reports a death, CheckAlive offers one revive; otherwise control runs through
 * LoseAction, Lose, LosePop and EndOfGame to Panel_Lose. LosePop, RearmLater and the revive
 * answers remember game_ and stop once a newer game has begun.
 */
#include "play/Panel_MainGame.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/ResourceManager.h"
#include "app/SoundManager.h"
#include "app/Utils.h"
#include "app/ZelmorDebug.h"
#include "config/ExcelDataMgr.h"
#include "config/TableRules.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "engine/assets/Texture.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/CanvasTweens.h"
#include "engine/canvas/Text.h"
#include "engine/core/Format.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateAsset.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tweens.h"
#include "play/AliveHelper.h"
#include "play/AllPurposePM.h"
#include "play/Cloud.h"
#include "play/CloudController.h"
#include "play/Collider_Wall.h"
#include "play/GadgetBase.h"
#include "play/GadgetButton.h"
#include "play/GadgetLoadHelper.h"
#include "play/GameFormulaManager.h"
#include "play/IPMDropHandler.h"
#include "play/Img_loseCtr.h"
#include "play/LevelManger.h"
#include "play/MainGameBG.h"
#include "play/PMMergeTipHelper.h"
#include "play/Panel_Lose.h"
#include "play/Panel_PMMergeTip.h"
#include "play/ParticleManager.h"
#include "play/Plumora.h"
#include "play/PlumorasReader.h"
#include "play/SkinLoadHelper.h"
#include "play/templates/PlayTemplates.h"
#include "player/GlobalDataManager.h"
#include "player/ItemFlightAniManager.h"
#include "player/ItemManager.h"
#include "player/PlayerSave_LevelManager.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "player/PlayerSave_ScoreManager.h"
#include "player/StarShower.h"
#include "player/UpdataManager.h"
#include "ranking/RankData.h"
#include "ranking/RankManager.h"
#include "ranking/Rank_DragModel.h"
#include "ranking/ZelmorRankHelper.h"
#include "services/AnalyticsSDKManager.h"
#include "services/PMSDKManager.h"
#include "services/PlumoraEvent.h"
#include "ui/GImage_SizeAdaptive.h"
#include "ui/LocalizationMgr.h"
#include "ui/PanelPop.h"
#include "ui/SceneUtility.h"
#include "ui/UIAnimationHelper.h"
#include "ui/UIManager.h"
#include "ui/WaitingHelper.h"

namespace {

GlobalDataManager& Global() { return *GlobalDataManager::Instance(); }
LevelManger& Stats() { return *LevelManger::Instance(); }
float Now() { return static_cast<float>(eng::Time::realtimeSinceStartup()); }

// Screen units per canvas unit of the UI root.
float RootScale() {
    const eng::Canvas* root = UIManager::Instance() ? UIManager::Instance()->Root() : nullptr;
    // Lose divides by this value, so a missing root or a factor that is not above 0 gives 1.
    return root && root->scaleFactor > 0 ? root->scaleFactor : 1;
}

// The sprite of the player's skin for a level, or null.
std::shared_ptr<eng::Sprite> SkinSprite(int level) {
    const cfg::SkinData* skin = PlayerSave_PlayerDataManager::Instance()->GetPlumoraNowSkinSave(level);
    return skin ? SkinLoadHelper::Instance()->LoadSkinSprite(*skin) : nullptr;
}

}  // namespace

Panel_MainGame::Panel_MainGame() {
    WantUpdate();
    CountAsMainGame();
}

Panel_MainGame::Panel_MainGame(const Panel_MainGame& other) : BaseWindow(other) {
    eng::CopyFields(*this, other);
    WantUpdate();
}

void Panel_MainGame::RemapReferences(const eng::CloneMap& map) {
    BaseWindow::RemapReferences(map);
    eng::RemapFields(*this, map);
}

void Panel_MainGame::step(int value) {
    _step = value;
    if (txt_step) txt_step->SetText(std::to_string(value));
}

void Panel_MainGame::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Normal;
    property.bgMaskMode = UIWindowBgMaskMode::None;
}

// Set-up

void Panel_MainGame::OnInit() {
    // The lambdas hold a bare this, so their subscriptions are collected here and dropped in
    // OnDestroyWindow.
    subscriptions_.push_back(GameMediation::GameStateChange.Subscribe([this](GameState s) { OnGameStateChange(s); }));
    if (tra_randPM)
        if (eng::Node* child = tra_randPM->FindChild("img_pm1")) img_pm1 = child->GetComponent<GImage_SizeAdaptive>();
    // ShowPreview puts the picture back to this place each time it changes the sprite.
    if (img_pm1) previewStart_ = img_pm1->GetNode()->GetComponent<eng::RectTransform>()->GetAnchoredPosition();
    lb_GameConfigurationConfig = TabrelConfigController::Instance()->GetLB_GameConfigurationConfig();
    if (img_LoseCtr) subscriptions_.push_back(img_LoseCtr->onDead.Subscribe([this] { CheckAlive(); }));
    // The game-over picture's target: the visible area in canvas units.
    if (Utility::SceneUtility* screen = Utility::SceneUtility::Instance()) {
        const eng::Vec2 visible = screen->GetScreenRealSize();
        // The casts cut off fractions, so 1080.6 becomes 1080. Without a SceneUtility both sizes
        // keep their old values, and Lose takes no picture unless both are above 0.
        loseRTWidth = static_cast<int>(visible.x);
        loseRTHeight = static_cast<int>(visible.y);
    }
    OnInitClould();
    if (rank) {
        rank->Init();
        RefreshRank();
    }
    if (RankPanel) RankPanel->SetActive(false);
}

void Panel_MainGame::OnInitClould() {
    // The game's drops and merges all come from the dropper, so without one nothing below is
    // wired. Other methods test cloud again for the same case.
    if (!cloud) {
        ZelmorDebug::LogError("Panel_MainGame: no dropper in the template");
        return;
    }
    subscriptions_.push_back(
        cloud->onAddNewPlumora.Subscribe([this](int now, int next) { _UpdatePieline(now, next); }));
    auto tpl = ResourceManager::Instance()->Load<eng::TemplateAsset>(kPlumoraTemplatePath);
    eng::Node* prototype = tpl ? tpl->Prototype() : nullptr;
    cloud->InitSet(prototype ? prototype->GetComponent<Plumora>() : nullptr);
    // Room is taken up front, so filling the list for a snapshot does not reallocate until it
    // holds more than kPiecesAhead pieces.
    snapshotFruits_.reserve(Cloud::kPiecesAhead);
    subscriptions_.push_back(cloud->onMerge.Subscribe([this](int level, eng::Vec3 pos) {
        OnPMMerge(level, pos);
        // Just marks the save as due. OnUpdate writes it later, so a chain of merges does not
        // cause one save per merge.
        snapshotDue_ = true;
    }));
    subscriptions_.push_back(cloud->onTriggerCustomDroper.Subscribe(
        [this](const std::string& key, const std::any& value) { OnTriggerCustomDroper(key, value); }));
    subscriptions_.push_back(cloud->onDropPlumora.Subscribe([this](Plumora*) {
        PlumoraEvent::s_firstset_discard_fruit_count();
        ++Stats().DropCount;
        snapshotDue_ = true;
    }));
    subscriptions_.push_back(cloud->afterMergeCreatePM.Subscribe([this](Plumora* pm) {
        // Counts the pieces made at the top level or above; LoseAction reports the number when the
        // game ends.
        if (pm && pm->cur_level >= Global().maxLevel) ++MaxPMNum;
    }));
    if (cloudController) {
        // The four lambdas hold the dropper by bare pointer, so it has to live as long as these
        // subscriptions.
        Cloud* c = cloud.Get();
        subscriptions_.push_back(cloudController->onDrag.Subscribe([c] { c->ShowTargetLine(); }));
        // The end of a drag both hides the target line and drops the piece, while a click just
        // drops it.
        subscriptions_.push_back(cloudController->onEndDrag.Subscribe([c] { c->HideTargetLine(); }));
        subscriptions_.push_back(cloudController->onEndDrag.Subscribe([c] { c->DropPM(); }));
        subscriptions_.push_back(cloudController->onClick.Subscribe([c] { c->DropPM(); }));
    }
}

void Panel_MainGame::OnStart() {
    eng::Canvas::ForceUpdateCanvases();
    if (safeArea) OpeniPhoneX(safeArea.Get(), true);
    timeStart = Now();
    if (coll_lose) {
        const eng::Vec3 p = coll_lose->GetNode()->GetLocalPosition();
        // The line's place in the template is remembered here, because EndOfGame moves the
        // collider back to it.
        _losePos = {p.x, p.y};
    }
    curHideTrans.clear();
    curShowTrans.clear();
    _rect = eng::Handle<eng::RectTransform>(GetNode()->GetComponent<eng::RectTransform>());
    // Shown once by hand, because the subscription on the next line reports just the changes that
    // come after it.
    _UpdateScore(Global().score());
    subscriptions_.push_back(UpdataManager::UpdateScore.Subscribe([this](int s) { _UpdateScore(s); }));
    // A checkpoint without a level row leaves the step label empty.
    const auto* level = ExcelDataMgr::Instance()->GetLevelInfo(Global().curCheckPoint);
    if (level)
        step(level->Level_step);
    else if (txt_step)
        txt_step->SetText("");
    // Line and picture get the same local x and y, with z set to 0, so they stay matched.
    for (eng::Node* n : {coll_lose ? coll_lose->GetNode() : nullptr, img_lose ? img_lose->GetNode() : nullptr})
        if (n) n->SetLocalPosition({_losePos.x, _losePos.y, 0});
    if (MainGameBG && trans_CusBGPos) {
        MainGameBG->customWorldY = trans_CusBGPos->GetPosition().y;
        MainGameBG->AdaptAuto();
    }
    InitGadgetBar();
    started_ = true;
}

// Gadgets

eng::Rect Panel_MainGame::GetPMGameRect() const {
    Collider_Wall* walls = collider_Wall.Get();
    eng::Node* dead = img_LoseCtr ? img_LoseCtr->obj_Dead() : nullptr;
    return walls ? walls->PlayRect(dead, GetNode()) : eng::Rect{};
}

void Panel_MainGame::InitGadgetBar() {
    // The pool doubles as the sign that the bar is built, so a second call changes nothing.
    if (pool_GadgetButton) return;
    eng::Node* root = GetNode();
    if (!parent_GadgetButton) parent_GadgetButton = eng::Handle<eng::Node>(root->DeepFind("parent_GadgetButton"));
    if (!parent_Gadgets) parent_Gadgets = eng::Handle<eng::Node>(root->DeepFind("parent_Gadgets"));
    if (!template_GadgetButton && parent_GadgetButton)
        if (eng::Node* t = parent_GadgetButton->FindChild("GadgetButton"))
            template_GadgetButton = eng::Handle<GadgetButton>(t->GetComponent<GadgetButton>());
    lb_GadgetConfig = TabrelConfigController::Instance()->GetLB_GadgetConfig();
    // Leaves before the pool is made, so a later call can still build the bar once the missing
    // part is there.
    if (!parent_GadgetButton || !template_GadgetButton || !parent_Gadgets || !lb_GadgetConfig || !cloud) return;
    pool_GadgetButton = std::make_unique<GObjPool_WithPopList<GadgetButton>>(parent_GadgetButton.Get(),
                                                                             template_GadgetButton.Get(), true, 0);
    dic_GadgetButton.clear();
    gadgetDic.clear();
    // Measured once and handed to each gadget as its mask rect, so they all work in the same box.
    const eng::Rect box = GetPMGameRect();
    std::vector<const cfg::GadgetData*> offered;
    for (const cfg::GadgetData& row : lb_GadgetConfig->DataList()) {
        // A row without a gadget template offers no button.
        GadgetBase* gadget = GadgetLoadHelper::Instance()->GetGadget(row);
        if (!gadget) continue;
        GadgetButton* button = pool_GadgetButton->GetObj();
        if (!button) {
            // A gadget without a button could not be used, so it goes back to the helper instead
            // of staying loaded.
            GadgetLoadHelper::Instance()->Recycle(gadget);
            continue;
        }
        GadgetSetData set;
        set.safearea = safeArea;
        if (cloud->tans_PlumoraParent)
            set.pmParent =
                eng::Handle<eng::RectTransform>(cloud->tans_PlumoraParent->GetComponent<eng::RectTransform>());
        // The row is passed by address, as are the rows kept in offered, so the config's list has
        // to stay where it is.
        set.GadgetData = &row;
        set.maskRect = box;
        set.buttonTrans = eng::Handle<eng::Node>(button->GetNode());
        set.plumoraCreater = cloud.Get();
        set.plumoraCreaterObject = eng::Handle<eng::Component>(cloud.Get());
        set.cloudController = cloudController.Get();
        set.cloudControllerObject = eng::Handle<eng::Component>(cloudController.Get());
        set.mainGameBG = MainGameBG;
        if (collider_Wall) set.containerCollider = eng::Handle<eng::Node>(collider_Wall->GetNode());
        gadget->SetData(set, GadgetBase::kUnlimited);
        gadget->onUse = [this](bool success, GadgetUseEnum phase, const cfg::GadgetData* r, Plumora* pm,
                               eng::Vec3 pos) { OnGadgetUsed(success, phase, r, pm, pos); };
        eng::Node* g = gadget->GetNode();
        g->SetParent(parent_Gadgets.Get(), false);
        // The parent was set without keeping the world place, so position and scale are put to
        // plain values under parent_Gadgets.
        g->SetLocalPosition({0, 0, 0});
        g->SetLocalScale(1);
        gadget->Refresh();
        // A gadget that also implements IPMDropHandler is registered with the dropper. For the
        // others the cast gives null.
        if (auto* handler = dynamic_cast<IPMDropHandler*>(gadget)) cloud->AddIPMDropHandler(handler);
        // Copied by value for the click lambda, which runs long after this loop has moved on from
        // the row.
        const int id = row.Id;
        button->SetData(
            row, gadget, true,
            [id](const cfg::GadgetData*) { PlumoraEvent::GamePage_Gadget_Click(PMGameMode::PVE, std::to_string(id)); },
            [](const GadgetBuyData&) { PlumoraEvent::s_firstset_gadget_buy(); });
        dic_GadgetButton[id] = eng::Handle<GadgetButton>(button);
        gadgetDic[id] = eng::Handle<GadgetBase>(gadget);
        offered.push_back(&row);
    }
    // Side by side under the box, centred.
    const float step = kGadgetButtonStep;
    // The index is taken relative to the middle of the row. Three buttons stand at -1, 0 and 1
    // times the step, two at -0.5 and 0.5, and a single one at 0.
    for (std::size_t i = 0; i < offered.size(); ++i)
        if (GadgetButton* b = dic_GadgetButton[offered[i]->Id].Get())
            b->GetNode()->SetLocalPosition(
                {(static_cast<float>(i) - static_cast<float>(offered.size() - 1) / 2) * step, 0, 0});
}

void Panel_MainGame::StopGadgets() {
    for (auto& [id, gadget] : gadgetDic)
        if (gadget) gadget->Stop();
}

void Panel_MainGame::OnGadgetUsed(bool success, GadgetUseEnum phase, const cfg::GadgetData* row, Plumora*, eng::Vec3) {
    if (!success || !row) return;
    // Start and End just raise and lower the mask that covers the window. Used is the phase that
    // counts the use, takes the items and may disable the button.
    switch (phase) {
        case GadgetUseEnum::Start:
            if (mask) mask->SetActive(true);
            return;
        case GadgetUseEnum::End:
            if (mask) mask->SetActive(false);
            return;
        case GadgetUseEnum::Update:
            return;
        case GadgetUseEnum::Used:
            break;
    }
    // gadgetUse holds pairs of id and count in the order of first use. Using gadget 2, then 1,
    // then 2 again gives (2, 2) and (1, 1), which LoseAction reports.
    auto it = std::find_if(gadgetUse.begin(), gadgetUse.end(), [row](const auto& e) { return e.first == row->Id; });
    if (it == gadgetUse.end())
        gadgetUse.emplace_back(row->Id, 1);
    else
        ++it->second;
    // With fewer than Require items nothing is taken and the use stands.
    ItemManager::Instance()->SubItem(row->ItemID, row->Require);
    if (img_LoseCtr) img_LoseCtr->DoSimpleInvincible();
    auto gadget = gadgetDic.find(row->Id);
    auto button = dic_GadgetButton.find(row->Id);
    // The button is disabled when exactly 0 uses remain; any other value leaves it usable.
    if (gadget != gadgetDic.end() && gadget->second && gadget->second->remainingUse() == 0 &&
        button != dic_GadgetButton.end() && button->second)
        button->second->SetDisable();
    PlumoraEvent::GamePage_Gadget_Use(PMGameMode::PVE, std::to_string(row->Id));
}

// Show, games, frames

void Panel_MainGame::OnAfterShow(const UIWindowContextDataPtr&) {
    SoundManager::Instance()->PlayNowSkinPackBGM();
    // Each show begins a game. Whether it is a fresh one or the stored one is decided in
    // InitPipeline.
    RestartGame();
    if (txt_HighestScore) txt_HighestScore->SetText(std::to_string(Global().highest_score()));
    if (rank) rank->SetLastScore(Global().last_Score());
    PlumoraEvent::F_PVE1();
}

void Panel_MainGame::RestartGame() {
    // A new number cuts off whatever the last game left running: a revive answer, the popping of
    // pieces or the rearming of the line finds a different game_ and does nothing more.
    ++game_;
    auto* player = PlayerSave_PlayerDataManager::Instance();
    // Continued games are counted here as well as fresh ones, because both pass through this
    // method.
    player->gamesetCount_MainGame(player->gamesetCount_MainGame() + 1);
    // Allows one revive offer per game; CheckAlive takes it back when the offer is made.
    _canAlive = true;
    scoreStored_ = false;
    dead_ = false;
    exited_ = false;
    Stats().DropCount = 0;
    Global().score(0);
    Global().GameStartEvent(PMGameMode::PVE);
    Global().islose = false;
    timeStart = Now();
    GameMediation::m_GameState(GameState::playing);
    if (cloud) cloud->Refresh();
    if (ParticleManager* particles = ParticleManager::Instance())
        if (particles->UIPlumoraParticle) particles->UIPlumoraParticle->Recycle();
    PMMergeTipHelper::Instance()->Refresh();
    // Has to follow the score reset above, because continuing a stored game puts its saved score
    // back.
    InitPipeline();
    // Counts the stars since this start or continuation. Stats().StarGet covers the whole game, as
    // InitPipeline_Continue restores it from the record.
    starGet = 0;
    gadgetUse.clear();
    for (auto& [id, gadget] : gadgetDic)
        if (gadget) gadget->Refresh();
    // The window outlives its games: the pages show the scores and boards as they stand at each new game.
    RefreshRank();
    // A gadget use the new game took back ends no more; its mask goes with it.
    if (mask) mask->SetActive(false);
    MaxPMNum = 0;
    isADGetPM = false;
    isADRevive = false;
    // Cleared last, so events raised while the game was being set up do not count as a change
    // worth saving.
    snapshotDue_ = false;
}

void Panel_MainGame::InitPipeline() {
    PlayerSave_LevelManager* save = PlayerSave_LevelManager::Instance();
    // The pieces decide: a record without any counts as no stored game, whatever score or time it
    // holds.
    if (save->data().fruitDatas.empty()) {
        InitPipeline_New();
        return;
    }
    // The stored game stays until play writes a newer snapshot: a kill right after continuing loses nothing.
    InitPipeline_Continue();
}

// A fresh game starts now, with 0 merges, no high-level offers made and 0 stars.
void Panel_MainGame::InitPipeline_New() { Stats().StartGame(SaveDateTime::LocalNow(), 0, {}, 0); }

void Panel_MainGame::InitPipeline_Continue() {
    const PlayerSave_LevelData& record = PlayerSave_LevelManager::Instance()->data();
    Global().score(record.lastScore);
    if (plumorasReader) plumorasReader->InstantiatePlumoras(record.fruitDatas);
    // These are the levels already offered in this game. Restoring them keeps TriggerPMMergeTip
    // from offering the same level again after the player comes back.
    std::set<int> levels(record.pMGet_AD_HighLevelPMList.begin(), record.pMGet_AD_HighLevelPMList.end());
    Stats().StartGame(record.lastGameStartTime, record.lastGameMergeCount, levels, record.lastGameStarCount);
    ShowPreview(record.nextPlumoraLevel);
    // Both levels come from the record, so leaving and returning does not change which pieces are
    // dealt next.
    if (cloud) cloud->Reload(record.nowPlumoraLevel, record.nextPlumoraLevel);
}

// A save needs a due mark, kSnapshotInterval since the last save, a waiting piece and the playing
// state. Until all four hold, the mark stays set, so three merges within one interval end up in a
// single save.
void Panel_MainGame::OnUpdate() {
    // A dropped piece is saved once it lands, not only at the next drop.
    if (!snapshotDue_ && cloud && cloud->CountLandedPMs() != snapshotLanded_) snapshotDue_ = true;
    // Waits for the dropper's next piece, so the snapshot holds the levels the game will really deal.
    if (snapshotDue_ && Now() - lastSnapshot_ >= kSnapshotInterval && cloud && cloud->GetNowPM() &&
        GameMediation::m_GameState() == GameState::playing)
        SaveSnapshot();
    // Flips on each update, so the search for the highest piece runs on every second one.
    half = !half;
    if (!half || !cloud || !img_LoseCtr) return;
    const auto highest = cloud->GetPMs_HighestPM();
    // With no landed piece left the line forgets the last one, which may be back in the pool.
    Plumora* top = highest.highest;
    img_LoseCtr->SetHeightestPM(top ? top->rectTransform.Get() : nullptr);
}

void Panel_MainGame::ShowPreview(int level) {
    if (!img_pm1) return;
    img_pm1->SetSprite(SkinSprite(level));
    if (auto* rect = img_pm1->GetNode()->GetComponent<eng::RectTransform>()) rect->SetAnchoredPosition(previewStart_);
}

void Panel_MainGame::_UpdatePieline(int /*now*/, int next) { ShowPreview(next); }

void Panel_MainGame::_UpdateScore(int score) {
    if (txt_score) txt_score->SetText(std::to_string(score));
}

void Panel_MainGame::OnPMMerge(int level, eng::Vec3 worldPos) {
    // Score, offer and stars all go by the level the merge produces: a report of level 3 is
    // counted as 4.
    const int n = level + 1;
    Global().score(Global().score() + GameFormulaManager::CalculatorPMScore(n));
    TriggerPMMergeTip(n);
    GrantStars(n, worldPos);
}

void Panel_MainGame::OnTriggerCustomDroper(const std::string& key, const std::any& value) {
    // The dropper's reports carry a key; those with a key other than the all-purpose piece's are
    // ignored.
    if (key != AllPurposePM::kReportKey) return;
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so a report
    // of another shape is passed over here and in the two casts below.
    const auto* report = std::any_cast<std::map<std::string, std::any>>(&value);
    if (!report) return;
    auto level = report->find("level");
    auto pos = report->find("pos");
    const int* n = level != report->end() ? std::any_cast<int>(&level->second) : nullptr;
    const eng::Vec3* at = pos != report->end() ? std::any_cast<eng::Vec3>(&pos->second) : nullptr;
    // The level is used as reported, without the step up that OnPMMerge adds. A missing level
    // grants nothing, while a missing position just starts the flight from the zero point.
    if (n) GrantStars(*n, at ? *at : eng::Vec3{});
}

void Panel_MainGame::GrantStars(int level, eng::Vec3 worldPos) {
    if (!lb_GameConfigurationConfig) return;
    const int stars = cfg::StarsForMerge(*lb_GameConfigurationConfig, level);
    if (stars <= 0) return;
    // The stars go to three places: this window's count for the end report, the player's currency,
    // and the game's total that is saved with the snapshot.
    starGet += stars;
    ItemManager::Instance()->CreditCurrency(cfg::CurrencyType::Star, stars);
    Stats().AddStar(stars);
    StarShower* counter = starShower.Get();
    ItemFlightAniManager* flights = ItemFlightAniManager::Instance();
    // The stars are already credited at this point, so a missing counter or flight manager costs
    // the animation and nothing else.
    if (!counter || !flights) return;
    // The flight may end after the counter is gone, so its callback checks a handle.
    eng::Handle<StarShower> target(counter);
    flights->DdStarFlightAni(
        stars, lb_GameConfigurationConfig->StarAnimationTimePlaying(), worldPos, counter->GetGoldImgPos(),
        trans_StarParent.Get(),
        [target] {
            if (target) target->DoScaleAnime();
        },
        nullptr);
}

void Panel_MainGame::TriggerPMMergeTip(int n) {
    if (GameMediation::m_GameState() != GameState::playing || !lb_GameConfigurationConfig) return;
    if (!cfg::OpensHighLevelOffer(*lb_GameConfigurationConfig, n)) return;
    // A reference into the game's statistics, not a copy: the insert below has to reach the set
    // that SaveSnapshot writes.
    std::set<int>& offered = Stats().pMGet_AD_HighLevelPMHashset();
    if (offered.count(n)) return;
    // Entered when the offer is made and not when it is taken, so a refused level is not offered
    // again in the same game.
    offered.insert(n);
    eng::Handle<Panel_MainGame> self(this);
    PMMergeTipHelper::Instance()->Show(
        n,
        [self, n] {
            // The answer can come after the window is gone, so window and dropper are checked
            // again before the piece is handed out.
            Panel_MainGame* w = self.Get();
            if (!w || !w->cloud) return;
            w->cloud->Reload(n);
            PlumoraEvent::GamePage_UnlockFruits();
            PlumoraEvent::s_firstset_ad_getbigpm();
            w->isADGetPM = true;
        },
        nullptr);
}

void Panel_MainGame::RefreshRank() {
    if (!rank) return;
    // Emptied first, because the pages are added one by one and a repeated refresh would otherwise
    // list them twice.
    rank->CleanData();
    // The pages are moved into the view rather than copied, so they cannot be used here
    // afterwards.
    if (RankManager* cache = RankManager::Instance())
        for (GameRank::RankData& page : cache->GameWindowPages()) rank->AddData(std::move(page));
}

void Panel_MainGame::OnGameStateChange(GameState state) {
    if (state != GameState::playing) {
        if (cloudController) cloudController->SetDisable();
        if (img_LoseCtr) img_LoseCtr->Disable();
        // A pause or a death can cut a drag short, and then the end of the drag may not come to
        // hide the line.
        if (cloud) cloud->HideTargetLine();
        ZelmorDebug::Log("检测线关闭");
    } else {
        if (cloudController) cloudController->SetEnable();
        if (img_LoseCtr) img_LoseCtr->Enable();
        ZelmorDebug::Log("检测线启动!");
    }
}

// Buttons and panels

void Panel_MainGame::OnClickCollider(eng::Node* clicked) {
    const std::string& name = clicked->GetName();
    const auto* settings = TabrelConfigController::Instance()->GetLB_GameSettingConfig();
    // Without a settings table the limit is 0, so a single drop is enough for an interstitial.
    // With a limit of 5, the sixth drop is the first that counts.
    const int adDrops = settings ? settings->MainGameRestartADDropCount() : 0;
    if (name == "btn_pause") {
        GameMediation::m_GameState(GameState::pause);
        if (tra_pause) {
            // Made the last sibling, so the panel is drawn over the rest of the window.
            tra_pause->SetAsLastSibling();
            ShowTransAnimation(tra_pause.Get());
        }
    } else if (name == "btn_close") {
        GameMediation::m_GameState(GameState::playing);
        HideTransAnimation(tra_pause.Get());
    } else if (name == "btn_restart") {
        PlumoraEvent::RetryClick(PMGameMode::PVE);
        Global().interOpen(Global().interOpen() + 1);
        // With the record gone, InitPipeline finds no pieces and RestartGame starts a fresh game
        // instead of continuing the old one.
        PlayerSave_LevelManager::Instance()->CleanChallengeLevelData();
        // Tested before RestartGame, which sets DropCount back to 0.
        if (Stats().DropCount > adDrops) PMSDKManager::Instance()->ShowInterstitialAd("MainGameRestart");
        PlumoraEvent::s_firstset_retry_click_count();
        RestartGame();
        HideTransAnimation(tra_pause.Get());
    } else if (name == "btn_main") {
        ExitGame();
        HideTransAnimation(tra_pause.Get());
        PlumoraEvent::F_QuitPVE_6();
        PlumoraEvent::s_firstset_homepage_click_count();
        if (Stats().DropCount > adDrops) PMSDKManager::Instance()->ShowInterstitialAd("MainGame_BackToMenu");
    } else if (name == "img_ScoreBtn") {
        // The pages as the cache and the saved scores stand now: the window was made before the first load.
        RefreshRank();
        if (RankPanel) {
            RankPanel->SetAsLastSibling();
            RankPanel->SetActive(true);
        }
    } else if (name == "closeRankBtn") {
        if (RankPanel) RankPanel->SetActive(false);
    } else if (name == "btn_chaInterAds") {
        // The count starts to rise once mergeTop is above 4, and keeps rising from then on. With a
        // count of 0, a mergeTop of 4 leaves it at 0 and one of 5 makes it 1.
        if (Global().interOpen() > 0 || Global().mergeTop() > 4) Global().interOpen(Global().interOpen() + 1);
        HideTransAnimation(tra_challengeLose.Get());
    }
}

void Panel_MainGame::OnAndroidBackDown() {
    eng::Node* pause = tra_pause.Get();
    // The key is ignored while the pause panel is still moving in or out. After that an open rank
    // panel gets it first, and the pause panel gets what is left.
    if (PanelPop::Running(curShowTrans, curHideTrans, pause)) return;
    if (RankPanel && RankPanel->ActiveInHierarchy() && PressBackButton(RankPanel.Get())) return;
    PauseByBackKey(pause);
}

void Panel_MainGame::ShowTransAnimation(eng::Node* panel, std::function<void()> done) {
    PanelPop::In(this, &Panel_MainGame::curShowTrans, panel, std::move(done));
}

void Panel_MainGame::HideTransAnimation(eng::Node* panel, std::function<void()> done) {
    PanelPop::Out(this, &Panel_MainGame::curHideTrans, panel, std::move(done));
}

// Leaving and saving

void Panel_MainGame::ExitGame() {
    StopGadgets();
    // Has to come before the state and the score change. A paused game is saved as a snapshot
    // here, but in the over state Save would erase the record, and after the reset it would write
    // a score of 0.
    Save();
    // From here on OnApplicationPause no longer saves.
    exited_ = true;
    GameMediation::m_GameState(GameState::over);
    PlumoraEvent::ReturnClick(PMGameMode::PVE);
    Global().score(0);
    onExitToHome.Invoke();
    Hide();
}

void Panel_MainGame::OnAfterHide(const UIWindowContextDataPtr&) {
    // An offer still waiting for its quiet time would otherwise open over the next level or duel game.
    if (PMMergeTipHelper* tips = PMMergeTipHelper::InstanceNotAutoCreate()) tips->Refresh();
    SoundManager::Instance()->PlayDefaultBGM();
    PlayerSave_PlayerDataManager::Instance()->Save();
}

void Panel_MainGame::Save() {
    PlayerSave_LevelManager* save = PlayerSave_LevelManager::Instance();
    // The record follows the state: a finished game's is erased, while a running or paused one's
    // is rewritten. The next RestartGame then finds either nothing or the game to continue.
    if (GameMediation::m_GameState() == GameState::over) {
        // A game that died but has not stored its score yet (closed during the revive offer or the lose
        // sequence) stores it now, so the best score is never lost.
        if (dead_) StoreGameScore();
        save->CleanChallengeLevelData();
    } else {
        SaveSnapshot();
    }
    PlayerSave_PlayerDataManager::Instance()->Save();
}

void Panel_MainGame::SaveSnapshot() {
    // Mark and time are reset before the dropper is checked, so without a dropper the save is not
    // tried again on each update.
    snapshotDue_ = false;
    lastSnapshot_ = Now();
    if (!cloud) return;
    // OnUpdate compares the current number with this one: when it was 4 at the save and a fifth
    // piece lands, a new save becomes due.
    snapshotLanded_ = cloud->CountLandedPMs();
    Plumora* waiting = cloud->GetNowPM();
    cloud->GetFruitDatas(snapshotFruits_);
    // When no piece is waiting, the next level is saved as the current one too, so a next level of
    // 3 is stored as 3 and 3.
    PlayerSave_LevelManager::Instance()->SaveChallengeLevelData(
        Global().score(), waiting ? waiting->cur_level : cloud->_bubbleNextLvl, cloud->_bubbleNextLvl, snapshotFruits_,
        Stats().gameStartTime, Stats().mergeCount, &Stats().pMGet_AD_HighLevelPMHashset(), Stats().StarGet);
    // After the first save, when the store holds the record's text: later snapshots of a fuller box fit.
    if (!snapshotRoomKept_) {
        snapshotRoomKept_ = true;
        PlayerSave_LevelManager::Instance()->KeepRoomForPieces(Cloud::kPiecesAhead);
    }
}

void Panel_MainGame::OnApplicationPause(bool paused) {
    // After ExitGame the state is over, and a further Save would erase the snapshot that leaving a
    // paused game has just written. A hidden window has no game to save either.
    if (paused && !exited_ && GetNode()->ActiveInHierarchy()) Save();
}

void Panel_MainGame::OnDestroyWindow() {
    subscriptions_.clear();
    if (loseTex) loseTex.reset();
}

// The dead line, the revive and the lose sequence

void Panel_MainGame::CheckAlive() {
    // Gadgets are stopped first, so none is still at work on the pieces while the revive offer or
    // the lose sequence runs.
    StopGadgets();
    // A finished game takes the high-level offer away (unless its video plays), so it never lands later.
    Panel_PMMergeTip::CloseWithoutGrant();
    // Tells Save that this game's score is still owed, in case the window is left before EndOfGame
    // stores it.
    dead_ = true;
    GameMediation::m_GameState(GameState::over);
    PlumoraEvent::GamePage_Line();
    if (_canAlive) {
        _canAlive = false;
        eng::Handle<Panel_MainGame> self(this);
        const std::uint32_t game = game_;
        // The window outlives its games, so a living handle is not enough. An answer asked for in
        // game 7 that arrives in game 8 finds a different number and is dropped.
        auto alive = [self, game] { return self && self->game_ == game; };
        // The first and third answers end the game. The second says whether the revive was earned,
        // and Revive ends the game too when it was not.
        AliveHelper::Check(
            [self, alive] {
                if (alive()) self->LoseAction();
            },
            [self, alive](bool earned) {
                if (alive()) self->Revive(earned);
            },
            [self, alive] {
                if (alive()) self->LoseAction();
            });
        return;
    }
    LoseAction();
}

void Panel_MainGame::Revive(bool earned) {
    if (!earned) {
        LoseAction();
        return;
    }
    isADRevive = true;
    // The game goes on, so Save must no longer take it for a dead one.
    dead_ = false;
    GameMediation::m_GameState(GameState::playing);
    PlumoraEvent::GamePage_Revival();
    PlumoraEvent::s_firstset_ad_revive();
    ClearLowLevelPM();
    // A watched video never ends in an instant loss: the dead line counts afresh after its grace.
    if (img_LoseCtr) img_LoseCtr->ResetForRevive();
    // The game number goes along, so a restart within the delay keeps this task from touching the
    // new game's line.
    rearmTask_ = RearmLater(eng::Handle<Panel_MainGame>(this), game_);
}

eng::Task<void> Panel_MainGame::RearmLater(eng::Handle<Panel_MainGame> self, std::uint32_t game) {
    co_await eng::Delay(kReviveRearmMs);
    if (self && self->game_ == game && self->img_LoseCtr) self->img_LoseCtr->Enable();
}

void Panel_MainGame::ClearLowLevelPM() {
    if (!cloud) return;
    // The highest pieces stay and the rest are cleared to make room. With a maxLevel of 11 and an
    // offset of 3, for example, levels up to 8 go and 9 and above stay.
    const int keepAbove = Global().maxLevel - kReviveKeepOffset;
    // The loop runs over its own list, so recycling a piece cannot disturb it.
    std::vector<Plumora*> pieces = cloud->GetAllPMs_InContainer();
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it)
        if ((*it)->cur_level <= keepAbove) (*it)->Recycle(false);
}

void Panel_MainGame::LoseAction() {
    PlumoraEvent::F_FinishPVE_7();
    ZelmorDebug::Log("pve失败事件");
    AnalyticsSDKManager::Instance()->SendZelmorSessionEvent();
    // Erased before the lose sequence plays, so closing the app during it does not bring the lost
    // game back.
    PlayerSave_LevelManager::Instance()->CleanChallengeLevelData();
    Global().islose = true;
    PlumoraEvent::GameFinish(PMGameMode::PVE, Now() - timeStart);
    PlumoraEvent::MaxScore_GameData(Global().score(), Stats().DropCount, MaxPMNum, gadgetUse, isADGetPM, isADRevive);
    PlumoraEvent::Pve_Game_Finish_Star(starGet);
    Lose();
}

// Gives the picture's frame in screen units: CropRect, widened to the left, right and top until
// the dropper fits, then cut to the screen. The bottom edge is not moved down, which keeps the
// space under the box out.
eng::Rect Panel_MainGame::LoseCropRect() const {
    if (!CropRect) return {};
    const eng::Rect r = CropRect->GetRect();
    const eng::Vec3 lo = CropRect->GetNode()->TransformPoint({r.x, r.y, 0});
    const eng::Vec3 hi = CropRect->GetNode()->TransformPoint({r.x + r.width, r.y + r.height, 0});
    float x0 = lo.x, y0 = lo.y, x1 = hi.x, y1 = hi.y;
    if (cloudController) {
        constexpr float kMargin = 12;
        cloudController->GetNode()->Visit([&](eng::Node& n) {
            // Inactive parts and parts without an area do not widen the frame.
            if (!n.ActiveSelf()) return false;
            const auto* rt = n.GetComponent<eng::RectTransform>();
            if (!rt || rt->GetRect().width <= 0 || rt->GetRect().height <= 0) return true;
            const auto c = rt->GetWorldCorners();
            // Corner 0 is the lower left and corner 2 the upper right. With the frame's left edge
            // at 100 and a part starting at 80, the margin of 12 moves the edge to 68.
            x0 = std::min(x0, c[0].x - kMargin);
            x1 = std::max(x1, c[2].x + kMargin);
            y1 = std::max(y1, c[2].y + kMargin);
            return true;
        });
    }
    const eng::Vec2 screen = eng::CanvasSystem::ScreenSize();
    x0 = std::max(x0, 0.0f);
    y0 = std::max(y0, 0.0f);
    x1 = std::min(x1, screen.x);
    y1 = std::min(y1, screen.y);
    // Width and height stop at 0, so a frame that lies wholly off the screen gives an empty rect
    // and not a negative one.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void Panel_MainGame::Lose() {
    loseTex.reset();
    // The screen once into the target, then the part inside the crop frame. The bars at the top stay
    // out of the picture (the dropper reaches up beside them) and so does the gadget bar under the box,
    // which the frame would cut through; the score is written into the picture instead.
    if (loseRTWidth > 0 && loseRTHeight > 0 && CropRect) {
        // Each bar is kept with its own place, so it can be put back exactly after the drawing. A
        // bar the template lacks is left out.
        std::vector<std::pair<eng::Node*, eng::Vec3>> lifted;
        for (const char* bar : {"tra_Top", "tra_UnderTop", "parent_GadgetButton"})
            if (eng::Node* n = GetNode()->DeepFind(bar)) lifted.emplace_back(n, n->GetLocalPosition());
        eng::Node* stamp = CropRect->GetNode()->FindChild("txt_PictureScore");
        if (auto* t = stamp ? stamp->GetComponent<eng::Text>() : nullptr) {
            t->SetText(LocalizationMgr::GetString("Score") + " " + std::to_string(Global().score()));
            // The text is a child of the crop frame and is switched on just for the drawing, so
            // the player does not see it in play.
            stamp->SetActive(true);
        }
        // Moved off the screen for the one drawing rather than switched off, so nothing else about them changes.
        for (auto& [n, at] : lifted) n->SetLocalPosition({at.x, at.y + 100000, at.z});
        std::shared_ptr<eng::Texture> frame =
            eng::Scene::Current().GetSystem<eng::CanvasSystem>().DrawToTexture(loseRTWidth, loseRTHeight);
        for (auto& [n, at] : lifted) n->SetLocalPosition(at);
        if (stamp) stamp->SetActive(false);
        if (frame) {
            const float scale = RootScale();
            const eng::Rect r = LoseCropRect();
            // The crop frame is in screen units, but the texture was drawn in canvas units. With a
            // scale of 2, a frame at x 200 that is 600 wide becomes x 100 and width 300.
            loseTex = Utils::CropRenderTexture(*frame, {r.x / scale, r.y / scale, r.width / scale, r.height / scale});
        }
    }
    std::vector<Plumora*> pieces = cloud ? cloud->GetAllPMs_InContainer() : std::vector<Plumora*>{};
    // Sorted from top to bottom, so the pile pops from above. Pieces at equal height keep the
    // order the dropper gave them.
    std::stable_sort(pieces.begin(), pieces.end(), [](const Plumora* a, const Plumora* b) {
        return a->node().GetLocalPosition().y > b->node().GetLocalPosition().y;
    });
    if (pieces.empty()) {
        // An empty box has nothing to pop.
        AniEnd();
        return;
    }
    // The whole pop takes about the same time however full the box is: a total of 2000 ms gives 20
    // pieces 100 ms each. The division drops the rest, and the empty box was handled above, so it
    // does not divide by 0.
    const int delay = kLosePopTotalMs / static_cast<int>(pieces.size());
    // Pieces can disappear during the waits between pops, so the task gets handles instead of bare
    // pointers.
    std::vector<eng::Handle<Plumora>> handles(pieces.begin(), pieces.end());
    loseTask_ = LosePop(eng::Handle<Panel_MainGame>(this), std::move(handles), delay);
}

eng::Task<void> Panel_MainGame::LosePop(eng::Handle<Panel_MainGame> self, std::vector<eng::Handle<Plumora>> pieces,
                                        int delayMs) {
    if (!self) co_return;
    if (self->mask) self->mask->SetActive(true);
    const std::uint32_t game = self->game_;
    for (eng::Handle<Plumora>& h : pieces) {
        // Tested again after each wait. When a new game has begun, the mask is left alone, since
        // RestartGame has already lowered it.
        if (!self || self->game_ != game) co_return;
        if (h && h->GetNode()->ActiveInHierarchy()) {
            // The particle needs the piece's place and level, so it is added before the piece is
            // recycled.
            if (ParticleManager* particles = ParticleManager::Instance())
                if (particles->UIPlumoraParticle)
                    particles->UIPlumoraParticle->AddParticleByPosAndLevel(h->node().GetPosition(), h->cur_level);
            if (self->cloud) self->cloud->RecyclePM(h.Get());
        }
        // Also waited for a piece that was already gone, which keeps the rhythm and the total
        // time.
        co_await eng::Delay(delayMs);
    }
    if (!self || self->game_ != game) co_return;
    if (self->mask) self->mask->SetActive(false);
    self->AniEnd();
}

void Panel_MainGame::AniEnd() { EndLoseAction(); }

void Panel_MainGame::StoreGameScore() {
    // Both Save and EndOfGame come here, and the flag lets the first one through, so one game's
    // score does not enter the score list twice.
    if (scoreStored_) return;
    scoreStored_ = true;
    const int score = Global().score();
    Global().highest_score(std::max(Global().highest_score(), score));
    Global().last_Score(score);
    PlayerSave_ScoreManager::Instance()->AddScore(score);
}

void Panel_MainGame::EndLoseAction() {
    PlumoraEvent::s_firstset_normal_end_game_count();
    endTask_ = EndOfGame(eng::Handle<Panel_MainGame>(this));
}

eng::Task<void> Panel_MainGame::EndOfGame(eng::Handle<Panel_MainGame> self) {
    if (!self) co_return;
    GlobalDataManager& g = Global();
    g.interOpen(g.interOpen() + 1);
    if (PlayerSave_PlayerDataManager::Instance()->IsGameEndAD())
        PMSDKManager::Instance()->ShowInterstitialAd("NorGameEnd");
    // Moves the line's collider back to the place OnStart remembered, ready for the next game.
    if (self->coll_lose) self->coll_lose->GetNode()->SetLocalPosition({self->_losePos.x, self->_losePos.y, 0});
    const int score = g.score();
    // Has to come before the boards are refreshed and the daily list is read below, because both
    // should already include this score.
    self->StoreGameScore();
    auto* player = PlayerSave_PlayerDataManager::Instance();
    player->gameRounds(player->gameRounds() + 1);
    PlumoraEvent::s_firstset_normal_end_avg_score(score);
    PlumoraEvent::s_firstset_normal_end_avg_time(static_cast<int>((Now() - self->timeStart) * 1000));
    PlumoraEvent::s_firstset_normal_end_avg_stars(Stats().StarGet);
    PlumoraEvent::s_firstset_normal_end_avg_fruit_discard(Stats().DropCount);
    Stats().EndGame();
    self->RefreshRank();
    if (self->rank) self->rank->SetLastScore(score);
    if (self->txt_HighestScore) self->txt_HighestScore->SetText(std::to_string(g.highest_score()));
    // Panel_Lose asks for exactly this type, a shared pointer to a texture, so the two have to
    // change together. A null picture is allowed.
    auto showData = UIWindowContextData::Make("Panel_Lose", std::any(self->loseTex));

    const auto& daily = PlayerSave_ScoreManager::Instance()->rankData_Daily_Personal();
    // Stands for no usable entry. An empty list keeps it, and so does text that stoi cannot read
    // or that does not fit an int, because the exception is caught.
    int dayBest = -1;
    if (!daily.empty()) {
        try {
            dayBest = std::stoi(daily.front());
        } catch (...) {
            dayBest = -1;
        }
    }
    // The score is posted when it equals the first entry of the day's list. With 1200 there, a
    // game of 900 goes straight to the window, while one of 1200 is sent first.
    if (dayBest != score) {
        UIManager::Instance()->ShowWindow<Panel_Lose>(showData);
        co_return;
    }
    const std::string language = GlobalDataManager::CountryLanguage();
    WaitingHelper::Show();
    const std::string userId = g.UserID();
    PlumoraEvent::AntiCheck(userId, score, Stats().mergeCount,
                            std::chrono::duration_cast<std::chrono::microseconds>(Stats().GetGameTakesTime()));
    const std::string userName = g.UserName().value_or("");
    // After this wait the code no longer uses self, which may be gone by then. The picture lives
    // on in showData, which shares its ownership.
    std::optional<ServerPostScoreResult> reply =
        co_await ZelmorRankHelper::PostRankDataWithResult(userId, userName, score, language);
    WaitingHelper::Hide();
    ZelmorDebug::Log((reply ? "分数发送成功" : "分数发送失败") + userId);
    // Opened whether or not the post succeeded, so a failed connection does not keep the player
    // from the result.
    if (UIManager* ui = UIManager::Instance()) ui->ShowWindow<Panel_Lose>(showData);
}

Panel_MainGame* GlobalDataManager::mainGame() {
    UIManager* ui = UIManager::Instance();
    // Can be null, so callers have to test the result, as the home button in Panel_Lose does.
    return ui ? ui->GetWindow<Panel_MainGame>(false, false) : nullptr;
}
