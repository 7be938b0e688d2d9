/*
 * Implements the level mode's piece: its buffs, the choice of which of two pieces moves, the merge
 * itself, level changes and blasts. MergePriorityJudgment decides whether this piece travels;
 * OnContactEnterCallBack then hides the partner and starts the move, CompleteMerge recycles both
 * pieces and makes the new one, and AfterBirth credits it. Pieces come from a pool, so an object
 * may be in another use by the time a callback runs; generations, handles and the attempt index
 * guard against that. Targets are credited through the Cloud_Level that made the piece.
 */
#include "level/Plumora_Level.h"

#include <algorithm>
#include <cmath>

#include "app/GameResponse.h"
#include "app/ZelmorDebug.h"
#include "config/ConfigController.h"
#include "config/LevelModeTables.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "level/BuffHandler.h"
#include "level/Buff_SpecialGrape.h"
#include "level/Cloud_Level.h"
#include "level/Combo_PM_Level.h"
#include "level/Damage.h"
#include "level/FruitEditorLevelData.h"
#include "level/ILevelGameOwner.h"
#include "level/LevelGuideManager.h"
#include "level/MapPropEffectManager.h"
#include "level/MapPropItemBase.h"
#include "level/MergeBuffHandler.h"
#include "level/PMLevelDataManager.h"
#include "level/Skin_PM_Level.h"
#include "play/LevelManger.h"
#include "play/ParticleManager.h"
#include "play/PlayHooks.h"
#include "play/SkinLoader.h"
#include "player/GlobalDataManager.h"

namespace {

// World radius of the circle examined around a merge, per canvas unit of collider radius.
constexpr float kCheckRoundPerRadius = 1.0f;

int MaxLevel() {
    GlobalDataManager* g = GlobalDataManager::InstanceNotAutoCreate();
    return g ? g->maxLevel : 11;
}

int MinLevel() {
    GlobalDataManager* g = GlobalDataManager::InstanceNotAutoCreate();
    return g ? g->minLevel : 1;
}

eng::Vec2 XY(eng::Vec3 v) { return {v.x, v.y}; }

// Unit direction from `from` to `to`; zero when they are closer than `tiny`.
eng::Vec2 Direction(eng::Vec3 from, eng::Vec3 to, float tiny) {
    // Works in the plane and ignores z. The zero result also avoids dividing by a length near 0,
    // and makes the caller's directional push vanish.
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    if (len < tiny) return {0, 0};
    return {dx / len, dy / len};
}

}  // namespace

// A merge from the contact to its completion and the new piece's birth. Everything the later steps need is
// captured here, so they never read a pooled object's fields after it was reused.
struct Plumora_Level::MergeStep {
    // Value of this piece's Generation() at contact; a different value at completion means the
    // object has been reused.
    std::uint32_t meGeneration = 0;
    eng::Handle<Plumora_Level> other;
    eng::Handle<Plumora_Level> next;
    eng::Vec3 otherLocal{};
    int level = 1;
    int gameIndex = 0;
    std::function<void(Plumora_Level*, Plumora_Level*)> afterMergeOldNew;  // the partner's
    std::function<void(Plumora*)> afterMergeCreate;                        // this piece's
};

Plumora_Level::Plumora_Level() { isAutoLoadSkin = false; }

Plumora_Level::Plumora_Level(const Plumora_Level& other)
    : Plumora(other), IBuff_Merge_PMLevel(other), IBuffable(other), IBuff_Frozen(other), IBomb(other) {
    eng::CopyFields(*this, other);
}

Plumora_Level::~Plumora_Level() = default;

void Plumora_Level::RemapReferences(const eng::CloneMap& map) {
    Plumora::RemapReferences(map);
    eng::RemapFields(*this, map);
}

// A shared default stands in when no level is loaded. Otherwise the reference points into the
// manager's current level, so it should not be kept across a level change.
const FruitEditorLevelData& Plumora_Level::LevelData() {
    static const FruitEditorLevelData kDefault;
    PMLevelDataManager* levels = PMLevelDataManager::InstanceNotAutoCreate();
    return levels && levels->currentLevelData ? *levels->currentLevelData : kDefault;
}

