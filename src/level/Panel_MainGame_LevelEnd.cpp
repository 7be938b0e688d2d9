// The end of a level attempt: the continue check when the limit runs out, the revive offer at the dead line,
// the lose clearing, the level pass with its banner and the win routine's bonus pieces.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "app/GameResponse.h"
#include "app/ZelmorDebug.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "level/Cloud_Level.h"
#include "level/LevelModeItemLoadHelper.h"
#include "level/MapPropAnimManager.h"
#include "level/MapPropEffectManager.h"
#include "level/PMLevelDataManager.h"
#include "level/Panel_AddMove.h"
#include "level/Panel_Lose_Level.h"
#include "level/Panel_MainGame_Level.h"
#include "play/CloudController.h"
#include "play/CommonParticleWarehouse.h"
#include "play/GameMediation.h"
#include "play/Img_loseCtr.h"
#include "play/LevelManger.h"
#include "play/ParticleManager.h"
#include "play/Plumora.h"
#include "player/GlobalDataManager.h"
#include "player/GoldShower.h"
#include "player/ItemFlightAniManager.h"
#include "player/ItemManager.h"
#include "player/PlayerSave_PlayerDataManager.h"
#include "player/StaminaMgr.h"
#include "services/PlumoraEvent.h"
#include "ui/UIManager.h"

namespace {

GlobalDataManager& Global() { return *GlobalDataManager::Instance(); }

bool IsRewardLevel() {
    PMLevelDataManager* levels = PMLevelDataManager::InstanceNotAutoCreate();
    const FruitEditorLevelData* level = levels ? levels->currentLevelData.get() : nullptr;
    return level && level->levelMode == LevelMode::Reward;
}

UIWindowContextDataPtr AddMoveArgument(bool isAddMoveMode) {
    return std::make_shared<UIWindowContextData>("isAddMoveMode", isAddMoveMode);
}

void CountRound() {
    if (auto* player = PlayerSave_PlayerDataManager::Instance()) player->gameRounds(player->gameRounds() + 1);
}

}  // namespace

// Hooks the window into two global signals. The merge signal raises anyPMMergeCache, which
// JudgetIsCompleteTask polls and clears; the factory joins the async pass list that PassRoutine
// runs. Nothing here takes the factory out of that list again, so it holds a handle and gives an
// empty routine once the window is gone.
void Panel_MainGame_Level::WireEndOfGame() {
    mergeWatch_ = GameResponse::OnAnyPM_BeforeMerge_Level.Subscribe([this] { anyPMMergeCache = true; });
    eng::Handle<Panel_MainGame_Level> self(this);
    GameResponse::OnMainGamePassLevel_Async().push_back([self]() -> eng::Routine {
        if (Panel_MainGame_Level* w = self.Get()) return w->OnGameWin();
        return {};
    });
}

// Shares kLoseClearMs among the pieces, so a full box takes about as long to clear as a nearly
// empty one. The cast cuts fractions: a budget of 1000 over 30 pieces would give 33. More pieces
// than milliseconds gives 0, and an empty box returns before the division.
int Panel_MainGame_Level::LoseDelayMs(std::size_t count) {
    if (count == 0) return 0;
    return static_cast<int>(static_cast<float>(kLoseClearMs) / static_cast<float>(count));
}

// Offers a revive at the dead line. _canAlive drops before the window opens, so further calls for
// the same crossing do nothing; accepting clears the pieces above the line first, then raises the
// flag again and rearms the detector a second later.
void Panel_MainGame_Level::CheckAlive() {
    if (!_canAlive || Global().isWin) return;
    _canAlive = false;
    if (mask) mask->SetActive(true);
    auto* offer = Manager()->ShowWindow<Panel_AddMove>(AddMoveArgument(false));
    if (!offer) return;
    eng::Handle<Panel_MainGame_Level> self(this);
    const int attempt = restartGameIndex_;
    offer->onRewardDieMode = [self, attempt] {
        Panel_MainGame_Level* w = self.Get();
        if (!w || w->restartGameIndex_ != attempt) return;
        w->ClearPMOnLine();
        w->_canAlive = true;
        w->StartRoutine(w->ReviveRearm(attempt));
    };
}

eng::Routine Panel_MainGame_Level::ReviveRearm(int attempt) {
    co_yield eng::WaitForSeconds{1};
    if (attempt != restartGameIndex_) co_return;
    if (img_LoseCtr) img_LoseCtr->Enable();
}

