/*
 * Carries a merge buff from its hand-out to the effect it fires. OnRun hangs its pictures on the
 * owner piece and subscribes to the merge event; the event reaches RecycleWithAfterMerge, which
 * records the combo and passes on to one of two hooks of the derived class. The remaining methods
 * are the building blocks for those hooks: bombs, crosses, copters and the change of many pieces
 * to one level. Effects that finish later work from handles and copied values, because pieces and
 * buffs are pooled and may be in other use by then.
 */
#include "level/Buff_Merge_PMLevelBase.h"

#include <cmath>
#include <memory>
#include <set>
#include <utility>

#include "app/SoundManager.h"
#include "app/ZelmorDebug.h"
#include "config/ConfigController.h"
#include "config/LevelModeTables.h"
#include "config/PlumoraSizeConfig.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/Records.h"
#include "config/cfg/TableClasses.h"
#include "engine/anim/SkeletalAnimation.h"
#include "engine/anim/SkeletalData.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "engine/task/Task.h"
#include "level/Cloud_Level.h"
#include "level/LevelModeItemMgr.h"
#include "level/LevelModeItem_AllPMBeSame.h"
#include "level/LevelModeItem_Bomb.h"
#include "level/LevelModeItem_Copter.h"
#include "level/MergeBuffHandler.h"
#include "level/Plumora_Level.h"
#include "play/LevelManger.h"
#include "player/GlobalDataManager.h"