// CreaterAlive comes first because plumoraCreater is a plain pointer, which must not be cast once
// its object is gone. Callers get null for a dead creator and for one that is not a level cloud.
Cloud_Level* Plumora_Level::LevelCloud() const {
    return CreaterAlive() ? dynamic_cast<Cloud_Level*>(plumoraCreater) : nullptr;
}

ILevelGameOwner* Plumora_Level::Owner() const {
    Cloud_Level* cloud = LevelCloud();
    return cloud ? cloud->owner : nullptr;
}

const cfg::BuffConfigData* Plumora_Level::BuffRow(int id) const {
    const auto* table = TabrelConfigController::Instance()->GetLB_BuffConfig();
    return table ? table->GetOrDefault(id) : nullptr;
}

void Plumora_Level::PlayCommonSound(const char* row) const {
    if (!isAutoPlaySound) return;
    const auto* table = TabrelConfigController::Instance()->GetLB_CommonAudioConfig();
    if (const cfg::CommonAudioData* audio = table ? table->GetOrDefault(row) : nullptr)
        PlayHooks::PlaySound2D(audio->FileName, 1, false);
}

void Plumora_Level::PlayLevelEffect(int level, eng::Vec3 worldPos) const {
    if (!isAutoPlayParticle) return;
    ParticleManager* effects = ParticleManager::InstanceNotAutoCreate();
    if (effects && effects->UIPlumoraParticle) effects->UIPlumoraParticle->AddParticleByPosAndLevel(worldPos, level);
}

void Plumora_Level::ForceCheckValueIsNull() {
    if (!plumoraSizeConfig) {
        ConfigController* config = ConfigController::Instance();
        plumoraSizeConfig = config->GetPlumoraLevelSizeConfig();
        gameSettingConfig = config->GetGameSettingConfig();
    }
    Plumora::ForceCheckValueIsNull();
}

void Plumora_Level::OnInit() {
    if (BuffHandler* h = buffHandler.Get()) h->InitSet(this, trans_Buff.Get());
    if (MergeBuffHandler* h = mergeBuffHandler.Get()) h->InitSet(this, trans_Buff.Get());
    if (!combo_PM_Level)
        if (eng::Node* child = node().FindChild(Combo_PM_Level::kChildName))
            combo_PM_Level = eng::Handle<Combo_PM_Level>(child->GetComponent<Combo_PM_Level>());
    if (Combo_PM_Level* record = combo_PM_Level.Get()) {
        const auto* setting = TabrelConfigController::Instance()->GetLb_BuffSettingConfig();
        record->InitSet(setting ? setting->ComboresetTimeLevel() : 0, setting ? setting->ComboLevelMinComboNum() : 0);
        eng::Handle<Plumora_Level> self(this);
        comboSucc_ = record->onComboSucc.Subscribe([self](int combo, int level, eng::Vec3 pos) {
            if (self) self->OnComboSucc(combo, level, pos);
        });
        comboEnd_ = record->onComboEnd.Subscribe([self](int combo, int level) {
            if (self) self->OnComboEnd(combo, level);
        });
        record->ResetCombo(true);
    }
}

void Plumora_Level::OnRefresh() {
    isFrozen_ = false;
    if (Combo_PM_Level* record = combo_PM_Level.Get()) record->ResetCombo(true);
}

// Only a chain on display is reported as lost. The count is read before the reset, as the event
// needs the old value.
void Plumora_Level::LoseShownCombo() {
    Combo_PM_Level* record = combo_PM_Level.Get();
    if (!record || !record->IsShown()) return;
    const int combo = record->combo;
    record->ResetCombo(true);
    onCombeLost(node().GetPosition(), combo);
}