// Takes out the pieces whose world height is above the line; one exactly on it stays.
// Recycle(false) marks this as no merge, so a level piece also reports its shown chain as lost.
void Panel_MainGame_Level::ClearPMOnLine() {
    if (!cloud || !img_LoseCtr) return;
    const float dieY = img_LoseCtr->GetDiePosY();
    for (Plumora* pm : cloud->GetAllPMs_InContainer()) {
        if (!pm || !pm->rectTransform) continue;
        if (Img_loseCtr::GetPMWorldPosY(pm->rectTransform.Get()).y > dieY) pm->Recycle(false);
    }
}

// Undoes the provisional loss set by ShowContinuePanel. islose falls last, once the steps or
// seconds are added, and from then on the limit check can run again.
void Panel_MainGame_Level::ContinueLimit() {
    PlumoraEvent::LevelGameRevival();
    if (gameMode == GameMode::Step) {
        SetStepCount(stepCount + kContinueSteps);
    } else if (gameMode == GameMode::Time) {
        GameTime += kContinueSeconds;
        if (StepTxt) StepTxt->SetText(eng::Format("{0}", GameTime));
    }
    Global().islose = false;
}

void Panel_MainGame_Level::ShowContinuePanel() {
    // A pass on the last step wins; a check already running is not started twice.
    if (Global().isWin || Global().islose) return;
    // Raised before the outcome is known: it keeps a second check from starting and marks the
    // attempt as over while the box settles. ContinueLimit takes it back, LoseAction confirms it.
    Global().islose = true;
    if (mask) mask->SetActive(true);
    SetCloudStop();
    // The settling check lists the pieces once at its start, so anything dropped later would go
    // unwatched.
    StopDarkCloud();
    StartRoutine(ContinueRoutine(Global().curCheckPoint, restartGameIndex_));
}

// Waits for the box to settle, then for map prop flights, and only then decides. Both numbers are
// passed in rather than read later, so a change of attempt or checkpoint during the waits shows up
// as a difference.
eng::Routine Panel_MainGame_Level::ContinueRoutine(int checkPoint, int attempt) {
    co_yield JudgetIsCompleteTask();
    if (attempt != restartGameIndex_) co_return;
    eng::Handle<Panel_MainGame_Level> self(this);
    auto afterFlights = [self, checkPoint, attempt] {
        Panel_MainGame_Level* w = self.Get();
        if (!w || w->restartGameIndex_ != attempt) return;
        if (IsRewardLevel()) {
            if (w->cloud) w->cloud->OnPassLevel();
            return;
        }
        // A target met during the settling passed the level: no offer.
        if (!Global().islose || Global().curCheckPoint != checkPoint) return;
        w->Manager()->ShowWindow<Panel_AddMove>(AddMoveArgument(true));
    };
    MapPropAnimManager* flights = MapPropAnimManager::InstanceNotAutoCreate();
    if (!flights || !flights->WaitAnyMapPropAnimedCall(afterFlights)) afterFlights();
}

// Polls until nothing has happened for kSettleQuietSeconds, or until kSettleMaxSeconds ends the
// wait even though something still moves. A piece faster than kSettleSpeed, a running item, a
// glass effect or a merge puts _timeCount back to 0, while masterTimeCount only grows: 0.4 quiet
// seconds followed by a merge start again from 0, but still count towards the maximum.
eng::Routine Panel_MainGame_Level::JudgetIsCompleteTask() {
    anyPMMergeCache = false;
    co_yield eng::WaitForNextFrame{};
    // Handles, because a merge can take pieces away during the wait. Pieces born later are not in
    // the list; a merge resets the quiet time through anyPMMergeCache instead.
    std::vector<eng::Handle<Plumora>> pieces;
    if (Panel_MainGame_Level* w = GlobalDataManager::mainGameLevel(); w && w->cloud)
        for (Plumora* pm : w->cloud->GetAllPMs_InContainer()) pieces.emplace_back(pm);
    float masterTimeCount = 0;
    float _timeCount = 0;
    do {
        co_yield eng::WaitForNextFrame{};
        co_yield eng::WaitForNextFrame{};
        const float dt = eng::Time::deltaTime();
        masterTimeCount += dt;
        _timeCount += dt;
        for (const auto& h : pieces) {
            Plumora* pm = h.Get();
            eng::Rigidbody2D* body = pm ? pm->rigibody.Get() : nullptr;
            if (!body) continue;
            const float speed = body->GetVelocity().Length();
            if (speed > kSettleSpeed) {
                _timeCount = 0;
                ZelmorDebug::LogWarning(
                    eng::Format("失败判断：{0}水果运动中{1}|{2}", pm->cur_level, speed, body->GetAngularVelocity()));
                break;
            }
        }
        if (LevelModeItemLoadHelper* items = LevelModeItemLoadHelper::InstanceNotAutoCreate();
            items && !items->IsAllBeRecycle()) {
            ZelmorDebug::LogWarning("失败判断：buff运行中");
            _timeCount = 0;
        }
        // A piece a magnifying glass is changing still turns into another one, which may meet a target.
        if (MapPropEffectManager* glass = MapPropEffectManager::InstanceNotAutoCreate();
            glass && glass->ShownGlassEffects() > 0) {
            _timeCount = 0;
            ZelmorDebug::LogWarning("失败判断：放大镜变化中");
        }
        if (anyPMMergeCache) {
            anyPMMergeCache = false;
            _timeCount = 0;
            ZelmorDebug::LogWarning("失败判断：发生了合成");
        }
    } while (!(_timeCount > kSettleQuietSeconds) && !(masterTimeCount > kSettleMaxSeconds));
}

