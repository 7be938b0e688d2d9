/*
 * Runs the dropper's cycle: pick a level, hang a waiting piece, drop it on request, then make the
 * next one after a delay. InitSet must come first, since it creates the cool-down timer and the
 * piece pool that the other methods use. _tempPlumora holds the waiting piece and _bubbleNextLvl
 * the level AddPlumora gives to the next one, so a caller sets that level, adds the piece and then
 * stores a new level. A loaded special item takes the place of a single drop while the waiting
 * piece stays hidden. The box queries walk the pool's live list and filter it in different ways.
 */
#include "play/Cloud.h"

#include <algorithm>
#include <functional>

#include "config/ConfigController.h"
#include "config/TabrelConfigController.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Guid.h"
#include "engine/core/RandomGenerator.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "play/GameMediation.h"
#include "play/ParticleManager.h"
#include "play/PlayHooks.h"
#include "play/SkinLoader.h"
#include "player/GlobalDataManager.h"

namespace {

// With no config manager or no settings loaded, the default value written in GameSettingConfig
// applies, so the timer still gets a duration.
float DropColdTime() {
    ConfigController* config = ConfigController::Instance();
    const GameSettingConfig* settings = config ? config->GetGameSettingConfig() : nullptr;
    return settings ? settings->dropColdTime : GameSettingConfig{}.dropColdTime;
}

eng::Vec2 LocalXY(const eng::Node& node) {
    eng::Vec3 p = node.GetLocalPosition();
    return {p.x, p.y};
}

}  // namespace

Cloud::Cloud() { WantUpdate(); }

// Copies just the members listed in Fields. Pool, timer, waiting piece and handlers start empty,
// so a clone needs its own InitSet before it can drop anything.
Cloud::Cloud(const Cloud& other) : eng::Component(other), IPlumoraCreater(other) {
    eng::CopyFields(*this, other);
    WantUpdate();
}

Cloud::~Cloud() = default;

void Cloud::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }

// Drop handlers registered earlier are removed here, so they have to be added after this call.
void Cloud::InitSet(Plumora* templatePm) {
    BeforeInitSet();
    template_Plumora = templatePm;
    pMDropHandlers.clear();
    timer_Stopwatch_Cloud = std::make_unique<Timer_Stopwatch>(DropColdTime());
    // The callbacks can hold a plain this because the timer belongs to this object and is
    // destroyed with it. They are the link between the timer and isReady, which DropPM tests.
    timer_Stopwatch_Cloud->onFinish = [this] { isReady = true; };
    timer_Stopwatch_Cloud->onRestart = [this] { isReady = false; };
    timer_Stopwatch_Cloud->Restart();
    isReady = false;
    gObjPool = std::make_unique<GObjPool_WithPopList<Plumora>>(tans_PlumoraParent.Get(), templatePm, 0);
    gObjPool->MakeAhead(kPiecesAhead);
    plumoras_Temp.reserve(kPiecesAhead);
    // A tap hit-tests the box's canvas, pieces and all: its list has room for a full box from the start. A
    // piece's face comes with its skin later: a body and two expressions.
    constexpr std::size_t kFaceGraphics = 3;
    eng::Node* box = tans_PlumoraParent.Get();
    if (box && templatePm && eng::CanvasSystem::Current()) {
        // A template with 2 graphics counts as 2 + 3 = 5, so 64 pieces ask for room for 320
        // entries. Inactive graphics are counted too.
        const std::size_t perPiece =
            templatePm->GetNode()->GetComponentsInChildren<eng::Graphic>(true).size() + kFaceGraphics;
        eng::CanvasSystem::Current()->KeepHitTargetRoom(*box, perPiece * kPiecesAhead);
    }
    AfterInitSet();
}

void Cloud::OnEnable() {
    if (isAutoLoadSkin)
        if (SkinLoader* slot = cloudSkinLoader.Get()) slot->SetData(cfg::SkinType::Cloud);
}

void Cloud::Update() {
    BeforeUpdate();
    if (timer_Stopwatch_Cloud) timer_Stopwatch_Cloud->Update();
    AfterUpdate();
}