// A pooled piece can carry buffs, frozen rotation or another body type from its last use, so these
// are put right before the skin takes the new level and size.
void Plumora_Level::OnSetPlumora(int level, bool /*isNew*/) {
    RemoveAllBuff();
    if (eng::Rigidbody2D* rb = rigibody.Get()) rb->SetBodyType(eng::RigidbodyType2D::Dynamic);
    if (Skin_PM_Level* s = levelSkin.Get()) {
        s->SetLevel(level);
        if (eng::RectTransform* rect = rectTransform.Get()) s->SetSize({rect->GetWidth(), rect->GetHeight()});
    }
}

void Plumora_Level::BeforeRecycle(bool isMerge) {
    // A merge hands the chain on (or drops it itself); any other exit loses it.
    if (!isMerge) LoseShownCombo();
    eng::tween::KillTweensOf(GetNode());
    if (eng::Rigidbody2D* rb = rigibody.Get()) {
        rb->SetDrag(0);
        rb->SetAngularDrag(0.05f);
    }
}

void Plumora_Level::AfterRecycle(bool /*isMerge*/) { RemoveAllBuff(); }

void Plumora_Level::AddBuff(int id) {
    ZelmorDebug::Log(eng::Format("尝试添加buff{0}", id));
    const cfg::BuffConfigData* row = BuffRow(id);
    if (!row) {
        // A level file naming a buff the table lacks must not break the merge or the drop around it.
        ZelmorDebug::LogError(eng::Format("buff表中没有{0}，不添加", id));
        return;
    }
    if (row->BuffType == cfg::BuffType::Normal) {
        if (BuffHandler* h = buffHandler.Get()) h->AddBuff(id);
    } else if (row->BuffType == cfg::BuffType::MergeBuff) {
        if (MergeBuffHandler* h = mergeBuffHandler.Get()) h->AddBuff(id);
        // A merge-buffed piece is set upright and kept from turning; RemoveAllBuff lets it turn
        // again.
        if (eng::Rigidbody2D* rb = rigibody.Get()) rb->SetFreezeRotation(true);
        node().SetRotationZ(0);
    }
    LevelGuideManager::Instance()->StartLevelGuide(row->GuideShowType);
}

void Plumora_Level::RemoveAllBuff() {
    if (MergeBuffHandler* h = mergeBuffHandler.Get()) h->RemoveAll();
    if (BuffHandler* h = buffHandler.Get()) h->RemoveAll();
    if (eng::Rigidbody2D* rb = rigibody.Get()) rb->SetFreezeRotation(false);
}

BuffBase* Plumora_Level::GetNowMergeBuff() const {
    MergeBuffHandler* h = mergeBuffHandler.Get();
    return h ? h->GetBuff() : nullptr;
}

std::vector<eng::Handle<eng::Image>> Plumora_Level::images() {
    std::vector<eng::Handle<eng::Image>> out;
    if (SkinLoader* slot = skinLoader.Get())
        for (eng::Image* img : slot->node().GetComponentsInChildren<eng::Image>(true)) out.emplace_back(img);
    return out;
}

// The larger scale axis counts, so an uneven scale does not shrink the circle: radius 50 at scale
// (0.01, 0.02) gives 1.
float Plumora_Level::checkRoundRadius() const {
    eng::CircleCollider2D* c = _collider.Get();
    if (!c) return 0;
    const eng::Vec3 scale = node().GetLossyScale();
    return c->GetRadius() * std::max(std::fabs(scale.x), std::fabs(scale.y)) * kCheckRoundPerRadius;
}

float Plumora_Level::GetSize() const {
    const PlumoraSizeData* d = plumoraSizeConfig ? plumoraSizeConfig->Find(cur_level) : nullptr;
    return d ? d->size : 0;
}

