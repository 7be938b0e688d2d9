/*
 * Runs the dropper of a level: it picks the pieces, drops them, and tracks the targets until the
 * level is won. Refresh starts a level by clearing the old state, making the first waiting piece,
 * then loading targets and map props. From there _DropPM starts DropRoutine, which releases the
 * waiting pieces and schedules _CreatePlumora for the next ones, with _tempPlumora marking that a
 * piece is waiting. Targets are reported through CheckCompleteTask, which counts them in
 * currentTargetData and ends in OnPassLevel once enough are done.
 */
#include "level/Cloud_Level.h"

#include <algorithm>
#include <cmath>

#include "app/ResourceManager.h"
#include "app/ZelmorDebug.h"
#include "config/LevelModeTables.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/core/Guid.h"
#include "engine/core/RandomGenerator.h"
#include "engine/platform/Screen.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateAsset.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tweens.h"
#include "level/BuffBase.h"
#include "level/ILevelGameOwner.h"
#include "level/LevelGuideManager.h"
#include "level/MapPropItemBase.h"
#include "level/MapPropLoadHelper.h"
#include "level/PMLevelDataManager.h"
#include "level/Plumora_Level.h"
#include "level/Skin_Cloud_Level.h"
#include "play/SkinLoader.h"
#include "player/GlobalDataManager.h"
#include "services/PlumoraEvent.h"
#include "ui/BaseWindow.h"

namespace {

constexpr float kWaitingStartScale = 0.1f;

PMLevelDataManager* Levels() { return PMLevelDataManager::Instance(); }

// Draws a number from 1 to sum, or lets Cloud::pickDraw supply it when that is set. The caller
// makes sure that sum is above zero.
int DrawUpTo(int sum) {
    if (Cloud::pickDraw) return Cloud::pickDraw(sum);
    eng::RandomGenerator generator(static_cast<std::uint32_t>(eng::NewGuidHash()));
    return generator.Range(1, sum + 1);
}

}  // namespace

Cloud_Level::Cloud_Level(const Cloud_Level& other) : Cloud(other) { eng::CopyFields(*this, other); }

Cloud_Level::~Cloud_Level() = default;

void Cloud_Level::RemapReferences(const eng::CloneMap& map) {
    // A window made from its template must put props and level items into its own layers.
    Cloud::RemapReferences(map);
    eng::RemapFields(*this, map);
}

const cfg::LB_BuffConfig* Cloud_Level::lb_BuffConfig() const {
    return TabrelConfigController::Instance()->GetLB_BuffConfig();
}

const cfg::LB_BuffLevelConfig* Cloud_Level::lb_BuffLevelConfig() const {
    return TabrelConfigController::Instance()->GetLB_BuffLevelConfig();
}

void Cloud_Level::BeforeInitSet() {
    Cloud::BeforeInitSet();
    if (SkinLoader* slot = cloudSkinLoader.Get()) {
        eng::Handle<Cloud_Level> self(this);
        // The callback holds a handle instead of a bare pointer, so a skin that arrives after the
        // dropper is destroyed is ignored.
        slot->AfterLoadCallBackG = [self](eng::Node* obj) {
            if (Cloud_Level* me = self.Get()) me->skin = obj ? obj->GetComponent<Skin_Cloud_Level>() : nullptr;
        };
    }
}

void Cloud_Level::AfterInitSet() {
    Cloud::AfterInitSet();
    // A dropper that is inactive at this point gets its skin from OnEnable instead.
    if (isAutoLoadSkin && node().ActiveInHierarchy()) LoadLevelSkin();
}

void Cloud_Level::OnEnable() {
    // The level dropper wears its own skin rather than the player's chosen dropper.
    if (isAutoLoadSkin && timer_Stopwatch_Cloud) LoadLevelSkin();
}