void Panel_MainGame_Level::LoseAction() {
    if (MapPropEffectManager* glass = MapPropEffectManager::InstanceNotAutoCreate()) glass->RecycleGlassEffects();
    StaminaMgr::Instance()->SubStamina(1);
    Global().islose = true;
    CountRound();
    GameMediation::m_GameState(GameState::over);
    PlumoraEvent::LevelGameFail(Global().curCheckPoint);
    PlumoraEvent::GameFinish(PMGameMode::LEVEL, static_cast<float>(eng::Time::realtimeSinceStartup()) - timeStart);
    // A crossing under way would drop pieces into the clearing.
    StopDarkCloud();
    std::vector<Plumora*> box = cloud ? cloud->GetAllPMs_InContainer() : std::vector<Plumora*>{};
    // Highest first, so the clearing runs from the top of the box down.
    std::sort(box.begin(), box.end(),
              [](Plumora* a, Plumora* b) { return a->node().GetLocalPosition().y > b->node().GetLocalPosition().y; });
    std::vector<eng::Handle<Plumora>> pieces(box.begin(), box.end());
    const int delay = LoseDelayMs(pieces.size());
    StartRoutine(LoseRoutine(std::move(pieces), delay, restartGameIndex_));
}

// Pops the pieces one by one, delayMs apart, then closes the statistics and shows the lose window.
// Each wait is followed by an attempt check, as a restart in between leaves the mask, the box and
// the window to the new attempt.
eng::Routine Panel_MainGame_Level::LoseRoutine(std::vector<eng::Handle<Plumora>> pieces, int delayMs, int attempt) {
    if (mask) mask->SetActive(true);
    for (const auto& h : pieces) {
        Plumora* pm = h.Get();
        // A piece that left meanwhile is skipped without a wait.
        if (!pm || !pm->GetNode()->ActiveInHierarchy()) continue;
        ParticleManager* effects = ParticleManager::InstanceNotAutoCreate();
        if (effects && effects->UIPlumoraParticle)
            effects->UIPlumoraParticle->AddParticleByPosAndLevel(pm->node().GetPosition(), pm->cur_level);
        pm->Recycle(false);
        co_yield eng::WaitForSeconds{static_cast<float>(delayMs) / 1000.0f};
        if (attempt != restartGameIndex_) co_return;
    }
    if (mask) mask->SetActive(false);
    if (LevelManger* stats = LevelManger::InstanceNotAutoCreate()) stats->EndGame();
    co_yield eng::WaitForNextFrame{};
    if (attempt != restartGameIndex_) co_return;
    Manager()->ShowWindow<Panel_Lose_Level>();
    onAttemptEnded(false);
}

// Shows Panel_Lose_Level as a banner through the true in its argument; hiding it starts
// PassRoutine. ShowResultPanel later opens the same window type without that argument as the
// result.
void Panel_MainGame_Level::ShowPassBanner() {
    auto* result = Manager()->ShowWindow<Panel_Lose_Level>(std::make_shared<UIWindowContextData>("", true));
    if (!result) return;
    eng::Handle<Panel_MainGame_Level> self(this);
    const int attempt = restartGameIndex_;
    result->onHideCall = [self, attempt] {
        if (Panel_MainGame_Level* w = self.Get(); w && w->restartGameIndex_ == attempt)
            w->StartRoutine(w->PassRoutine(attempt));
    };
}