// True means that this piece moves into the other, false that it does not. Both must be unfrozen
// with their colliders on; two merge-buffed pieces then pair whatever their levels, with the upper
// one moving, and all others need equal levels before the grape, neighbour and height rules
// choose.
bool Plumora_Level::MergePriorityJudgment(Plumora* /*me*/, Plumora* otherPm) {
    auto* other = dynamic_cast<Plumora_Level*>(otherPm);
    if (!other || isFrozen_ || other->isFrozen_ || !other->isCollider || !isCollider) return false;
    const float myY = node().GetLocalPosition().y;
    const float otherY = other->node().GetLocalPosition().y;
    if (GetNowMergeBuff() && other->GetNowMergeBuff()) return otherY < myY;
    if (cur_level != other->cur_level) return false;
    // A grape blast goes off where the pair rests: the upper piece always moves down.
    if (dynamic_cast<Buff_SpecialGrape*>(GetNowMergeBuff()) ||
        dynamic_cast<Buff_SpecialGrape*>(other->GetNowMergeBuff())) {
        if (!(otherY < myY)) return false;
        ZelmorDebug::Log("通过y判断");
        return true;
    }
    // Prefers the place where the new piece can merge on: for two 3s with a 4 beside the other
    // piece only, this one moves there. If both have such a neighbour, or neither has, height
    // decides below.
    Plumora_Level* mine = FindAroundPMCanBeMerge(this, cur_level + 1);
    Plumora_Level* theirs = FindAroundPMCanBeMerge(other, cur_level + 1);
    if (mine && theirs) {
        ZelmorDebug::Log("都可以合成，直接遵循保底判断");
    } else if (theirs) {
        ZelmorDebug::Log("通过周遭碰撞判断_Other_让自身过去");
        return true;
    } else if (mine) {
        ZelmorDebug::Log("通过周遭碰撞判断_Me，让对方过来");
        return false;
    }
    // Equal height counts as true, so two pieces lying side by side can still merge.
    if (otherY <= myY) {
        ZelmorDebug::Log("通过y判断");
        return true;
    }
    return false;
}

// Finds the nearest piece of targetLevel around target. The search radius is built in target's
// local units and turned into a world length by transforming a point on its edge, so it follows
// the scale: a collider of 40 plus a margin of 10 at scale 0.01 searches 0.5. Neither this piece
// nor target can be the result.
Plumora_Level* Plumora_Level::FindAroundPMCanBeMerge(Plumora_Level* target, int targetLevel) {
    if (!target) return nullptr;
    eng::CircleCollider2D* c = target->_collider.Get();
    const float r = (c ? c->GetRadius() : 0) + comboSerchR;
    const eng::Vec3 centre = target->node().GetPosition();
    const eng::Vec3 edge = target->node().TransformPoint({r, 0, 0});
    const float dx = edge.x - centre.x, dy = edge.y - centre.y;
    const float radius = std::sqrt(dx * dx + dy * dy);
    Plumora_Level* best = nullptr;
    float bestSq = 0;
    for (eng::Collider2D* hit : eng::PhysicsWorld::Of(target->node()).OverlapCircleAll(XY(centre), radius)) {
        auto* pm = hit && hit->GetNode() ? hit->GetNode()->GetComponent<Plumora_Level>() : nullptr;
        if (!pm || pm == this || pm == target || pm->cur_level != targetLevel) continue;
        const eng::Vec3 p = pm->node().GetPosition();
        const float sq = (p.x - centre.x) * (p.x - centre.x) + (p.y - centre.y) * (p.y - centre.y);
        if (sq < kSamePlace) continue;
        if (!best || sq < bestSq) best = pm, bestSq = sq;
    }
    return best;
}

void Plumora_Level::AddForce_NearestMergaAblePM() {
    Plumora_Level* near = FindAroundPMCanBeMerge(this, cur_level);
    eng::Rigidbody2D* rb = rigibody.Get();
    if (!near || !rb) return;
    const eng::Vec2 dir = Direction(node().GetPosition(), near->node().GetPosition(), kNoDirection);
    // Scaled by mass, so light and heavy pieces get the same acceleration. A neighbour at nearly
    // the same spot gives a zero direction and no push.
    rb->AddForce({dir.x * kNeighbourPushPerMass * rb->GetMass(), dir.y * kNeighbourPushPerMass * rb->GetMass()});
}