void Cloud_Level::LoadLevelSkin() {
    SkinLoader* slot = cloudSkinLoader.Get();
    // levelSkinObj_ keeps repeated enables from stacking skins. It stays unset when the template
    // is missing, so the next enable tries again.
    if (!slot || levelSkinObj_) return;
    ResourceManager* resources = ResourceManager::Instance();
    auto asset = resources ? resources->Load<eng::TemplateAsset>(kSkinTemplatePath) : nullptr;
    if (!asset || !asset->Prototype()) {
        ZelmorDebug::LogWarning(eng::Format("skin template missing: {0}", kSkinTemplatePath));
        return;
    }
    eng::Node* parent = slot->trans_LoadParent ? slot->trans_LoadParent.Get() : slot->GetNode();
    eng::Node* obj = eng::Node::Instantiate(asset->Prototype(), parent);
    obj->SetActive(true);
    levelSkinObj_ = obj;
    slot->AfterLoad(obj);
}

// Null when there is no level data manager, no current level or no selected pipeline. It does not
// create the manager just to look.
const Pipeline* Cloud_Level::CurrentPipeline() const {
    PMLevelDataManager* levels = PMLevelDataManager::InstanceNotAutoCreate();
    const FruitEditorLevelData* level = levels ? levels->currentLevelData.get() : nullptr;
    return level ? level->SelectedPipeline() : nullptr;
}

// Copies the Normal list into the level data manager, where GetPlumoraLevelByFruitSetting reads
// it. It has to run before a weighted pick for a new level.
void Cloud_Level::RefreshPMWeight() {
    const Pipeline* pipeline = CurrentPipeline();
    if (!pipeline || !pipeline->Uses(DropMethod::Normal)) return;
    const std::vector<FruitSetting>* list = pipeline->List(DropMethod::Normal);
    Levels()->EvaluateFruitSettingData = list ? *list : std::vector<FruitSetting>{};
}

void Cloud_Level::AddPlumoraOnRefresh() {
    RefreshPMWeight();
    AddPlumora_Level(true);
}

// Weighted pick: the draw is reduced by each weight until one covers it. With weights 3, 2 and 5
// and a draw of 4, the first entry leaves 1 and the second is chosen. Entries of weight 0 are
// passed over, since the remainder is at least 1. An empty list gives nothing, and a list with no
// usable weight gives its first entry.
std::optional<FruitSetting> Cloud_Level::GetPlumoraLevelByFruitSetting() {
    const std::vector<FruitSetting>& list = Levels()->EvaluateFruitSettingData;
    if (list.empty()) return std::nullopt;
    std::vector<int> weights;
    int sum = 0;
    for (const FruitSetting& s : list) {
        float whole = std::floor(s.weight);
        if (whole != s.weight) ZelmorDebug::LogError(eng::Format("权重{0}不是整数，按{1}计", s.weight, whole));
        // Negative, infinite and NaN weights count as 0, and the cap at 1e9 keeps the cast within
        // the range of int.
        const int w = std::isfinite(whole) && whole > 0 ? static_cast<int>(std::fmin(whole, 1e9f)) : 0;
        weights.push_back(w);
        sum += w;
    }
    if (sum <= 0) return list.front();
    int r = DrawUpTo(sum);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (weights[i] >= r) return list[i];
        r -= weights[i];
    }
    return list.front();
}

Plumora_Level* Cloud_Level::CreatPlumara(int level, const FruitSetting* fruitSetting) {
    auto* pm = dynamic_cast<Plumora_Level*>(GetANewPM(generatePoint.Get()));
    if (!pm) return nullptr;
    pm->DisabelPlumora();
    pm->SetPlumora(level, true);
    pm->isCollider = true;
    if (eng::Node* point = generatePoint.Get()) pm->node().SetPosition(point->GetPosition());
    pm->node().SetLocalScale(kWaitingStartScale);
    eng::tween::Scale(eng::Handle<eng::Node>(pm->GetNode()), 1.0f, kPopInTime);
    if (fruitSetting && fruitSetting->tranType == TargetTranType::Plumora_Buff) pm->AddBuff(fruitSetting->buffId);
    // Only the first piece of a drop becomes the waiting piece; the others of the same drop are
    // known through createdPMs.
    if (!_tempPlumora) _tempPlumora = pm;
    return pm;
}