namespace {

// Blast radii of the level items are margins in the piece's local units (box units).
constexpr float kBombRadiusMargin = 0.2f;

// A missing audio row or an empty file name means silence, not an error.
void PlayRowSound(const cfg::CommonAudioData* audio) {
    if (!audio || audio->FileName.empty()) return;
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySound2D(audio->FileName, 1, false);
}

// Null when the owner is missing or is not a level piece; callers then leave the item under its
// present parent or skip the effect.
Cloud_Level* CloudOf(IBuff_Merge_PMLevel* owner) {
    Plumora* pm = owner ? owner->plumora() : nullptr;
    auto* level = dynamic_cast<Plumora_Level*>(pm);
    return level ? level->LevelCloud() : nullptr;
}

// Answers 0 for a piece without a collider, so a bomb sized from it is left with just the fixed
// margin.
float ColliderRadius(const Plumora* pm) {
    const eng::CircleCollider2D* c = pm ? pm->_collider.Get() : nullptr;
    return c ? c->GetRadius() : 0;
}

// Asks for the manager without creating it; 11 stands in while there is none.
int TopLevel() {
    GlobalDataManager* global = GlobalDataManager::InstanceNotAutoCreate();
    return global ? global->maxLevel : 11;
}

// A display-only copy of a piece for a copter to carry: level and buff as given, from the piece's dropper.
Plumora_Level* DisplayPiece(IPlumoraCreater* creater, eng::Node* parent, int level, int buffId) {
    auto* pm = creater ? dynamic_cast<Plumora_Level*>(creater->GetANewPM(parent)) : nullptr;
    if (!pm) return nullptr;
    pm->SetPlumora(level, false);
    if (buffId >= 0) pm->AddBuff(buffId);
    pm->SetOnlyShow(true);
    return pm;
}

// The handle alone is not enough: a pooled piece can be recycled and handed out again as the same
// object. The generation noted at launch must still match, or the piece now belongs to someone
// else and is left alone. Display mode is switched off before the recycle, so it does not follow
// the piece into the pool.
void ReturnDisplayPiece(const eng::Handle<Plumora_Level>& h, std::uint32_t use) {
    Plumora_Level* pm = h.Get();
    if (!pm || pm->Generation() != use) return;
    pm->SetOnlyShow(false);
    pm->Recycle(false);
}

// Everything a volley needs after the call that started it has returned. Levels, buff ids and
// positions are plain copies; the cloud and the carried piece are handles, since either can go
// away between two launches.
struct CopterLaunch {
    eng::Vec3 pos;
    int num = 0;
    IPlumoraCreater* creater = nullptr;
    eng::Handle<Cloud_Level> cloud;
    eng::Handle<Plumora_Level> me;  // read again at each launch when meLevel is not captured
    int meLevel = 0;
    bool readMeLevelPerCopter = false;
    // For both buff ids -1 means that the display piece gets no buff.
    int meBuff = -1;
    bool withOther = false;
    int otherLevel = -1;
    int otherBuff = -1;
    eng::Vec3 meWorld{}, otherWorld{};
    std::function<void(eng::Vec3)> callback;
};

// What every copter launch captures at once; null without a piece to carry.
std::shared_ptr<CopterLaunch> NewLaunch(eng::Vec3 pos, int num, Plumora_Level* me, int buffId,
                                        std::function<void(eng::Vec3)> callback) {
    if (!me) return nullptr;
    auto launch = std::make_shared<CopterLaunch>();
    launch->pos = pos;
    launch->num = num;
    launch->creater = me->GetPMCreater();
    launch->cloud = me->LevelCloud();
    launch->me = me;
    launch->meLevel = me->cur_level;
    launch->meBuff = buffId;
    launch->callback = std::move(callback);
    return launch;
}

// Runs as a coroutine that shares ownership of the launch data, so the data lives as long as the
// volley. With num 3 the copters start at about 0, 300 and 600 ms; with num 0 or less none starts.
eng::Task<void> StartCopters(std::shared_ptr<CopterLaunch> launch) {
    for (int i = 0; i < launch->num; ++i) {
        Cloud_Level* cloud = launch->cloud.Get();
        LevelModeItemMgr* items = LevelModeItemMgr::Instance();
        auto* copter = items ? items->Get<LevelModeItem_Copter>("LevelModeItem_Copter") : nullptr;
        // Losing the cloud or getting no copter ends the whole volley, not just this launch.
        if (!cloud || !copter) co_return;
        copter->node().SetParent(cloud->tranAnimParent.Get(), false);
        copter->node().SetLocalScale(1);
        copter->node().SetPosition(launch->pos);
        // The level captured at the call is the fallback. When rereading is asked for and the
        // piece still resolves, its present level wins, so later copters can show a newer level
        // than earlier ones.
        int level = launch->meLevel;
        if (launch->readMeLevelPerCopter)
            if (Plumora_Level* me = launch->me.Get()) level = me->cur_level;
        Plumora_Level* a = DisplayPiece(launch->creater, copter->GetNode(), level, launch->meBuff);
        Plumora_Level* b = launch->withOther
                               ? DisplayPiece(launch->creater, copter->GetNode(), launch->otherLevel, launch->otherBuff)
                               : nullptr;
        eng::Handle<Plumora_Level> ha(a), hb(b);
        // Generations are noted while the pieces are surely ours; the landing compares them before
        // giving the pieces back.
        const std::uint32_t ua = a ? a->Generation() : 0, ub = b ? b->Generation() : 0;
        // The caller's callback runs first and the display pieces are returned afterwards. The
        // lambda copies what it needs and does not depend on the coroutine still running.
        auto landed = [callback = launch->callback, ha, hb, ua, ub](eng::Vec3 at) {
            if (callback) callback(at);
            ReturnDisplayPiece(ha, ua);
            ReturnDisplayPiece(hb, ub);
        };
        if (launch->withOther)
            copter->SetData(a ? a->GetNode() : nullptr, launch->meWorld, b ? b->GetNode() : nullptr, launch->otherWorld,
                            landed);
        else
            copter->SetData(a ? a->GetNode() : nullptr, landed);
        // The holders carry the box's scale: a carried piece keeps its size in box units.
        for (Plumora_Level* carried : {a, b})
            if (carried) carried->node().SetLocalScale(1);
        // Copters alternate between two opposite directions: numbers 0 and 2 get +z, number 1 gets
        // -z.
        copter->dir = i % 2 == 0 ? eng::Vec3{0, 0, 1} : eng::Vec3{0, 0, -1};
        copter->Run();
        co_await eng::Delay(Buff_Merge_PMLevelBase::kCopterGapMs);
    }
}

}  // namespace