// Tells what lies around the merge that it happened: props run OnExcute, and pieces with a frozen
// hook get it called. A node with a prop component is handled as a prop only.
void Plumora_Level::CheckRoundCollider() {
    const eng::Vec3 centre = node().GetPosition();
    for (eng::Collider2D* hit : eng::PhysicsWorld::Of(node()).OverlapCircleAll(XY(centre), checkRoundRadius())) {
        eng::Node* n = hit ? hit->GetNode() : nullptr;
        if (!n) continue;
        if (auto* prop = n->GetComponent<MapPropItemBase>()) {
            prop->OnExcute(this);
            continue;
        }
        auto* pm = n->GetComponent<Plumora_Level>();
        if (pm && pm->sendFrozenBeBreak_) pm->sendFrozenBeBreak_();
    }
}

void Plumora_Level::OnExcute() {
    if (sendFrozenBeBreak_) sendFrozenBeBreak_();
}

// Asks the creating cloud and returns false without one. Callers here pass -1 as buffId when the
// credit is for the piece itself and not for a buff it carries.
bool Plumora_Level::CheckAchievePlumoraTarget(int level, bool isCompelteTask, int buffId) {
    Cloud_Level* cloud = LevelCloud();
    return cloud && cloud->CheckPlumoraTarget(level, isCompelteTask, buffId);
}

void Plumora_Level::BeMerge(Plumora_Level* other) {
    if (!other) return;
    if (BuffBase* buff = other->GetNowMergeBuff()) CheckAchievePlumoraTarget(other->cur_level, true, buff->id());
}

void Plumora_Level::OnBeforeMerge(Plumora* otherPm) {
    Plumora::OnBeforeMerge(otherPm);
    GameResponse::OnAnyPM_BeforeMerge_Level();
}

// Runs on the piece that moves. The partner is credited, has its surroundings checked and its
// position read while it is still in place, and only then is it hidden; this piece slides to its
// spot and CompleteMerge does the rest when the move ends.
void Plumora_Level::OnContactEnterCallBack(Plumora* otherPm) {
    auto* other = dynamic_cast<Plumora_Level*>(otherPm);
    if (!other) return;
    pm_Other_Script = other;
    // Each buffed piece of the pair is credited once, here.
    BeMerge(other);
    if (BuffBase* mine = GetNowMergeBuff()) CheckAchievePlumoraTarget(cur_level, true, mine->id());
    other->CheckRoundCollider();
    OnBeforeMerge(other);

    auto step = std::make_shared<MergeStep>();
    step->meGeneration = Generation();
    step->other = other;
    const eng::Vec3 local = other->node().GetLocalPosition();
    step->otherLocal = {local.x, local.y, 0};
    step->level = cur_level;
    ILevelGameOwner* owner = Owner();
    // Remembered so that a move still running across a restart is recognised; without an owner it
    // is 0.
    step->gameIndex = onMergyGameIndex = owner ? owner->restartGameIndex() : 0;
    const eng::Vec3 otherWorld = other->node().GetPosition();
    other->node().SetActive(false);
    // Kept so that OnDisable can send the hidden partner back if this piece is switched off during
    // the move.
    mergePartner_ = eng::Handle<Plumora_Level>(other);

    eng::Handle<Plumora_Level> self(this);
    eng::Handle<eng::Node> n(GetNode());
    mergeMove_ = eng::tween::To(
                     eng::Handle<eng::Object>(this), [n] { return n ? n->GetLocalPosition() : eng::Vec3{}; },
                     [n](eng::Vec3 v) {
                         if (n) n->SetLocalPosition(v);
                     },
                     step->otherLocal, kMergeMoveTime)
                     .OnComplete([self, step] {
                         if (Plumora_Level* me = self.Get()) me->CompleteMerge(step);
                     });
    PlayCommonSound("Merge");
    GlobalDataManager* settings = GlobalDataManager::InstanceNotAutoCreate();
    if (settings && settings->shake() && isAutoPlaySound) PlayHooks::PlayVibrate();
    if (onMerge) onMerge(cur_level, otherWorld);
    OnMerge(other);
    LevelGuideManager::Instance()->StartLevelGuide(cfg::GuideShowType::PlumoraMergy);
}