void Cloud_Level::AddPlumora_Level(bool isRefreshCloud) {
    // A piece that is still waiting blocks a new one, so callers clear _tempPlumora first.
    if (_tempPlumora) return;
    createdPMs.clear();
    const Pipeline* pipeline = CurrentPipeline();
    if (!pipeline) return;
    const std::vector<FruitSetting>* scripted = pipeline->List(DropMethod::Template);
    if (pipeline->Uses(DropMethod::Template) && scripted && pmCreatCount >= 0 &&
        pmCreatCount < static_cast<int>(scripted->size())) {
        // The scripted list is played in order, with pmCreatCount as the index, before any
        // weighted pick. The entry after this one is announced as the next level.
        const FruitSetting& entry = (*scripted)[static_cast<std::size_t>(pmCreatCount)];
        if (Plumora_Level* pm = CreatPlumara(entry.fruitLevel, &entry)) createdPMs.emplace_back(pm);
        ++pmCreatCount;
        if (pmCreatCount < static_cast<int>(scripted->size())) {
            _bubbleNextLvl = (*scripted)[static_cast<std::size_t>(pmCreatCount)].fruitLevel;
        } else {
            // The script is used up, so the next piece is picked by weight now. Keeping the pick
            // in _bubbleNextFruitSetting makes the following call drop exactly the level announced
            // here.
            pmCreatCount = static_cast<int>(scripted->size()) + 1;
            if (auto pick = GetPlumoraLevelByFruitSetting()) {
                _bubbleNextFruitSetting = pick;
                _bubbleNextLvl = pick->fruitLevel;
            }
        }
        return;
    }
    if (!pipeline->Uses(DropMethod::Normal)) return;
    // Weighted pieces run one pick ahead: this call drops the pick announced by the call before
    // and announces the fresh one. If B was announced and C is drawn now, B drops and C is shown
    // as next. A refresh, or having no earlier pick, uses the fresh one at once.
    std::optional<FruitSetting> old = _bubbleNextFruitSetting;
    std::optional<FruitSetting> pick = GetPlumoraLevelByFruitSetting();
    if (!pick) return;
    _bubbleNextFruitSetting = pick;
    _bubbleNextLvl = pick->fruitLevel;
    int count = 1;
    auto it = pipeline->oneDropCount.find(DropMethod::Normal);
    if (it != pipeline->oneDropCount.end())
        count = it->second;
    else
        ZelmorDebug::LogError("oneDropCount没有Normal，每次掉落1个");
    const FruitSetting entry = isRefreshCloud || !old ? *pick : *old;
    // All pieces of one drop share the same entry, so they have the same level and buff.
    for (int i = 0; i < count; ++i)
        if (Plumora_Level* pm = CreatPlumara(entry.fruitLevel, &entry)) createdPMs.emplace_back(pm);
}

void Cloud_Level::Refresh() {
    pmCreatCount = 0;
    mergeCount = 0;
    mergeCountDict.clear();
    StopCreatePlumora();
    dropping_ = false;
    // The slot is emptied before the piece is recycled, because AddPlumora_Level further down does
    // nothing while a piece is waiting.
    if (Plumora* waiting = _tempPlumora.Get()) {
        _tempPlumora = nullptr;
        waiting->Recycle(false);
    }
    RecycleAll();
    createdPMs.clear();
    if (timer_Stopwatch_Cloud) timer_Stopwatch_Cloud->Restart();
    RefreshPMWeight();
    AddPlumora_Level(true);
    Plumora* now = _tempPlumora.Get();
    onAddNewPlumora(now ? now->cur_level : 0, _bubbleNextLvl);
    // InitTask must come before InitMapProp: it sets rewardMapItemCount to zero, and InitMapProp
    // then adds the reward props it placed.
    InitTask();
    InitMapProp();
}

void Cloud_Level::_DropPM() {
    if (owner && !owner->GetIsCanPlayGame()) return;
    // The pieces of one drop are still being released: the cool-down is shorter than a drop of three.
    if (dropping_) return;
    Plumora* waiting = _tempPlumora.Get();
    // A hidden waiting piece is only shown by this call; it takes another call to drop it.
    if (waiting && !waiting->node().ActiveSelf()) {
        waiting->node().SetActive(true);
        return;
    }
    dropping_ = true;
    // The routine gets its own copy of the list, since createdPMs can be cleared while it pauses
    // between pieces.
    StartRoutine(DropRoutine(waiting, createdPMs));
}