// Copies just the three handles listed in Fields. The owner pointer and the merge subscription
// start empty, so a clone never reacts to the merges of its template's piece.
Buff_Merge_PMLevelBase::Buff_Merge_PMLevelBase(const Buff_Merge_PMLevelBase& other) : BuffBaseAdapted(other) {
    eng::CopyFields(*this, other);
}

void Buff_Merge_PMLevelBase::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }

// Picks the looping animations by buff id. A graphic whose skeleton lacks the named animation is
// hidden, while one with no name in the table is left as it is.
void Buff_Merge_PMLevelBase::OnInit() {
    const auto* animations = TabrelConfigController::Instance()->GetLB_PMSkin_LevelModel_SpinAni_Rel();
    auto start = [](eng::SkeletalAnimation* graphic, const std::string* name) {
        if (!graphic || !name) return;
        if (graphic->HasAnimation(*name))
            graphic->SetAnimation(0, *name, true);
        else
            graphic->node().SetActive(false);
    };
    if (!animations) return;
    start(ostrelGraphic_BG.Get(), cfg::BuffEffectBack(*animations, id()));
    start(ostrelGraphic_FG.Get(), cfg::BuffEffectFront(*animations, id()));
}

void Buff_Merge_PMLevelBase::OnRun() {
    if (data()) PlayRowSound(data()->AudioCreated_Ref);
    if (!buff_PMLevel) return;
    eng::Handle<Buff_Merge_PMLevelBase> self(this);
    // The subscription captures a handle, so an event that arrives after the buff is destroyed is
    // dropped. Keeping the result in onMerge_ is what lets OnFinish end it.
    onMerge_ = buff_PMLevel->afterMerge_Level().Subscribe([self](Plumora_Level* me, Plumora_Level* other) {
        if (Buff_Merge_PMLevelBase* b = self.Get()) b->RecycleWithAfterMerge(me, other);
    });
    const PlumoraSizeConfig* sizes =
        (ConfigController::Instance() ? ConfigController::Instance()->GetPlumoraLevelSizeConfig() : nullptr);
    const PlumoraSizeData* one = sizes ? sizes->Find(1) : nullptr;
    // The pictures are drawn for a level 1 piece and scaled by the size ratio: with a level 1 size
    // of 50, a piece of size 100 gives scale 2. A missing or non-positive size skips the step and
    // avoids a division by zero.
    if (one && one->size > 0) node().SetLocalScale(buff_PMLevel->GetSize() / one->size);
    // The anchors take the pictures a frame later, once the piece has its new level's layout.
    eng::Handle<eng::SkeletalAnimation> bg = ostrelGraphic_BG, fg = ostrelGraphic_FG;
    IBuff_Merge_PMLevel* owner = buff_PMLevel;
    // The values are passed as parameters, not captured: a coroutine keeps its parameters in its
    // own frame, whereas captures live in the lambda object, which is gone once this statement
    // ends.
    [](eng::Handle<Buff_Merge_PMLevelBase> me, IBuff_Merge_PMLevel* ownerPm, eng::Handle<eng::SkeletalAnimation> back,
       eng::Handle<eng::SkeletalAnimation> front) -> eng::Task<void> {
        co_await eng::NextFrame();
        Buff_Merge_PMLevelBase* buff = me.Get();
        // During the frame waited, the buff may have finished or moved to another piece. Without
        // this test its pictures would be hung on a piece it no longer rides; the owner pointer is
        // used only after it passes.
        if (!buff || !buff->isRun() || buff->buff_PMLevel != ownerPm) co_return;
        if (back) back->node().SetParent(ownerPm->GetBuffShowBG(), false);
        if (front) front->node().SetParent(ownerPm->GetBuffShowFG(), false);
    }(self, owner, bg, fg)
                                                         .Forget();
    if (bg) bg->timeScale = 1;
    if (fg) fg->timeScale = 1;
}