// Killing the move means that CompleteMerge will not run, so the hidden partner has to be returned
// to the pool from here.
void Plumora_Level::OnDisable() {
    if (mergeMove_.IsPlaying()) {
        mergeMove_.Kill();
        // The partner was hidden for this merge; it goes back too unless it has already been taken back.
        Plumora_Level* other = mergePartner_.Get();
        auto* creater = dynamic_cast<Cloud*>(plumoraCreater);
        auto* pool = creater ? creater->GetObjPool() : nullptr;
        if (other && !other->node().ActiveSelf() && pool &&
            std::ranges::any_of(pool->poplist, [other](const eng::Handle<Plumora>& h) { return h.Get() == other; }))
            other->Recycle(true);
    }
    mergePartner_ = {};
    Plumora::OnDisable();
}

// Reads what it needs from the partner before recycling it, gets the new piece before recycling
// this one, and only then reports the merge.
void Plumora_Level::CompleteMerge(const std::shared_ptr<MergeStep>& step) {
    // Cleared first, so that the Recycle calls below, which can disable this piece, leave no
    // partner to take back.
    mergePartner_ = {};
    Plumora_Level* other = step->other.Get();
    ILevelGameOwner* owner = Owner();
    // If the owner has gone, the remembered index is compared with itself and only the generation
    // decides.
    const int nowIndex = owner ? owner->restartGameIndex() : step->gameIndex;
    if (step->gameIndex != nowIndex || Generation() != step->meGeneration) {
        ZelmorDebug::LogError(eng::Format("水果合成的新水果{0}不该出现在此回合{1}", step->gameIndex, nowIndex));
        if (other) other->Recycle(true);
        // A changed generation means this object now serves another use, which must not be
        // recycled from here.
        if (Generation() == step->meGeneration) Recycle(true);
        return;
    }
    const int comboOther = other && other->combo_PM_Level ? other->combo_PM_Level->combo : 0;
    const int comboMe = combo_PM_Level ? combo_PM_Level->combo : 0;
    // The partner's buff fires only when this piece carries none; the partner is not credited again.
    if (other && !GetNowMergeBuff() && !other->afterMerge_Level_.Empty()) other->afterMerge_Level_(other, this);
    if (!afterMerge_Level_.Empty()) afterMerge_Level_(this, other);

    // Both callbacks are taken before the partner goes back to the pool, since GetANewPM below may
    // hand out that very object. The exchange also empties the partner's own slot.
    step->afterMergeOldNew = other ? other->AfterMergeOldNew : nullptr;
    auto handOn = other ? std::exchange(other->OnCreatNewPlumora, nullptr) : nullptr;
    if (other) other->Recycle(true);
    pm_Next_Script = nullptr;
    if (LevelManger* stats = LevelManger::InstanceNotAutoCreate()) stats->AddMergeCount();

    const int level = step->level;
    const eng::Vec3 myWorld = node().GetPosition();
    // The longer chain goes on by one and the two are not added: 2 and 4 give 5.
    const int combo = std::max(comboOther, comboMe) + 1;
    const int nowMaxLevel = combo_PM_Level ? combo_PM_Level->nowMaxLevel : 0;
    int newLevel = 0;
    // newLevel 0 means that nothing is born. Going up with a maximum of 11, two 10s make an 11
    // with the BiggestPm sound, and two 11s vanish with the same sound; going down mirrors this at
    // the minimum, and None makes no piece at any level.
    switch (LevelData().compoundMethod) {
        case CompoundMethod::UpLevel:
            if (level < MaxLevel()) {
                newLevel = level + 1;
                if (level == MaxLevel() - 1) PlayCommonSound("BiggestPm");
                PlayLevelEffect(level, myWorld);
            } else {
                PlayCommonSound("BiggestPm");
                PlayLevelEffect(MaxLevel(), myWorld);
            }
            break;
        case CompoundMethod::DownLevel:
            if (level > MinLevel()) {
                newLevel = level - 1;
                if (level == MinLevel() + 1) PlayCommonSound("BiggestPm");
                PlayLevelEffect(level, myWorld);
            } else {
                PlayCommonSound("BiggestPm");
                PlayLevelEffect(MinLevel(), myWorld);
            }
            break;
        case CompoundMethod::None:
            break;
    }

    Plumora_Level* made = nullptr;
    // This piece is not recycled yet, so its parent is still the one it merged in and the pool
    // cannot hand out this same object.
    if (newLevel > 0 && CreaterAlive())
        made = dynamic_cast<Plumora_Level*>(plumoraCreater->GetANewPM(node().GetParent()));
    if (made) {
        pm_Next_Script = made;
        step->next = made;
        step->afterMergeCreate = afterMergeCreatePM;
        // A callback left from an earlier use must not fire for this birth; the partner's handOn
        // is called instead.
        made->OnCreatNewPlumora = nullptr;
        if (Combo_PM_Level* record = made->combo_PM_Level.Get())
            record->Combo_ResetAndTrigger(combo, nowMaxLevel, myWorld);
        if (handOn) handOn(made);
        eng::Handle<Plumora_Level> self(this);
        made->CreateNewPlumoraByAni(newLevel, step->otherLocal, [self, step, newLevel] {
            if (Plumora_Level* me = self.Get()) me->AfterBirth(step, newLevel);
        });
    } else {
        step->afterMergeOldNew = nullptr;
        if (other) other->AfterMergeOldNew = nullptr;
        // No piece carries the chain on: it would never end, so say it is gone.
        if (other) other->LoseShownCombo();
        LoseShownCombo();
    }

    // Comes after the chain has been passed on or reported lost, as BeforeRecycle does neither for
    // a merge.
    Recycle(true);
    if (afterMerge) afterMerge(level);
    OnAfterMerge(other, made, true);
}