void Cloud_Level::Release(Plumora_Level* pm) {
    if (pm) pm->EnablePlumora({0, StartSpeed});
}

eng::Routine Cloud_Level::DropRoutine(Plumora* waiting, std::vector<eng::Handle<Plumora_Level>> pieces) {
    eng::Handle<Plumora> first(waiting);
    if (waiting) {
        onDropPlumora(waiting);
        // All pieces leave the dropper before the first is released, so those still waiting for
        // their turn no longer hang from it.
        for (auto& h : pieces)
            if (Plumora_Level* pm = h.Get()) pm->node().SetParent(tans_PlumoraParent.Get(), true);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            // The first piece goes at once, the others one interval apart: three pieces fall at 0,
            // 1 and 2 times kReleaseInterval.
            if (i > 0) co_yield eng::WaitForSeconds{kReleaseInterval};
            Release(pieces[i].Get());
        }
        // The first piece may be gone after the pauses, so it is looked up again through its
        // handle.
        if (Plumora* pm = first.Get()) {
            const eng::Vec3 world = pm->node().GetPosition();
            const eng::Vec3 local = pm->node().GetLocalPosition();
            // Works on a copy so that a handler can add or remove handlers without upsetting the
            // loop.
            std::vector<IPMDropHandler*> handlers = pMDropHandlers;
            for (IPMDropHandler* h : handlers) h->OnPMDrop(pm, world, {local.x, local.y});
        }
        onDropPlumoraComplete();
    }
    // One step is spent per drop, however many pieces it released.
    if (owner) owner->AddExpendStep();
    dropping_ = false;
    // The slot must be empty by the time _CreatePlumora runs, or no new piece would be made. An
    // earlier pending creation is stopped first, so two cannot overlap.
    _tempPlumora = nullptr;
    StopCreatePlumora();
    createRoutine_ = StartRoutine(_CreatePlumora());
}

eng::Routine Cloud_Level::_CreatePlumora() {
    // New pieces appear after half the stopwatch's time: a time of 1 gives 0.5 seconds.
    const float wait = timer_Stopwatch_Cloud ? timer_Stopwatch_Cloud->time / 2 : 0;
    co_yield eng::WaitForSeconds{wait};
    createRoutine_ = {};
    AddPlumora_Level(false);
    Plumora* now = _tempPlumora.Get();
    onAddNewPlumora(now ? now->cur_level : 0, _bubbleNextLvl);
    LevelGuideManager::Instance()->StartLevelGuide(cfg::GuideShowType::CloudRefresh);
}

// Adds merges to the level's total and hands out the bonus piece listed for exactly that total.
// The lookup table is filled on first use and emptied by Refresh, so each level reads its own
// Merge list. The bonus piece starts at the dropper's position and goes straight into play without
// becoming the waiting piece.
void Cloud_Level::RefreshMergeCount(int addCount) {
    mergeCount += addCount;
    if (mergeCountDict.empty()) {
        const Pipeline* pipeline = CurrentPipeline();
        // A pipeline without a Merge list has no bonus pieces.
        const std::vector<FruitSetting>* bonus = pipeline ? pipeline->List(DropMethod::Merge) : nullptr;
        if (bonus)
            for (const FruitSetting& s : *bonus) mergeCountDict[s.mergeCount] = s;
    }
    auto it = mergeCountDict.find(mergeCount);
    if (it == mergeCountDict.end() || !gObjPool) return;
    const FruitSetting entry = it->second;
    auto* pm = dynamic_cast<Plumora_Level*>(gObjPool->GetObj());
    if (!pm) return;
    pm->node().SetParent(tans_PlumoraParent.Get(), true);
    pm->RefreshPM(this);
    SetPMOnMergeAction(pm);
    pm->SetPlumora(entry.fruitLevel, true);
    pm->EnablePlumora({0, kBonusSpeed});
    pm->node().SetLocalScale(1);
    pm->node().SetPosition(node().GetPosition());
    if (entry.tranType == TargetTranType::Plumora_Buff) {
        pm->RemoveAllBuff();
        pm->AddBuff(entry.buffId);
    }
}