// Undoes OnRun so the buff can be handed out again: the merge event is released, the pictures
// return from the piece's anchors to the buff's own node, and the scale goes back to 1. Pictures
// left on the anchors would stay with the piece.
void Buff_Merge_PMLevelBase::OnFinish() {
    onMerge_.Release();
    for (eng::SkeletalAnimation* g : {ostrelGraphic_BG.Get(), ostrelGraphic_FG.Get()})
        if (g && buffEff) g->node().SetParent(buffEff.Get(), false);
    node().SetLocalScale(1);
}

// The optional keeps a real rank of 0 apart from an id that the ladder does not list; only the
// latter is logged.
int Buff_Merge_PMLevelBase::TriggerComboOf(int buffId) {
    const auto* ladder = TabrelConfigController::Instance()->GetLB_BuffLevelConfig();
    std::optional<std::int32_t> rank = ladder ? cfg::BuffRank(*ladder, buffId) : std::nullopt;
    if (!rank) {
        ZelmorDebug::LogError(eng::Format("buff等级表中没有{0}，按0连击计", buffId));
        return 0;
    }
    return *rank;
}

// Decides between the two hooks by the partner's buff slot. A null partner, a partner without a
// slot and one with an empty slot all count as plain. The combo is recorded before the hook runs,
// while both buffs can still be read.
void Buff_Merge_PMLevelBase::RecycleWithAfterMerge(Plumora_Level* me, Plumora_Level* other) {
    if (data()) PlayRowSound(data()->AudioMerge_Ref);
    LevelManger* stats = LevelManger::Instance();
    MergeBuffHandler* otherSlot = other ? other->mergeBuffHandler.Get() : nullptr;
    if (!otherSlot || otherSlot->count() == 0) {
        if (stats) stats->AddTriggedCombo(TriggerComboOf(id()));
        OnRecycleWithAfterMerge_WithNoBuffPM(me, other);
        return;
    }
    const int a = TriggerComboOf(id());
    // GetBuff is dereferenced directly, relying on the count checked above being non-zero.
    const int b = TriggerComboOf(otherSlot->GetBuff()->id());
    if (stats) {
        // The lower rank is passed first, so the same pair is recorded alike whichever buff fired:
        // ranks 3 and 1 give (1, 3), as do 1 and 3.
        if (b < a)
            stats->AddComboMerge(b, a);
        else
            stats->AddComboMerge(a, b);
    }
    OnRecycleWithAfterMerge_WithBuffPM(me, other);
}

// Text that parses to infinity or NaN is treated like a missing value, which keeps such numbers
// out of the radius arithmetic. Zero and negative values pass unchanged.
float Buff_Merge_PMLevelBase::FloatParam(const char* key, float fallback) const {
    std::optional<float> v = data() ? cfg::ParamAsFloat(data()->ParamsDic, key) : std::nullopt;
    if (v && std::isfinite(*v)) return *v;
    ZelmorDebug::LogError(eng::Format("buff{0}的参数{1}缺失或不是数字，用{2}", id(), key, fallback));
    return fallback;
}

// Checks only that a whole number is present; its range is left to the caller.
int Buff_Merge_PMLevelBase::IntParam(const char* key, int fallback) const {
    std::optional<std::int32_t> v = data() ? cfg::ParamAsInt(data()->ParamsDic, key) : std::nullopt;
    if (v) return *v;
    ZelmorDebug::LogError(eng::Format("buff{0}的参数{1}缺失或不是数字，用{2}", id(), key, fallback));
    return fallback;
}