// Weighted pick: r is drawn from 1 to the sum, then each weight is subtracted until one covers the
// rest. With the default weights 9, 8, 7, 6, 5 the sum is 35; r = 20 becomes 11 after the first
// and 3 after the second, and 7 >= 3 gives level 3. So level 1 owns draws 1 to 9 and level 5 owns
// 31 to 35. A weight list shorter than curMaxLevel limits the levels that can come up.
int Cloud::_GetPlumoraLevel() {
    GlobalDataManager* global = GlobalDataManager::Instance();
    static const std::vector<int> kDefaultWeights{9, 8, 7, 6, 5};
    const std::vector<int>& weights = global ? global->EvaluateRand : kDefaultWeights;
    const int count = std::min<int>(curMaxLevel, static_cast<int>(weights.size()));
    int sum = 0;
    for (int i = 0; i < count; ++i) sum += weights[i];
    int r;
    if (pickDraw) {
        r = pickDraw(sum);
    } else {
        eng::RandomGenerator generator(static_cast<std::uint32_t>(eng::NewGuidHash()));
        r = generator.Range(1, sum + 1);
    }
    for (int i = 0; i < count; ++i) {
        if (weights[i] >= r) return i + 1;
        r -= weights[i];
    }
    return 0;
}

void Cloud::RefreshNextPM() { _bubbleNextLvl = _GetPlumoraLevel(); }

// Pooled pieces keep their callbacks between uses, so a piece already wired by this Cloud is left
// alone, while one wired by another is wired again. The callbacks hold a handle, so a merge that
// ends after the Cloud is gone raises nothing. The piece must not be null.
void Cloud::WirePiece(Plumora* pm) {
    SetPMOnMergeAction(pm);
    if (pm->afterMergeCreatePM && pm->afterMergeCreateWiredBy.Get() == this) return;
    eng::Handle<Cloud> self(this);
    pm->afterMergeCreatePM = [self](Plumora* made) {
        if (Cloud* cloud = self.Get()) cloud->afterMergeCreatePM(made);
    };
    pm->afterMergeCreateWiredBy = eng::Handle<eng::Object>(this);
}

void Cloud::SetPMOnMergeAction(Plumora* pm) {
    if (!pm || (pm->onMerge && pm->onMergeWiredBy.Get() == this)) return;
    eng::Handle<Cloud> self(this);
    pm->onMerge = [self](int level, eng::Vec3 pos) {
        if (Cloud* cloud = self.Get()) cloud->onMerge(level, pos);
    };
    pm->onMergeWiredBy = eng::Handle<eng::Object>(this);
}

// Returns null before InitSet or when the pool gives nothing. The piece is refreshed and wired at
// each use, whether it is new or reused, but it gets no level here: the caller sets that.
Plumora* Cloud::GetANewPM(eng::Node* parent) {
    if (!gObjPool) return nullptr;
    Plumora* pm = gObjPool->GetObj();
    if (!pm) return nullptr;
    if (parent) pm->node().SetParent(parent, true);
    pm->RefreshPM(this);
    WirePiece(pm);
    return pm;
}

std::vector<Plumora*> Cloud::GetAllPMs() {
    std::vector<Plumora*> out;
    if (!gObjPool) return out;
    out.reserve(gObjPool->poplist.size());
    for (const auto& h : gObjPool->poplist)
        if (Plumora* pm = h.Get()) out.push_back(pm);
    return out;
}

// Narrower than GetAllPMs: the piece must be active in the hierarchy and have an enabled collider.
// The test looks at the collider and not at the layer, unlike the landed-piece queries below.
std::vector<Plumora*> Cloud::GetAllPMs_InContainer() {
    std::vector<Plumora*> out;
    if (!gObjPool) return out;
    for (const auto& h : gObjPool->poplist) {
        Plumora* pm = h.Get();
        if (!pm || !pm->node().ActiveInHierarchy()) continue;
        eng::CircleCollider2D* c = pm->_collider.Get();
        if (c && c->IsEnabled()) out.push_back(pm);
    }
    return out;
}

void Cloud::ForgetIfWaiting(Plumora* pm) {
    if (pm && _tempPlumora.Get() == pm) _tempPlumora = nullptr;
}

void Cloud::RecyclePM(Plumora* pm, bool /*isMerge*/) { RecyclePM(pm); }