void Cloud_Level::AddBuff_NowPM(int buffid, bool isMaxLimit) {
    auto* waiting = dynamic_cast<Plumora_Level*>(_tempPlumora.Get());
    if (!waiting) {
        // Between a drop and the next piece there is nothing to carry the buff, so it is handed to
        // a routine that waits for one.
        StartRoutine(BuffWait(buffid));
        return;
    }
    const auto* table = lb_BuffConfig();
    const cfg::BuffConfigData* row = table ? table->GetOrDefault(buffid) : nullptr;
    BuffBase* carried = waiting->GetNowMergeBuff();
    // With isMaxLimit a merge buff never pushes out one of the same or a higher rank: carried rank
    // 3 against new rank 2 changes nothing, while 2 against 3 goes ahead. A buff without a rank
    // counts as 0.
    if (isMaxLimit && row && row->BuffType == cfg::BuffType::MergeBuff && carried) {
        const auto* ladder = lb_BuffLevelConfig();
        const int carriedRank = ladder ? cfg::BuffRank(*ladder, carried->id()).value_or(0) : 0;
        const int newRank = ladder ? cfg::BuffRank(*ladder, buffid).value_or(0) : 0;
        if (carriedRank >= newRank) return;
    }
    waiting->AddBuff(buffid);
}

eng::Routine Cloud_Level::BuffWait(int buffid) {
    float waited = 0;
    while (true) {
        if (auto* pm = dynamic_cast<Plumora_Level*>(_tempPlumora.Get())) {
            pm->AddBuff(buffid);
            co_return;
        }
        waited += eng::Time::deltaTime();
        // Gives up after kBuffWaitSeconds, so a buff is not held forever when no piece appears.
        if (waited >= kBuffWaitSeconds) co_return;
        co_yield eng::WaitForNextFrame{};
    }
}

void Cloud_Level::SetNormalAni() {
    if (Skin_Cloud_Level* s = skin.Get()) s->SetNormal();
}

void Cloud_Level::SetHandOnAni() {
    if (Skin_Cloud_Level* s = skin.Get()) s->SetHandOn(skin_Cloud_Level_HandTrans.Get());
}

// Tells whether a target asks for a piece of this level, and counts one towards it when
// isCompleteTask is set. A buffId of -1 looks among plain piece targets, anything else among
// buffed ones. Targets name a skin, so the id is turned into a level before the comparison.
bool Cloud_Level::CheckPlumoraTarget(int level, bool isCompleteTask, int buffId) {
    onCheckPlumoraTarget(level, buffId);
    const TargetTranType kind = buffId == -1 ? TargetTranType::Plumora : TargetTranType::Plumora_Buff;
    MapPropLoadHelper* props = MapPropLoadHelper::InstanceNotAutoCreate();
    for (const TargetEntry& entry : currentTargetData) {
        if (entry.kind != kind) continue;
        const std::optional<int> targetLevel = props ? props->PlumoraLevelOfSkin(entry.targetId) : std::nullopt;
        if (!targetLevel || *targetLevel != level) continue;
        if (isCompleteTask) CheckCompleteTask(entry.targetId, kind, 1, buffId);
        // Leaves the loop right after reporting, because CheckCompleteTask can pass the level and
        // its listeners may change the target list.
        return true;
    }
    return false;
}

void Cloud_Level::InitTask() {
    currentTargetData.clear();
    targetKindCount = 0;
    rewardMapItemCount = 0;
    PMLevelDataManager* levels = PMLevelDataManager::InstanceNotAutoCreate();
    const FruitEditorLevelData* level = levels ? levels->currentLevelData.get() : nullptr;
    if (!level) return;
    for (const TargetSetting& record : level->targetList) {
        if (!record.IsEnable) continue;
        ++targetKindCount;
        // The record is cloned because its TargetCount is counted down during play, and the level
        // data must keep the original number.
        TargetItemData data{record.Clone(), 0};
        if (TargetEntry* same = FindTarget(record.TargetsType, record.TargetId, record.buffeId))
            same->data = data;
        else
            currentTargetData.push_back({record.TargetsType, record.TargetId, record.buffeId, data});
    }
}