// Runs the pass in a fixed order: plain listeners, then each registered routine to its end, then
// the result window. OnGameWin is one of those routines, so the result waits until the bonus
// pieces are done.
eng::Routine Panel_MainGame_Level::PassRoutine(int attempt) {
    co_yield eng::WaitForNextFrame{};
    if (attempt != restartGameIndex_) co_return;
    GameResponse::OnMainGamePassLevel();
    // Copied: a routine may add or remove factories while the list runs.
    const auto factories = GameResponse::OnMainGamePassLevel_Async();
    for (const auto& factory : factories) {
        if (!factory) continue;
        co_yield factory();
        if (attempt != restartGameIndex_) co_return;
    }
    co_yield ShowResultPanel(attempt);
}

eng::Routine Panel_MainGame_Level::ShowResultPanel(int attempt) {
    co_yield eng::WaitForNextFrame{};
    if (attempt != restartGameIndex_) co_return;
    Manager()->HideWindow<Panel_AddMove>(false);
    Manager()->ShowWindow<Panel_Lose_Level>();
}

// Turns leftover steps into bonus pieces whose merges pay gold. With 3 steps left the counter goes
// 2, 1, 0 and 3 * kBonusPiecesPerStep pieces are asked for; with none the routine goes straight to
// the tail wait.
eng::Routine Panel_MainGame_Level::OnGameWin() {
    const int attempt = restartGameIndex_;
    PlumoraEvent::GameFinish(PMGameMode::LEVEL, static_cast<float>(eng::Time::realtimeSinceStartup()) - timeStart);
    CountRound();
    if (mask) mask->SetActive(true);
    if (cloudController) {
        eng::Node& dropper = cloudController->node();
        const eng::Vec3 p = dropper.GetLocalPosition();
        dropper.SetLocalPosition({0, p.y, p.z});
    }
    // Subscribed before the first bonus piece falls, so no merge among them goes unpaid.
    if (cloud) winGold_ = cloud->onMerge.Subscribe([this](int level, eng::Vec3 pos) { OnGameWinGetGold(level, pos); });
    if (cloudController) cloudController->SetDisable();
    while (stepCount > 0 && cloud) {
        SetStepCount(stepCount - 1);
        for (j = 0; j < kBonusPiecesPerStep; ++j) {
            co_yield eng::WaitForSeconds{kBonusPieceSeconds};
            if (attempt != restartGameIndex_ || !cloud) co_return;
            Plumora* pm = cloud->GetANewPM(cloud->tans_PlumoraParent.Get());
            if (!pm) continue;
            pm->SetPlumora(1, true);
            pm->node().SetLocalScale(1);
            pm->node().SetPosition(cloud->node().GetPosition());
            const eng::Vec3 local = pm->node().GetLocalPosition();
            // A random shift of up to one local unit to either side, so the pieces do not fall in
            // one column.
            pm->node().SetLocalPosition({local.x + eng::Random::Range(-1.0f, 1.0f), local.y, local.z});
            pm->EnablePlumora({0, -5});
            ParticleManager* effects = ParticleManager::InstanceNotAutoCreate();
            if (effects && effects->commonParticleWarehouse)
                if (SimpleParticle* burst = effects->commonParticleWarehouse->GetParticle(kBonusEffect)) {
                    burst->node().SetPosition(pm->node().GetPosition());
                    burst->node().SetLocalScale(1);
                }
        }
    }
    // The gold subscription is still on during this wait, so late merges of the last pieces also
    // pay.
    co_yield eng::WaitForSeconds{kWinTailSeconds};
    if (attempt != restartGameIndex_) co_return;
    if (cloudController) cloudController->SetEnable();
    StopWinGold();
    if (mask) mask->SetActive(false);
}

void Panel_MainGame_Level::StopWinGold() { winGold_ = {}; }

// A merge reported at level 4 pays 4 gold. The payment captures just the level, so it can be made
// even if the window has gone; without the flight manager or the counter it is made at once, so
// the gold does not depend on the animation.
void Panel_MainGame_Level::OnGameWinGetGold(int level, eng::Vec3 position) {
    if (!Global().isWin || level <= 0) return;
    const auto* config = TabrelConfigController::Instance()->GetLB_GameConfigurationConfig();
    const float time = config ? config->GoldAnimationTimeNor() : 1;
    GoldShower* counter = goldShower.Get();
    ItemFlightAniManager* flights = ItemFlightAniManager::Instance();
    auto pay = [level] { ItemManager::Instance()->AddCurrency(cfg::CurrencyType::Gold, level); };
    if (!flights || !counter) {
        pay();
        return;
    }
    eng::Handle<GoldShower> hCounter(counter);
    flights->DdTokenFlightAni(
        level, time, position, counter->GetGoldImgPos(), GetNode(), nullptr,
        [hCounter] {
            if (GoldShower* c = hCounter.Get()) c->DoScaleAnime();
        },
        pay);
}