void Cloud::RecyclePM(Plumora* pm) {
    if (!gObjPool || !pm) return;
    // A waiting piece sent back by anyone is no longer waiting: a later drop must not take a pooled piece.
    ForgetIfWaiting(pm);
    gObjPool->RecycleObj(pm);
}

void Cloud::RecycleAll() {
    if (!gObjPool) return;
    gObjPool->RecycleOutlist();
    // The waiting piece was among them.
    _tempPlumora = nullptr;
}

// A piece counts by its top edge: anchored y 100 with height 60 gives 130. One without a
// RectTransform is listed but cannot be highest or lowest, and both pointers are null when no
// piece qualifies. The result refers to plumoras_Temp, so copy the list if it must survive another
// call.
Cloud::HighestPM Cloud::GetPMs_HighestPM() {
    plumoras_Temp.clear();
    Plumora* highest = nullptr;
    Plumora* lowest = nullptr;
    float highTop = 0, lowTop = 0;
    Plumora* waiting = _tempPlumora.Get();
    if (gObjPool) {
        for (const auto& h : gObjPool->poplist) {
            Plumora* pm = h.Get();
            if (!pm || pm == waiting || pm->node().GetLayer() != pm->PMLayerName()) continue;
            plumoras_Temp.push_back(pm);
            eng::RectTransform* rect = pm->rectTransform.Get();
            if (!rect) continue;
            const float top = rect->GetAnchoredPosition().y + rect->GetHeight() / 2;
            if (!highest || top > highTop) highest = pm, highTop = top;
            if (!lowest || top < lowTop) lowest = pm, lowTop = top;
        }
    }
    return {plumoras_Temp, highest, lowest};
}

std::vector<FruitData> Cloud::GetFruitDatas() {
    std::vector<FruitData> out;
    GetFruitDatas(out);
    return out;
}

void Cloud::GetFruitDatas(std::vector<FruitData>& out) {
    out.clear();
    if (!gObjPool) return;
    // At most one allocation, ahead of a filling box rather than one per piece added.
    if (out.capacity() < gObjPool->poplist.size()) out.reserve(2 * gObjPool->poplist.size());
    Plumora* waiting = _tempPlumora.Get();
    for (const auto& h : gObjPool->poplist) {
        Plumora* pm = h.Get();
        if (!pm || pm == waiting || !pm->InBox()) continue;
        if (std::optional<FruitData> record = pm->SaveRecord()) out.push_back(*record);
    }
}

int Cloud::CountLandedPMs() {
    if (!gObjPool) return 0;
    Plumora* waiting = _tempPlumora.Get();
    int n = 0;
    for (const auto& h : gObjPool->poplist) {
        Plumora* pm = h.Get();
        n += pm && pm != waiting && pm->InBox();
    }
    return n;
}

// Clearing the handle makes a second call harmless, and the routine's own reset below does the
// same once its wait is over.
void Cloud::StopCreatePlumora() {
    if (createRoutine_.Valid()) StopRoutine(createRoutine_);
    createRoutine_ = {};
}

// Without a generatePoint the node stays where it is but still grows from 0 to full scale.
void Cloud::PopIn(eng::Node* n) {
    eng::Node* point = generatePoint.Get();
    if (!n) return;
    if (point) n->SetPosition(point->GetPosition());
    n->SetLocalScale(0);
    eng::tween::Scale(eng::Handle<eng::Node>(n), 1.0f, kPopInTime);
}

// The pending next-piece step is stopped first; otherwise it could fire in the new game and
// replace the next level picked here.
void Cloud::Refresh() {
    StopCreatePlumora();
    if (Plumora* waiting = _tempPlumora.Get()) {
        _tempPlumora = nullptr;
        RecyclePM(waiting);
    }
    RecycleAll();
    if (timer_Stopwatch_Cloud) timer_Stopwatch_Cloud->Restart();
    // Two picks are needed: this one is consumed by AddPlumora for the waiting piece, and the one
    // after it becomes the level announced as next.
    _bubbleNextLvl = _GetPlumoraLevel();
    AddPlumora();
    _bubbleNextLvl = _GetPlumoraLevel();
    Plumora* now = _tempPlumora.Get();
    onAddNewPlumora(now ? now->cur_level : 0, _bubbleNextLvl);
}