// Here i counts from 1. A single icon sits at the origin, and two share one row at y 0. Four form
// two rows: icons 1 and 2 at y 50, icons 3 and 4 at y -40, with odd ones at x 50 and even ones at
// x -50. The last of three is centred in the lower row.
eng::Vec2 Cloud_Level::TargetIconPos(int i, int n) {
    float x = 0;
    if (n != 1 && !(n == 3 && i == 3)) x = i % 2 == 1 ? 50.0f : -50.0f;
    const float rows = std::floor(static_cast<float>(n) / 2.1f);
    const float y = rows * (i >= 3 ? -40.0f : 50.0f);
    return {x, y};
}

// The result points into currentTargetData and is valid only until that list changes.
TargetEntry* Cloud_Level::FindTarget(TargetTranType kind, int targetId, int buffId) {
    for (TargetEntry& entry : currentTargetData)
        if (entry.kind == kind && entry.targetId == targetId && entry.buffId == buffId) return &entry;
    return nullptr;
}

// Counts a target down; entry must be an element of currentTargetData, since its index is taken
// from its address. A finished target is ignored, so it lowers targetKindCount only once. With 2
// left and 3 completed the count becomes -1 but is reported as 0. Finishing the last open kind
// passes the level.
void Cloud_Level::RefreshTarget(TargetEntry& entry, int completeTargetNum) {
    int& left = entry.data.targetSetting.TargetCount;
    if (left <= 0) return;
    left -= completeTargetNum;
    onTargetChanged(static_cast<int>(&entry - currentTargetData.data()), std::max(0, left));
    if (left > 0) return;
    if (--targetKindCount <= 0) OnPassLevel();
}

// Reward targets count up without a limit. The win depends on rewardMapItemCount instead, so
// CheckCompleteRewardMapItem has to run before the last item is reported here.
void Cloud_Level::RefreshRewardTarget(TargetEntry& entry, int completeTargetNum) {
    entry.data.targetNum += completeTargetNum;
    onTargetChanged(static_cast<int>(&entry - currentTargetData.data()), std::max(0, entry.data.targetNum));
    if (rewardMapItemCount <= 0) OnPassLevel();
}

// Normal levels return every open target. Reward levels return only open ones whose prop is known
// and is not a reward item, since reward items have no fixed number to reach. Other modes return
// none.
std::vector<TargetItemData> Cloud_Level::GetRemainTarget() const {
    std::vector<TargetItemData> open;
    PMLevelDataManager* levels = PMLevelDataManager::InstanceNotAutoCreate();
    const FruitEditorLevelData* level = levels ? levels->currentLevelData.get() : nullptr;
    const LevelMode mode = level ? level->levelMode : LevelMode::Normal;
    MapPropLoadHelper* props = MapPropLoadHelper::InstanceNotAutoCreate();
    for (const TargetEntry& entry : currentTargetData) {
        if (entry.data.targetSetting.TargetCount <= 0) continue;
        if (mode == LevelMode::Reward) {
            const cfg::MapPropItem* row =
                props && props->_LB_MapPropItem ? props->_LB_MapPropItem->GetById(entry.targetId) : nullptr;
            if (!row || row->IsRewardItem) continue;
        } else if (mode != LevelMode::Normal) {
            continue;
        }
        open.push_back(entry.data);
    }
    return open;
}

void Cloud_Level::OnPassLevel() {
    GlobalDataManager* global = GlobalDataManager::Instance();
    // isWin lets the win through only once, even if further targets are completed afterwards.
    if (!global || global->isWin) return;
    // Sent before the checkpoint moves on, so the event carries the level just played.
    PlumoraEvent::LevelGameFinish(global->curCheckPoint, owner ? owner->StepsLeft() : 0);
    PlumoraEvent::LevelWin_Show();
    const int max = global->MaxGameLevel;
    // Passing the last level starts the levels again at 1; the highest checkpoint reached is kept.
    global->curCheckPoint = global->curCheckPoint < max ? global->curCheckPoint + 1 : 1;
    if (global->passCP() < global->curCheckPoint) global->passCP(global->curCheckPoint);
    global->islose = false;
    global->isWin = true;
    ZelmorDebug::LogWarning(eng::Format("关卡目标达成，胜利{0}", global->curCheckPoint));
    // Listeners run last and find the new checkpoint and the win flag already set.
    onPassLevel();
}