eng::Vec3 Buff_Merge_PMLevelBase::WorldPos() const { return node().GetPosition(); }

// Works without a buff instance, so a delayed landing can call it after the buff is back in its
// pool. The radius is in the piece's local units, and the caller supplies the factor to world
// units.
void Buff_Merge_PMLevelBase::LaunchBomb(Cloud_Level* cloud, const char* templateName, eng::Vec2 position, float radius,
                                        float worldPerLocal, int bombTime) {
    LevelModeItemMgr* items = LevelModeItemMgr::Instance();
    auto* bomb = items ? items->Get<LevelModeItem_Bomb>(templateName) : nullptr;
    if (!bomb) return;
    if (cloud) bomb->node().SetParent(cloud->tranAnimParent.Get(), false);
    // Scale and position are set after the parent: the local scale is relative to the parent, and
    // the world position has to hold under the new one.
    bomb->node().SetLocalScale(1);
    bomb->node().SetPosition({position.x, position.y, 0});
    // The margin is added before the conversion to world units. Radius 1 with 0.5 world units per
    // local unit gives 1.2 local and 0.6 world.
    const float local = radius + kBombRadiusMargin;
    bomb->SetData(position, local, local * worldPerLocal, bombTime);
    bomb->Run();
}

// Maps the local point (1, 0, 0) to the world and takes its x distance from the piece: 2.5 against
// 2 gives 0.5. With no owner the factor is 1.
float Buff_Merge_PMLevelBase::WorldPerLocal() const {
    Plumora* pm = buff_PMLevel ? buff_PMLevel->plumora() : nullptr;
    if (!pm) return 1;
    return std::fabs(pm->node().TransformPoint({1, 0, 0}).x - pm->node().GetPosition().x);
}

// Takes the cloud and the scale from the owner at this moment, so it is meant for calls made while
// the buff is still attached.
void Buff_Merge_PMLevelBase::Bomb(const char* templateName, eng::Vec2 position, float radius, int bombTime) {
    LaunchBomb(CloudOf(buff_PMLevel), templateName, position, radius, WorldPerLocal(), bombTime);
}

void Buff_Merge_PMLevelBase::CircleBomb(eng::Vec2 position, float radius, int bombTime) {
    Bomb("LevelModeItem_Bomb", position, radius, bombTime);
}

void Buff_Merge_PMLevelBase::CircleBomb_Stronger1(eng::Vec2 position, float radius, int bombTime) {
    Bomb("LevelModeItem_Bomb_Stronger1", position, radius, bombTime);
}

// Crosses prefer the map prop layer and fall back to the layer the other items use. They take no
// radius, hence no world scale.
void Buff_Merge_PMLevelBase::LaunchCross(Cloud_Level* cloud, const char* templateName, eng::Vec2 position,
                                         std::optional<float> angle) {
    LevelModeItemMgr* items = LevelModeItemMgr::Instance();
    LevelModeItemBase* cross = items ? items->Get(templateName) : nullptr;
    if (!cross) return;
    if (cloud) {
        eng::Node* layer = cloud->trans_MapPropParent ? cloud->trans_MapPropParent.Get() : cloud->tranAnimParent.Get();
        cross->node().SetParent(layer, false);
    }
    cross->node().SetPosition({position.x, position.y, 0});
    cross->node().SetLocalScale(1);
    // The rotation is written even without an angle, so one left on the item from earlier use
    // cannot show.
    cross->node().SetLocalRotationZ(angle.value_or(0));
    cross->Run();
}

void Buff_Merge_PMLevelBase::Cross(const char* templateName, eng::Vec2 position, std::optional<float> angle) {
    LaunchCross(CloudOf(buff_PMLevel), templateName, position, angle);
}