// The guard on _tempPlumora keeps it to one waiting piece, so callers that want a different one
// must recycle the old one first. If no piece can be had, _tempPlumora stays empty and DropPM
// refuses.
void Cloud::AddPlumora() {
    if (_tempPlumora) return;
    Plumora* pm = GetANewPM(generatePoint.Get());
    if (!pm) return;
    pm->DisabelPlumora();
    pm->SetPlumora(_bubbleNextLvl, true);
    _tempPlumora = pm;
    PopIn(pm->GetNode());
    // A piece made while a special item is loaded waits hidden behind it, as one loaded later would.
    if (customDroper) {
        pm->node().SetLocalScale(1);
        pm->node().SetActive(false);
    }
}

void Cloud::Reload(int now, int next) {
    // The levels given here replace whatever a pending next-piece step would pick.
    StopCreatePlumora();
    if (Plumora* waiting = _tempPlumora.Get()) {
        _tempPlumora = nullptr;
        RecyclePM(waiting);
    }
    // AddPlumora reads its level from this member, so now is stored just long enough to make the
    // piece and next then takes its place.
    _bubbleNextLvl = now;
    AddPlumora();
    _bubbleNextLvl = next;
    onAddNewPlumora(now, next);
}

// The current next level is passed by value, so it survives being overwritten with now inside the
// other overload.
void Cloud::Reload(int now) { Reload(now, _bubbleNextLvl); }

bool Cloud::DropPM() {
    if (!isReady || !_tempPlumora || GameMediation::m_GameState() != GameState::playing) return false;
    // The cool-down restarts before any listener or handler runs, for an item as well as for a
    // piece.
    if (timer_Stopwatch_Cloud) timer_Stopwatch_Cloud->Restart();
    if (ICloudDroper* item = customDroper) {
        eng::Node* obj = item->ICloudDroperObj();
        if (obj) obj->SetParent(tans_PlumoraParent.Get(), true);
        item->EnableDroper({0, StartSpeed});
        if (Plumora* waiting = _tempPlumora.Get()) waiting->node().SetActive(true);
        onDropCustomPlumora(item);
        const eng::Vec3 world = obj ? obj->GetPosition() : eng::Vec3{};
        const eng::Vec2 local = obj ? LocalXY(*obj) : eng::Vec2{};
        // The walk uses a copy, so a handler may add or remove handlers during its call without
        // breaking the loop.
        std::vector<IPMDropHandler*> handlers = pMDropHandlers;
        for (IPMDropHandler* h : handlers) h->OnCustomPMDrop(item, world, local);
        // Cleared after the handlers, which can therefore still see the item through
        // GetCustomLoaded. No next piece is scheduled, because the waiting one hidden behind the
        // item has just been shown again.
        customDroper = nullptr;
    } else {
        _DropPM();
    }
    if (isPlayDropSound)
        if (const auto* sounds = TabrelConfigController::Instance()->GetSoundConfig())
            PlayHooks::PlaySound2D(sounds->DropPM(), 1, false);
    return true;
}

void Cloud::_DropPM() {
    Plumora* pm = _tempPlumora.Get();
    if (!pm) return;
    // A piece that is still hidden is only shown; it stays the waiting piece and no next one is
    // scheduled.
    if (!pm->node().ActiveSelf()) {
        pm->node().SetActive(true);
        return;
    }
    // The piece moves into the box before it is enabled, and handlers run after both, so the local
    // position they get is measured in the box.
    pm->node().SetParent(tans_PlumoraParent.Get(), true);
    pm->EnablePlumora({0, StartSpeed});
    onDropPlumora(pm);
    const eng::Vec3 world = pm->node().GetPosition();
    const eng::Vec2 local = LocalXY(pm->node());
    auto handlers = dropWalks_.Lend();
    handlers->assign(pMDropHandlers.begin(), pMDropHandlers.end());
    for (IPMDropHandler* h : *handlers) h->OnPMDrop(pm, world, local);
    // During the callbacks above, GetNowPM still returns the dropped piece. It must be empty
    // before the routine runs, or AddPlumora would return without making a new one.
    _tempPlumora = nullptr;
    StopCreatePlumora();
    createRoutine_ = StartRoutine(_CreatePlumora());
}