// Prop positions are world units from the screen's centre, so (0, 0) lands in the middle. Both
// axes use the scale taken from the height, which keeps the layout's proportions on wider or
// narrower screens.
eng::Vec2 Cloud_Level::ScreenPointOf(eng::Vec2 propPos) {
    const eng::Vec2 screen = eng::CanvasSystem::ScreenSize();
    const float perWorldUnit = screen.y / kWorldUnitsOnScreen;
    return {screen.x / 2 + propPos.x * perWorldUnit, screen.y / 2 + propPos.y * perWorldUnit};
}

eng::Vec3 Cloud_Level::PlacementPosition(eng::Vec2 propPos) {
    const eng::Vec2 p = ScreenPointOf(propPos);
    // The bottom offset is canvas units of the reference screen.
    const float canvasScale = eng::CanvasSystem::ScreenSize().y / eng::Screen::kReferenceHeight;
    // On a screen twice the reference height, an offset of 100 canvas units moves the prop up by
    // 200 pixels.
    return {p.x, p.y + BaseWindow::GetOffset_Bottom(true, true) * canvasScale, 0};
}

bool Cloud_Level::JudgeIsMapItemInScreen(eng::Vec2 position, int mapPropId) const {
    // Written as a negated comparison so that NaN is refused as well.
    if (!(std::fabs(position.x) <= kPropPosLimit) || !(std::fabs(position.y) <= kPropPosLimit)) {
        ZelmorDebug::LogError(eng::Format("包含异常数据{0}", mapPropId));
        return false;
    }
    const eng::Vec2 screen = eng::CanvasSystem::ScreenSize();
    const eng::Vec2 p = ScreenPointOf(position);
    // Points exactly on the edge still count as inside. The bottom offset of PlacementPosition is
    // not part of this test.
    if (p.x < 0 || p.x > screen.x || p.y < 0 || p.y > screen.y) {
        ZelmorDebug::LogError(eng::Format("包含屏幕外异常数据{0}", mapPropId));
        return false;
    }
    return true;
}

// The prop's table row chooses the layer: -1 is behind, 0 and 1 are the two front layers. Any
// other index leaves the prop under its present parent.
void Cloud_Level::SetMapPropLayer(MapPropItemBase* prop) {
    if (!prop) return;
    eng::Node* layer = nullptr;
    switch (prop->selfMapPropItem().Layerindex) {
        case -1:
            layer = trans_MapPropBack.Get();
            break;
        case 0:
            layer = trans_MapPropFront.Get();
            break;
        case 1:
            layer = trans_MapPropFront2.Get();
            break;
        default:
            return;
    }
    if (layer) prop->node().SetParent(layer, false);
}

// Puts a ready piece on the map at the record's position, bypassing the dropper. PropId is a skin
// id here; one that belongs to no piece level gives null.
Plumora_Level* Cloud_Level::CreatMapPlumora(const MapProp& record) {
    MapPropLoadHelper* props = MapPropLoadHelper::Instance();
    const std::optional<int> level = props->PlumoraLevelOfSkin(record.PropId);
    if (!level || !gObjPool) return nullptr;
    auto* pm = dynamic_cast<Plumora_Level*>(gObjPool->GetObj());
    if (!pm) return nullptr;
    pm->node().SetParent(tans_PlumoraParent.Get(), true);
    pm->RefreshPM(this);
    SetPMOnMergeAction(pm);
    pm->SetPlumora(*level, true);
    pm->EnablePlumora({0, kBonusSpeed});
    pm->node().SetLocalScale(1);
    pm->node().SetPosition(PlacementPosition(record.PropPos));
    if (record.targetTranType == TargetTranType::Plumora_Buff) pm->AddBuff(record.buffId);
    return pm;
}