void Plumora_Level::OnAfterMerge(Plumora* otherPm, Plumora* newPm, bool isAutoCountData) {
    Plumora::OnAfterMerge(otherPm, newPm, isAutoCountData);
    if (Cloud_Level* cloud = LevelCloud()) cloud->RefreshMergeCount(1);
    GameResponse::OnAnyPM_AfterMerge_Level();
}

// Runs as the callback of the birth animation. The target credit comes first, because the
// partner's old-to-new callback is called only if the new piece was not credited; the push towards
// a neighbour of equal level follows, so the piece may start the next merge.
void Plumora_Level::AfterBirth(const std::shared_ptr<MergeStep>& step, int level) {
    Plumora_Level* made = step->next.Get();
    if (!made) return;
    const bool credited = made->CheckAchievePlumoraTarget(level, true, -1);
    if (!credited && step->afterMergeOldNew) step->afterMergeOldNew(step->other.Get(), made);
    if (Plumora_Level* other = step->other.Get()) other->AfterMergeOldNew = nullptr;
    made->AddForce_NearestMergaAblePM();
    if (step->afterMergeCreate) step->afterMergeCreate(made);
}

// True means that the change has begun, not that it is done: the skin swells or shrinks by 5
// percent, and the callback of the glass effect swaps the piece for one of the new level. Until
// then it keeps its old level and can still merge.
bool Plumora_Level::ChangeSelfLevel(int level) {
    if (level < MinLevel() || level > MaxLevel()) return false;
    // Two glasses beside one merge ask twice; the piece changes once.
    if (IsChangingLevel()) return false;
    SkinLoader* slot = skinLoader.Get();
    if (!slot) return false;
    const float grow = LevelData().compoundMethod == CompoundMethod::UpLevel ? 1.05f : 0.95f;
    const std::uint32_t generation = Generation();
    // Stores the use rather than a plain flag, so the mark does not carry over to the piece's next
    // use.
    changingUse_ = generation;
    eng::Handle<Plumora_Level> self(this);
    eng::tween::Scale(eng::Handle<eng::Node>(slot->GetNode()), node().GetLocalScale().x * grow, kChangeLevelTime);
    const float radius = _collider ? _collider->GetRadius() : 0;
    MapPropEffectManager::Instance()->AddMagnifyingGlassEfect(
        node().GetParent(), node().GetPosition(), radius * 0.1f, [self, generation, level] {
            Plumora_Level* me = self.Get();
            // Merged or recycled meanwhile: the change no longer applies to this piece.
            if (!me || me->Generation() != generation) return;
            // Creator, parent and position are read before Recycle, which may take the piece out
            // of its place.
            IPlumoraCreater* creater = me->CreaterAlive() ? me->plumoraCreater : nullptr;
            eng::Node* parent = me->node().GetParent();
            const eng::Vec3 world = me->node().GetPosition();
            me->Recycle(false);
            GlobalDataManager* global = GlobalDataManager::InstanceNotAutoCreate();
            if (!creater || (global && global->islose)) return;
            auto* made = dynamic_cast<Plumora_Level*>(creater->GetANewPM(parent));
            if (!made) return;
            made->node().SetPosition(world);
            made->SetPlumora(level, true);
            made->EnablePlumora({0, 0});
            made->CheckAchievePlumoraTarget(level, true, -1);
        });
    return true;
}