void Buff_Merge_PMLevelBase::CrossBomb(eng::Vec2 position) { Cross("LevelModeItem_Cross", position, std::nullopt); }
void Buff_Merge_PMLevelBase::CrossBomb_Double(eng::Vec2 position) {
    Cross("LevelModeItem_Cross_Double", position, std::nullopt);
}
void Buff_Merge_PMLevelBase::CrossBomb_3Mul(eng::Vec2 position, float angle) {
    Cross("LevelModeItem_Cross_3Mul", position, angle);
}

// Shared launch of the items that bring pieces to the subject's level. onOne does the work for a
// single piece and must not be empty, because the wrapper calls it unchecked; onUpdate may be
// null.
void Buff_Merge_PMLevelBase::AllSame(const char* templateName, Plumora_Level* subject,
                                     std::function<void(Plumora_Level*, int level)> onOne,
                                     std::function<void(Plumora_Level*, float)> onUpdate) {
    if (!subject) return;
    Cloud_Level* cloud = CloudOf(buff_PMLevel);
    LevelModeItemMgr* items = LevelModeItemMgr::Instance();
    auto* item = items ? items->Get<LevelModeItem_AllPMBeSame>(templateName) : nullptr;
    if (!item) return;
    if (cloud) item->node().SetParent(cloud->tranAnimParent.Get(), false);
    item->node().SetLocalScale(1);
    // The level is fixed as a number here, so the target stays the same even if the subject
    // changes level or is recycled while the item runs.
    const int level = subject->cur_level;
    IPlumoraCreater* creater = buff_PMLevel ? buff_PMLevel->plumoraCreater_Level() : nullptr;
    item->SetData(
        creater, subject, [onOne, level](Plumora_Level* p) { onOne(p, level); }, std::move(onUpdate));
    item->Run();
}

void Buff_Merge_PMLevelBase::AllPMBeSame(Plumora_Level* pm) {
    eng::Handle<Buff_Merge_PMLevelBase> self(this);
    // The blast is sized from the subject's collider, not from that of each piece reached. A
    // radius of 0.5 with boomRadiusMul 2 hands 1 to CircleBomb.
    const float radius = ColliderRadius(pm);
    AllSame(
        "LevelModeItem_AllPMBeSame", pm,
        [self, radius](Plumora_Level* p, int level) {
            Buff_Merge_PMLevelBase* b = self.Get();
            if (!b) return;
            const eng::Vec3 at = p->node().GetPosition();
            b->CircleBomb({at.x, at.y}, radius * b->FloatParam("boomRadiusMul", kDefaultRadiusMul), 1);
            p->SetPlumora(level, false);
        },
        nullptr);
}

// The radius is the caller's and is the same for each piece. The bomb depends on the buff still
// existing, but the level change does not.
void Buff_Merge_PMLevelBase::AllPMBeSame_CircleBomb(Plumora_Level* pm_AllPMBeSame, float radius) {
    eng::Handle<Buff_Merge_PMLevelBase> self(this);
    AllSame(
        "LevelModeItem_AllPMBeSame", pm_AllPMBeSame,
        [self, radius](Plumora_Level* p, int level) {
            const eng::Vec3 at = p->node().GetPosition();
            if (Buff_Merge_PMLevelBase* b = self.Get()) b->CircleBomb({at.x, at.y}, radius, 2);
            p->SetPlumora(level, false);
        },
        nullptr);
}

// The spot is read before the level is set, so the cross starts where the piece stood when it was
// reached.
void Buff_Merge_PMLevelBase::AllPMBeSame_CrossBomb(Plumora_Level* pm_AllPMBeSame) {
    eng::Handle<Buff_Merge_PMLevelBase> self(this);
    AllSame(
        "LevelModeItem_AllPMBeSame", pm_AllPMBeSame,
        [self](Plumora_Level* p, int level) {
            const eng::Vec3 at = p->node().GetPosition();
            if (Buff_Merge_PMLevelBase* b = self.Get()) b->CrossBomb({at.x, at.y});
            p->SetPlumora(level, false);
        },
        nullptr);
}