void Cloud_Level::InitMapProp() {
    MapPropLoadHelper* props = MapPropLoadHelper::Instance();
    props->levelCloud = this;
    // Props of the level before go back first, so that InitRewardMapItem counts only those placed
    // below.
    props->RecycleAllObj();
    PMLevelDataManager* levels = PMLevelDataManager::InstanceNotAutoCreate();
    const FruitEditorLevelData* level = levels ? levels->currentLevelData.get() : nullptr;
    if (!level || !level->equipProps || level->equipProps->empty()) return;
    for (const MapProp& record : *level->equipProps) {
        if (!JudgeIsMapItemInScreen(record.PropPos, record.PropId)) continue;
        switch (record.targetTranType) {
            case TargetTranType::Plumora:
            case TargetTranType::Plumora_Buff:
                CreatMapPlumora(record);
                break;
            case TargetTranType::MapProp:
            case TargetTranType::MapProp_Plumora: {
                const cfg::MapPropItem* row =
                    props->_LB_MapPropItem ? props->_LB_MapPropItem->GetById(record.PropId) : nullptr;
                if (!row) {
                    // One bad record must not stop the rest of the level from being placed.
                    ZelmorDebug::LogError(eng::Format("地图道具表中没有{0}，跳过", record.PropId));
                    break;
                }
                eng::Node* obj = props->GetObj(*row);
                auto* prop = obj ? obj->GetComponent<MapPropItemBase>() : nullptr;
                if (!prop) break;
                // The layer is set before position, angles and scale, because the last two are
                // relative to the parent. RefreshDataGame then sees the prop in its final place.
                SetMapPropLayer(prop);
                obj->SetPosition(PlacementPosition(record.PropPos));
                obj->SetLocalEulerAngles(record.propRotateAngle);
                obj->SetLocalScale(record.propScale);
                prop->RefreshDataGame(record);
                break;
            }
            case TargetTranType::None:
                break;
        }
    }
    InitRewardMapItem();
}

// Groups the props in play by kind and adds the reward ones to rewardMapItemCount. The first prop
// of a group decides for the whole group: three props of a reward kind add 3.
void Cloud_Level::InitRewardMapItem() {
    rewardMapItemOnContain.clear();
    MapPropLoadHelper* props = MapPropLoadHelper::Instance();
    // What a balloon carries never plays, so it is no prop to collect.
    for (MapPropItemBase* prop : props->OutProps())
        if (prop->mapPropItemState != MapPropItemState::Noninteractive)
            rewardMapItemOnContain[prop->Kind()].emplace_back(prop);
    for (const auto& [kind, group] : rewardMapItemOnContain) {
        const MapPropItemBase* first = group.empty() ? nullptr : group.front().Get();
        if (first && first->selfMapPropItem().IsRewardItem) rewardMapItemCount += static_cast<int>(group.size());
    }
    ZelmorDebug::LogWarning(eng::Format("奖励类型item数量{0}", rewardMapItemCount));
}

// The count is one total over all reward kinds, so the type makes no difference.
void Cloud_Level::CheckCompleteRewardMapItem(cfg::MapPropType /*type*/) { --rewardMapItemCount; }

eng::RectTransform* Cloud_Level::GetCompleteTaskItem(int id, TargetTranType targetType, int buffId) {
    return owner ? owner->TargetIcon(targetType, id, buffId) : nullptr;
}

// Announces the completion first, then looks for a target that matches kind, id and buff exactly.
// Normal levels count it down. Reward levels count reward props up and everything else down. In
// other modes only the announcement happens.
void Cloud_Level::CheckCompleteTask(int id, TargetTranType targetType, int completeTargetNum, int buffId) {
    onCheckCompleteTask(id, targetType, completeTargetNum, buffId);
    TargetEntry* entry = FindTarget(targetType, id, buffId);
    if (!entry) return;
    PMLevelDataManager* levels = PMLevelDataManager::InstanceNotAutoCreate();
    const FruitEditorLevelData* level = levels ? levels->currentLevelData.get() : nullptr;
    const LevelMode mode = level ? level->levelMode : LevelMode::Normal;
    if (mode == LevelMode::Normal) {
        RefreshTarget(*entry, completeTargetNum);
    } else if (mode == LevelMode::Reward) {
        MapPropLoadHelper* props = MapPropLoadHelper::InstanceNotAutoCreate();
        const cfg::MapPropItem* row =
            props && props->_LB_MapPropItem ? props->_LB_MapPropItem->GetById(entry->targetId) : nullptr;
        if (row && row->IsRewardItem)
            RefreshRewardTarget(*entry, completeTargetNum);
        else
            RefreshTarget(*entry, completeTargetNum);
    }
}