void Plumora_Level::OnComboSucc(int combo, int triggerLevel, eng::Vec3 position) {
    const auto* setting = TabrelConfigController::Instance()->GetLb_BuffSettingConfig();
    // Only chains of at least the configured length move lastComboPos, while onCombeMerge reports
    // shorter ones too: with a minimum of 3, a 2 is reported but leaves the position alone.
    if (setting && combo >= setting->ComboLevelMinComboNum()) lastComboPos = position;
    onCombeMerge(position, combo, triggerLevel);
}

// Silent after a win. The reported combo is capped by the buff ladder: with a cap of 8, 12 is
// reported as 8 and 5 as 5; without the table it goes out as it is.
void Plumora_Level::OnComboEnd(int combo, int triggerLevel) {
    GlobalDataManager* global = GlobalDataManager::InstanceNotAutoCreate();
    if (global && global->isWin) return;
    const auto* ladder = TabrelConfigController::Instance()->GetLB_BuffLevelConfig();
    const int cap = ladder ? cfg::ComboCap(*ladder) : combo;
    onCombeEnd(node().GetPosition(), std::min(combo, cap), triggerLevel);
}

void Plumora_Level::Kill() {
    ZelmorDebug::LogWarning(eng::Format("{0}水果爆炸了", cur_level));
    // Copied before Recycle, as the credit below needs the level the piece had.
    const int level = cur_level;
    PlayLevelEffect(level, node().GetPosition());
    // Credit through the dropper before the piece leaves it.
    Cloud_Level* cloud = LevelCloud();
    Recycle(false);
    if (cloud) cloud->CheckPlumoraTarget(level, true, -1);
}

// Pushes the piece straight away from the source and adds kHurtLift upwards: force 100 from
// directly left gives (100, kHurtLift), and a source at the same spot gives the lift alone. The
// frozen hook fires even without a source.
void Plumora_Level::Hurt(const Damage& damage) {
    if (eng::Node* source = damage.trans_DamageSource.Get()) {
        if (eng::Rigidbody2D* rb = rigibody.Get()) {
            const eng::Vec2 dir = Direction(source->GetPosition(), node().GetPosition(), kNoDirection);
            const float f = static_cast<float>(damage.impactForce);
            rb->AddForce({dir.x * f, dir.y * f + kHurtLift});
        }
    }
    if (sendFrozenBeBreak_) sendFrozenBeBreak_();
}