// Sends one copter from each piece reached, carrying the subject's look and the given buff id. If
// the subject no longer resolves, no copter starts, yet the piece still gets its level.
void Buff_Merge_PMLevelBase::AllPMBeSame_FireCopter(Plumora_Level* pm_AllPMBeSame, int /*FireCopterPMLevel*/,
                                                    int FireCopterPMBuffid) {
    eng::Handle<Buff_Merge_PMLevelBase> self(this);
    eng::Handle<Plumora_Level> subject(pm_AllPMBeSame);
    AllSame(
        "LevelModeItem_AllPMBeSame", pm_AllPMBeSame,
        [self, subject, FireCopterPMBuffid](Plumora_Level* p, int level) {
            if (Buff_Merge_PMLevelBase* b = self.Get())
                b->FireCopter(p->node().GetPosition(), 1, subject.Get(), FireCopterPMBuffid, nullptr);
            p->SetPlumora(level, false);
        },
        nullptr);
}

void Buff_Merge_PMLevelBase::AllPMBeSame_UpBomb(Plumora_Level* pm) {
    eng::Handle<Buff_Merge_PMLevelBase> self(this);
    // The pieces of this launch already bombed half-way.
    auto bombed = std::make_shared<std::set<std::pair<Plumora_Level*, std::uint32_t>>>();
    auto onUpdate = [self, bombed](Plumora_Level* p, float t) {
        // The order of the two tests matters: updates up to and including 0.5 must not enter the
        // piece in the set, or its half-way bomb would be lost.
        if (t <= 0.5f || !bombed->insert({p, p->Generation()}).second) return;
        const eng::Vec3 at = p->node().GetPosition();
        if (Buff_Merge_PMLevelBase* b = self.Get()) b->CircleBomb({at.x, at.y}, ColliderRadius(p) * 2, 2);
    };
    AllSame(
        "LevelModeItem_AllPMBeSame_LongTime", pm,
        [self](Plumora_Level* p, int level) {
            // Raises the piece one level above the subject, capped at the top: with a top of 11,
            // level 10 gives 11 and level 11 stays 11. The radius below is read after this change.
            p->SetPlumora(level + 1 > TopLevel() ? level : level + 1, false);
            const eng::Vec3 at = p->node().GetPosition();
            if (Buff_Merge_PMLevelBase* b = self.Get()) b->CircleBomb({at.x, at.y}, ColliderRadius(p) * 2, 2);
        },
        onUpdate);
}

// Copies the partner's level, buff and position now, because both pieces may be recycled before
// the last copter leaves. The firing buff's own id goes on the display copy of me, whose level
// stays the one read here.
void Buff_Merge_PMLevelBase::FireCopter(eng::Vec3 pos, int num, Plumora_Level* me, Plumora_Level* other,
                                        std::function<void(eng::Vec3)> callback) {
    std::shared_ptr<CopterLaunch> launch = NewLaunch(pos, num, me, id(), std::move(callback));
    if (!launch) return;
    launch->meWorld = me->node().GetPosition();
    if (other) {
        launch->withOther = true;
        launch->otherLevel = other->cur_level;
        launch->otherWorld = other->node().GetPosition();
        BuffBase* otherBuff = other->GetNowMergeBuff();
        launch->otherBuff = otherBuff ? otherBuff->id() : -1;
    }
    StartCopters(launch).Forget();
}

// Carries no buff and reports no landing, and needs no buff instance, which is what makes it
// usable from the combination items.
void Buff_Merge_PMLevelBase::LaunchCopters(Plumora_Level* me, int num) {
    if (!me) return;
    std::shared_ptr<CopterLaunch> launch = NewLaunch(me->node().GetPosition(), num, me, -1, nullptr);
    if (!launch) return;
    launch->readMeLevelPerCopter = true;
    StartCopters(launch).Forget();
}