eng::Routine Cloud::_CreatePlumora() {
    // A cool-down of 1 s gives a wait of 0.5 s, so the next piece is hanging before the following
    // drop is allowed.
    const float wait = timer_Stopwatch_Cloud ? timer_Stopwatch_Cloud->time / 2 : 0;
    co_yield eng::WaitForSeconds{wait};
    // The handle is dropped before the event is raised, so a listener that calls Refresh or Reload
    // does not try to stop the routine it is running in.
    createRoutine_ = {};
    AddPlumora();
    _bubbleNextLvl = _GetPlumoraLevel();
    Plumora* now = _tempPlumora.Get();
    onAddNewPlumora(now ? now->cur_level : 0, _bubbleNextLvl);
}

// Handlers are not owned and must be removed before they are destroyed. One added twice is called
// twice per drop, and each removal takes out one entry.
void Cloud::AddIPMDropHandler(IPMDropHandler* handler) {
    if (handler) pMDropHandlers.push_back(handler);
}

void Cloud::RemoveIPMDropHandler(IPMDropHandler* handler) {
    auto it = std::find(pMDropHandlers.begin(), pMDropHandlers.end(), handler);
    if (it != pMDropHandlers.end()) pMDropHandlers.erase(it);
}

void Cloud::PlayMergeEffect(int level, eng::Vec3 worldPos) const {
    ParticleManager* effects = ParticleManager::InstanceNotAutoCreate();
    if (effects && effects->UIPlumoraParticle) effects->UIPlumoraParticle->AddParticleByPosAndLevel(worldPos, level);
}

// Loading the item that is already loaded changes nothing. Replacing another one shows the waiting
// piece for a moment through UnloadCustom, and the end of this method hides it again.
void Cloud::Reload(ICloudDroper* item) {
    if (!item || item == customDroper) return;
    // Only one item fits: one already loaded goes back to its owner rather than hanging there forever.
    if (customDroper) UnloadCustom(customDroper);
    customDroper = item;
    item->DisabeDroper();
    if (eng::Node* obj = item->ICloudDroperObj()) {
        obj->SetActive(true);
        if (eng::Node* point = generatePoint.Get()) obj->SetParent(point, true);
        PopIn(obj);
    }
    eng::Handle<Cloud> self(this);
    item->customAction([self](const std::string& key, const std::any& value) {
        if (Cloud* cloud = self.Get()) cloud->onTriggerCustomDroper(key, value);
    });
    PlayMergeEffect(1, node().GetPosition());
    if (Plumora* waiting = _tempPlumora.Get()) {
        // Hidden mid-pop it would come back at that scale.
        waiting->node().SetLocalScale(1);
        waiting->node().SetActive(false);
    }
}

// A null item means whatever is loaded; an item other than the loaded one is ignored. The callback
// is removed before Recycle, so an item back with its owner no longer reports here.
void Cloud::UnloadCustom(ICloudDroper* item) {
    if (!customDroper || (item && item != customDroper)) return;
    ICloudDroper* loaded = customDroper;
    loaded->customAction(nullptr);
    loaded->Recycle();
    customDroper = nullptr;
    if (Plumora* waiting = _tempPlumora.Get()) {
        PlayMergeEffect(waiting->cur_level, node().GetPosition());
        waiting->node().SetActive(true);
    }
}

void Cloud::ShowTargetLine() {
    eng::Node* start = line_Start.Get();
    eng::Image* line = img_Line.Get();
    if (!start || !line) return;
    const eng::Vec3 from = start->GetPosition();
    hit = eng::PhysicsWorld::Of(node()).Raycast({from.x, from.y}, {0, -1}, eng::kInfiniteDistance, _lineLayerMask);
    if (!hit) return;
    const float hitLocalY = node().InverseTransformPoint({hit->point.x, hit->point.y, 0}).y;
    auto* startRect = start->GetComponent<eng::RectTransform>();
    const float startY = startRect ? startRect->GetAnchoredPosition().y : start->GetLocalPosition().y;
    if (auto* rect = line->node().GetComponent<eng::RectTransform>())
        rect->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Vertical, startY - hitLocalY);
    // The line's top is put at the ray's start, from which its height reaches down to the hit.
    line->node().SetPosition(from);
    line->node().SetActive(true);
}

void Cloud::HideTargetLine() {
    if (eng::Image* line = img_Line.Get()) line->node().SetActive(false);
}