// Unlike the overload that takes a partner, this one carries a single piece, uses the caller's
// buff id and rereads the level for each copter.
void Buff_Merge_PMLevelBase::FireCopter(eng::Vec3 pos, int num, Plumora_Level* me, int buffid,
                                        std::function<void(eng::Vec3)> callback) {
    std::shared_ptr<CopterLaunch> launch = NewLaunch(pos, num, me, buffid, std::move(callback));
    if (!launch) return;
    launch->readMeLevelPerCopter = true;
    StartCopters(launch).Forget();
}

void Buff_Merge_PMLevelBase::FireCopter_CircleBomb(eng::Vec3 pos, int num, float radius, Plumora_Level* me,
                                                   Plumora_Level* other, std::function<void(eng::Vec3)> callback) {
    // The buff and its piece are back in their pools by landing time: the landing uses values of now.
    eng::Handle<Cloud_Level> cloud(CloudOf(buff_PMLevel));
    // Measured while the owner is attached; the landing could no longer ask the buff for it.
    const float worldPerLocal = WorldPerLocal();
    FireCopter(pos, num, me, other, [cloud, worldPerLocal, radius, callback](eng::Vec3 at) {
        // The bomb goes off before the caller's callback. If the cloud is gone the bomb is
        // skipped, but the callback still runs.
        if (Cloud_Level* c = cloud.Get()) LaunchBomb(c, "LevelModeItem_Bomb", {at.x, at.y}, radius, worldPerLocal, 2);
        if (callback) callback(at);
    });
}

// Same wrapping as the bomb variant, with an unrotated cross at the landing spot and no scale to
// carry.
void Buff_Merge_PMLevelBase::FireCopter_CrossBomb(eng::Vec3 pos, int num, Plumora_Level* me, Plumora_Level* other,
                                                  std::function<void(eng::Vec3)> callback) {
    eng::Handle<Cloud_Level> cloud(CloudOf(buff_PMLevel));
    FireCopter(pos, num, me, other, [cloud, callback](eng::Vec3 at) {
        if (Cloud_Level* c = cloud.Get()) LaunchCross(c, "LevelModeItem_Cross", {at.x, at.y}, std::nullopt);
        if (callback) callback(at);
    });
}

// Returns 0 as the sign that no factor could be found: NaN input, no graphic, no skeleton data, or
// a zero width or scale. Otherwise, width 200, own scale 0.5, parent scale 1 and a target of 100
// give 0.5 * 1 * 100 / 100 = 0.5.
float Buff_Merge_PMLevelBase::SetOstrelGraphicWith(const eng::SkeletalAnimation* graphic, float with) {
    if (std::isnan(with)) {
        ZelmorDebug::LogError("spins设置宽度为NAN");
        return 0;
    }
    if (!graphic) return 0;
    const eng::Node* parent = graphic->node().GetParent();
    const float sx = graphic->node().GetLocalScale().x;
    const float px = parent ? parent->GetLocalScale().x : 1;
    const float width = graphic->GetData() ? graphic->GetData()->width : 0;
    const float denom = width * sx;
    return denom != 0 ? sx * px * with / denom : 0;
}

// Takes the larger factor of the two pictures active in the scene and enlarges it by 1.35: 0.5 in
// front and 0.8 behind give 1.08. Negative factors count as 0, and a result of 0 is replaced by 1,
// so the scale never collapses.
float Buff_Merge_PMLevelBase::SetBuffEffectWith(float with) const {
    float a = 0;
    if (const eng::SkeletalAnimation* fg = ostrelGraphic_FG.Get(); fg && fg->node().ActiveInHierarchy())
        a = std::max(0.0f, SetOstrelGraphicWith(fg, with));
    if (const eng::SkeletalAnimation* bg = ostrelGraphic_BG.Get(); bg && bg->node().ActiveInHierarchy())
        a = std::max(a, SetOstrelGraphicWith(bg, with));
    return a == 0 ? 1.35f : a * 1.35f;
}
