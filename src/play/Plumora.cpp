/*
 * Runs one piece through its pooled lives: setup, fall, landing, merge and return. SetPlumora
 * gives it a level with matching skin, size and physics, and contacts decide whether it has landed
 * or merges. In a merge the winner recycles its partner, glides to the partner's place, and
 * FinishMerge asks the creator for a piece one level higher, which pops in there. Pieces are
 * reused, so delayed work compares a generation number, and merges also a serial, before it acts
 * on the piece.
 */
#include "play/Plumora.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/ResourceManager.h"
#include "app/Utils.h"
#include "app/ZelmorDebug.h"
#include "config/ConfigController.h"
#include "config/TabrelConfigController.h"
#include "engine/assets/SettingsAsset.h"
#include "engine/scene/CloneFields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tweens.h"
#include "play/Collider_Wall.h"
#include "play/GameMediation.h"
#include "play/LevelManger.h"
#include "play/ParticleManager.h"
#include "play/PhysicsMaterialSettings.h"
#include "play/PlayHooks.h"
#include "play/SkinLoader.h"
#include "play/SkinOutline.h"
#include "play/Skin_Plumora.h"
#include "player/GlobalDataManager.h"
#include "player/PlayerSave_PlayerDataManager.h"

namespace {

constexpr const char* kNoSkin = "无法获取skin,检查获取的皮肤是否是拥有Skin_Plumora";
// Used only when no GlobalDataManager exists. Two pieces of level 10 then still make an 11, while
// two of level 11 make nothing new.
constexpr float kDefaultMaxLevel = 11;
// Shake of the super-remove hit, in canvas units.
constexpr float kHitShakeCanvasUnits = 10;

const cfg::LB_GeneralSoundConfig* Sounds() { return TabrelConfigController::Instance()->GetSoundConfig(); }

int MaxLevel() {
    GlobalDataManager* g = GlobalDataManager::Instance();
    return g ? g->maxLevel : static_cast<int>(kDefaultMaxLevel);
}

struct MaterialDefault {
    const char* path;
    const char* name;
    float friction, bounciness;
};

// Both paths build a new material named after the default; a loaded asset replaces friction and
// bounciness together.
std::shared_ptr<eng::PhysicsMaterial2D> LoadMaterial(const MaterialDefault& d) {
    ResourceManager* resources = ResourceManager::Instance();
    auto asset = resources ? resources->Load<eng::SettingsAsset<PhysicsMaterialSettings>>(d.path) : nullptr;
    if (!asset) {
        ZelmorDebug::LogWarning(eng::Format("physics material {0} is missing; using its default", d.path));
        return eng::PhysicsMaterial2D::Create(d.name, d.friction, d.bounciness);
    }
    return eng::PhysicsMaterial2D::Create(d.name, asset->Get().friction, asset->Get().bounciness);
}

}  // namespace

Plumora::Plumora() = default;

Plumora::Plumora(const Plumora& other) : Fruit(other), IObjInit(other) { eng::CopyFields(*this, other); }

Plumora::~Plumora() = default;

void Plumora::RemapReferences(const eng::CloneMap& map) { eng::RemapFields(*this, map); }

// Each material is loaded only while its field is empty, so calling this again does not replace a
// material already handed to colliders.
void Plumora::LoadSharedMaterials() {
    if (!Plumora_small_PhysicMat)
        Plumora_small_PhysicMat = LoadMaterial({"Material/Plumora_small", "Plumora_small", 0.3f, 0.1f});
    if (!Plumora_mid_PhysicMat)
        Plumora_mid_PhysicMat = LoadMaterial({"Material/Plumora_mid", "Plumora_mid", 0.4f, 0.05f});
    if (!Plumora_big_PhysicMat)
        Plumora_big_PhysicMat = LoadMaterial({"Material/Plumora_big", "Plumora_big", 0.5f, 0.0f});
}

void Plumora::Awake() { LoadSharedMaterials(); }

// ReplayTouchingContacts walks this list; OnDisable takes the piece out again.
void Plumora::OnEnable() { livePieces_.emplace_back(this); }

void Plumora::OnDisable() {
    std::erase_if(livePieces_, [this](const eng::Handle<Plumora>& h) { return !h || h.Get() == this; });
    // Back in the pool: whatever was started on this life of the piece must not touch the next one.
    ++generation_;
    eng::tween::KillTweensOf(GetNode());
    // A merge marked keep goes on although its winner has been removed: its partner is already
    // recycled, and FinishMerge still has to deliver the new piece.
    if (merge_ && !merge_->keep) {
        moveTween_.Kill();
        merge_.reset();
    }
    // Only a pop-in still running is discarded. A finished one stays, because it was built with
    // SetAutoKill(false) and CreateNewPlumoraByAni can restart it.
    if (sequence && sequence.IsPlaying()) {
        sequence.Kill();
        sequence.Reset();
    }
    popInCallback_ = nullptr;
}

void Plumora::OnSetFruitData(const FruitData& data) { SetPlumora(data.fruitLevel, true); }

void Plumora::Init() {
    // The outline is a value: this piece's own copy already.
    OnInit();
}

// Looks up whatever is still empty, so it is cheap to repeat, and methods here call it first
// instead of relying on an earlier setup. Both configs are fetched together, with
// plumoraSizeConfig alone deciding whether that is needed.
void Plumora::ForceCheckValueIsNull() {
    if (!plumoraSizeConfig) {
        ConfigController* config = ConfigController::Instance();
        plumoraSizeConfig = config->GetPlumoraSizeConfig();
        gameSettingConfig = config->GetGameSettingConfig();
    }
    if (!GetNode()) return;
    if (!rigibody) rigibody = node().GetComponent<eng::Rigidbody2D>();
    if (!rectTransform) rectTransform = node().GetComponent<eng::RectTransform>();
    if (!_collider) _collider = node().GetComponent<eng::CircleCollider2D>();
}

void Plumora::SetCreater(IPlumoraCreater* creater) {
    plumoraCreater = creater;
    createrObject_ = eng::Handle<eng::Object>(dynamic_cast<eng::Object*>(creater));
}

bool Plumora::CreaterAlive() const {
    if (!plumoraCreater) return false;
    // A creator that is a scene object may have gone; a plain one lives as long as its owner says.
    return dynamic_cast<eng::Object*>(plumoraCreater) == nullptr || static_cast<bool>(createrObject_);
}

// Zero doubles as "not worked out yet", so a mask that really gives layer 0 is simply converted
// again on each call. Callers treat a negative result as no layer.
int Plumora::ColliderLayerName() {
    if (_ColliderLayerName == 0) _ColliderLayerName = Utils::LayerMaskToLayer(layerMask_Collider);
    return _ColliderLayerName;
}

int Plumora::PMLayerName() {
    if (_PMLayerName == 0) _PMLayerName = Utils::LayerMaskToLayer(layerMask_PM);
    return _PMLayerName;
}

const cfg::LB_GadgetSettingConfig* Plumora::lb_GadgetSettingConfig() const {
    return TabrelConfigController::Instance()->GetLB_GadgetSettingConfig();
}

// The order matters: the skin is loaded first, then the rectangle is sized, and only then do the
// face and the collider take their measures from that rectangle. With isNew true the piece ends
// with its collider off, waiting to be released; with false, as after a merge, it collides at
// once.
void Plumora::SetPlumora(int level, bool isNew) {
    ForceCheckValueIsNull();
    cur_level = level;
    PlayerSave_PlayerDataManager* record = PlayerSave_PlayerDataManager::Instance();
    const cfg::SkinData* row = record ? record->GetPlumoraNowSkinSave(level) : nullptr;
    if (isAutoLoadSkin) {
        if (SkinLoader* slot = skinLoader.Get(); slot && row) slot->SetData(row->SkinType);
    }
    eng::RectTransform* rect = rectTransform.Get();
    const PlumoraSizeData* size = plumoraSizeConfig ? plumoraSizeConfig->Find(level) : nullptr;
    // The setup goes on without a size row: the rectangle keeps its earlier size, and face and
    // collider follow that.
    if (!size) ZelmorDebug::LogError(eng::Format("PlumoraSizeConfig has no level {0}", level));
    if (rect && size) {
        rect->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Horizontal, size->size);
        rect->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Vertical, size->size);
    }
    if (isAutoLoadSkin) {
        eng::Node* shown = skinLoader ? skinLoader->GetTempobj() : nullptr;
        skin = shown ? shown->GetComponent<Skin_Plumora>() : nullptr;
        if (Skin_Plumora* face = skin.Get(); face && rect) {
            face->Init();
            face->SetSize({rect->GetWidth(), rect->GetHeight()});
            face->EnableFaceUpdate();
            face->ChangeToStay();
            face->node().SetLocalEulerAngles({0, 0, 0});
        } else {
            ZelmorDebug::LogError(kNoSkin);
        }
    }
    AfterSetSkinData(level, skin.Get());
    if (eng::CircleCollider2D* c = _collider.Get()) c->SetEnabled(!isNew);
    iscCollided = !isNew;
    node().SetTag(kTag);
    if (eng::CircleCollider2D* c = _collider.Get(); c && rect) c->SetRadius(rect->GetWidth() / kRadiusDivisor);
    // Mass grows linearly with level: for the same mess_Mul, a level 6 piece weighs three times as
    // much as a level 2 one.
    if (eng::Rigidbody2D* rb = rigibody.Get()) rb->SetMass(mess_Mul * static_cast<float>(level));
    // The limits belong to the upper band: a piece exactly at midLevel gets the mid material, one
    // at bigLevel the big one. By the built-in defaults, friction rises from 0.3 to 0.5 and
    // bounciness falls from 0.1 to 0 as pieces grow.
    if (eng::CircleCollider2D* c = _collider.Get()) {
        if (level < GameMediation::midLevel)
            c->SetSharedMaterial(Plumora_small_PhysicMat);
        else if (level < GameMediation::bigLevel)
            c->SetSharedMaterial(Plumora_mid_PhysicMat);
        else
            c->SetSharedMaterial(Plumora_big_PhysicMat);
    }
    OnSetPlumora(level, isNew);
}

void Plumora::OnCollisionEnter2D(const eng::Collision2D& collision) { OnContactEnter(collision); }

// Shared by the physics callback and ReplayTouchingContacts, so it must cope with a pair it has
// seen before. Gravity, layer and drop sound are settled first, because they apply to contacts
// that cannot merge as well.
void Plumora::OnContactEnter(const eng::Collision2D& contact) {
    if (GameMediation::m_GameState() != GameState::playing) return;
    iscCollided = true;
    ForceCheckValueIsNull();
    // EnablePlumora lets the piece fall with the gravity scale of the game settings; the first
    // contact of any kind switches it to the piece's own value.
    if (eng::Rigidbody2D* rb = rigibody.Get(); rb && rb->GetGravityScale() != gravity) rb->SetGravityScale(gravity);
    eng::Node* other = contact.node;
    if (!other) return;
    const bool otherIsBottom = other->GetName() == Collider_Wall::kBottomName;
    const int landed = PMLayerName();
    // The landed layer spreads upwards from the floor: a piece takes it on touching the bottom or
    // a piece that already has it. Touching a side wall changes nothing. InBox reads this layer.
    if (landed >= 0 && (other->GetLayer() == landed || otherIsBottom)) node().SetLayer(landed);
    // The flag makes the drop sound play once per life; RefreshPM sets it again. The floor can
    // never merge, so the contact ends here.
    if (isNotBottom && otherIsBottom) {
        isNotBottom = false;
        if (isAutoPlaySound)
            if (const auto* sounds = Sounds()) PlayHooks::PlaySound2D(sounds->Drop(), 1, false);
        return;
    }
    if (!node().CompareTag(kTag) || !other->CompareTag(kTag)) return;
    Plumora* otherPm = other->GetComponent<Plumora>();
    if (isAutoLoadSkin)
        if (Skin_Plumora* face = skin.Get()) face->ChangeToOnCollision();
    if (MergePriorityJudgment(this, otherPm)) {
        // Both flags fall before the merge starts, so neither a third piece nor the partner's own
        // callback for this same contact can merge either of them again.
        isCollider = false;
        otherPm->isCollider = false;
        OnContactEnterCallBack(otherPm);
    }
}

// Decides which side of a contact carries out the merge, since both pieces may be called for it.
// For pieces at heights 100 and 40, the upper one computes -60 and the lower one 60, so the upper
// one is preferred and moves down. When the difference is below kSameHeight for both, whichever is
// called first wins, and the cleared flags stop the second. The heights are local, so they compare
// only under one parent.
bool Plumora::MergePriorityJudgment(Plumora* /*me*/, Plumora* otherPm) {
    if (!otherPm || !isCollider || !otherPm->isCollider || cur_level != otherPm->cur_level) return false;
    return otherPm->node().GetLocalPosition().y - node().GetLocalPosition().y < kSameHeight;
}

void Plumora::OnContactEnterCallBack(Plumora* other) {
    if (!other) return;
    OnBeforeMerge(other);
    other->Recycle(true);
    const eng::Vec3 local = other->node().GetLocalPosition();
    const eng::Vec3 absorbedWorld = other->node().GetPosition();
    MergeInFlight& flight = merge_.emplace();
    // A later merge gets a higher serial, so the end of an old tween finds a different number in
    // FinishMerge and does nothing.
    flight.serial = ++mergeSerial_;
    flight.generation = generation_;
    flight.other = other;
    flight.p = {local.x, local.y, 0};
    // The level is stored with the merge because a kept merge finishes after this piece has been
    // recycled.
    flight.level = cur_level;
    // The tween is bound to this piece and never calls back once it is gone, so plain pointers are enough
    // (and keep the closures in std::function's own storage).
    eng::Node* n = GetNode();
    const std::uint32_t serial = flight.serial;
    moveTween_ = eng::tween::To(
                     eng::Handle<eng::Object>(this), [n] { return n->GetLocalPosition(); },
                     [n](eng::Vec3 v) { n->SetLocalPosition(v); }, flight.p, kMergeMoveTime)
                     .OnComplete([this, serial] { FinishMerge(serial); });
    if (isAutoPlaySound)
        if (const auto* sounds = Sounds()) PlayHooks::PlaySound2D(sounds->Merge(), 1, false);
    GlobalDataManager* settings = GlobalDataManager::Instance();
    if (settings && settings->shake() && isAutoPlaySound) PlayHooks::PlayVibrate();
    // Told at the start of the glide, with the level of the two old pieces and the absorbed one's
    // place; the new piece does not exist yet.
    if (onMerge) onMerge(cur_level, absorbedWorld);
    OnMerge(other);
}

// Does nothing until the manager has built its merge container, so merges during start-up simply
// show no effect.
void Plumora::PlayMergeEffect(int level, eng::Vec3 worldPos) const {
    ParticleManager* effects = ParticleManager::InstanceNotAutoCreate();
    if (effects && effects->UIPlumoraParticle) effects->UIPlumoraParticle->AddParticleByPosAndLevel(worldPos, level);
}

void Plumora::FinishMerge(std::uint32_t serial) {
    if (!merge_ || merge_->serial != serial) return;
    // OnDisable raises the generation, so an ordinary merge dies with its winner's life. A kept
    // one skips this test, since its winner was disabled on purpose while the merge had to go on.
    if (!merge_->keep && merge_->generation != generation_) return;
    // Copied and cleared before any callback runs, so code called from here no longer sees a merge
    // in flight, and the final recycle has nothing left to mark.
    const MergeInFlight flight = *merge_;
    merge_.reset();
    const bool kept = flight.keep;
    if (IsPlayersPiece())
        if (LevelManger* stats = LevelManger::Instance()) stats->AddMergeCount();
    const int level = flight.level;
    const int maxLevel = MaxLevel();
    const eng::Vec3 winnerWorld = node().GetPosition();
    const auto* sounds = Sounds();
    Plumora* newPm = nullptr;
    // With a top level of 11, two 9s make a 10, two 10s make an 11 with the biggest-piece sound,
    // and two 11s vanish with that sound and no successor. Below the top, the effect is chosen by
    // the old level, not the new one.
    if (level < maxLevel) {
        // Without a living creator newPm stays null; the sounds, the effect and the callbacks
        // below still run, and the old pair is gone.
        if (CreaterAlive()) newPm = plumoraCreater->GetANewPM(node().GetParent());
        if (level == maxLevel - 1 && isAutoPlaySound && sounds) PlayHooks::PlaySound2D(sounds->BiggestPm(), 1, false);
        if (isAutoPlayParticle) PlayMergeEffect(level, winnerWorld);
        if (newPm) {
            const int newLevel = level + 1;
            if (!afterCreatePM && afterMergeCreateWiredBy && afterMergeCreateWiredBy == newPm->afterMergeCreateWiredBy) {
                // The new piece holds the same dropper's callback: it calls its own at the end of its pop-in,
                // which runs only while it lives, without copies of ours.
                newPm->CreateNewPlumoraByAni(newLevel, flight.p, [newPm] {
                    if (newPm->afterMergeCreatePM) newPm->afterMergeCreatePM(newPm);
                });
            } else {
                // Copied because this piece goes back to the pool below while the new one is still
                // popping in, and its own callbacks may change by then. The level callback runs
                // even if the new piece is gone; the other needs it alive.
                auto created = afterCreatePM;
                auto createdPm = afterMergeCreatePM;
                eng::Handle<Plumora> made(newPm);
                newPm->CreateNewPlumoraByAni(newLevel, flight.p, [created, createdPm, made, newLevel] {
                    if (created) created(newLevel);
                    if (createdPm && made) createdPm(made.Get());
                });
            }
        }
    } else {
        if (isAutoPlaySound && sounds) PlayHooks::PlaySound2D(sounds->BiggestPm(), 1, false);
        if (isAutoPlayParticle) PlayMergeEffect(maxLevel, winnerWorld);
    }
    // Receives the level of the merged pair, so two 4s report 4 although the new piece is a 5.
    if (afterMerge) afterMerge(level);
    OnAfterMerge(flight.other.Get(), newPm, true);
    // A kept winner was already handed back when it was removed; recycling it again would return
    // the same piece to its creator twice.
    if (!kept) Recycle(true);
}

void Plumora::OnAfterMerge(Plumora* /*otherPm*/, Plumora* newPm, bool isAutoCountData) {
    if (!isAutoCountData) return;
    PlayerSave_PlayerDataManager* record = PlayerSave_PlayerDataManager::Instance();
    if (!record) return;
    record->fruitsMergedNum(record->fruitsMergedNum() + 1);
    // The second total counts only merges whose new piece is of the top level. A pair of top
    // pieces makes no new piece, so it adds to the first total alone.
    if (newPm && newPm->cur_level == MaxLevel()) record->pmMergeNum(record->pmMergeNum() + 1);
}

// Clears what an earlier life left behind before the piece is used again: merge state, flags,
// layer, rotation, skin placement and outline. SetOnlyShow(false) switches the collider on, so a
// SetPlumora call that should leave it off for a waiting piece has to come afterwards.
void Plumora::RefreshPM(IPlumoraCreater* creater) {
    SetCreater(creater);
    ForceCheckValueIsNull();
    // A merge kept running after its winner was removed cannot follow the piece into its next life.
    if (merge_) {
        moveTween_.Kill();
        merge_.reset();
    }
    isCollider = true;
    isNotBottom = true;
    bornOfMerge_ = false;
    if (int layer = ColliderLayerName(); layer >= 0) node().SetLayer(layer);
    node().SetRotationZ(0);
    if (SkinLoader* slot = skinLoader.Get()) {
        slot->node().SetLocalScale(1);
        slot->node().SetLocalPosition({0, 0, 0});
        slot->node().SetLocalEulerAngles({0, 0, 0});
    }
    HideOutline();
    SetOnlyShow(false);
    OnRefresh();
}

void Plumora::EnablePlumora(eng::Vec2 velocity) {
    ForceCheckValueIsNull();
    if (eng::Rigidbody2D* rb = rigibody.Get()) {
        rb->SetVelocity(velocity);
        rb->SetGravityScale(gameSettingConfig ? gameSettingConfig->gravityScale : GameSettingConfig{}.gravityScale);
    }
    if (eng::CircleCollider2D* c = _collider.Get()) c->SetEnabled(true);
}

// Holds the piece still without taking it out of the simulation or touching its merge flag, unlike
// SetOnlyShow. EnablePlumora is the counterpart that lets it fall.
void Plumora::DisabelPlumora() {
    ForceCheckValueIsNull();
    if (eng::Rigidbody2D* rb = rigibody.Get()) {
        rb->SetVelocity({0, 0});
        rb->SetGravityScale(0);
    }
    if (eng::CircleCollider2D* c = _collider.Get()) c->SetEnabled(false);
}

// A display piece is cut off three times over: no simulation, no collider, and isCollider false,
// which makes MergePriorityJudgment refuse it from either side.
void Plumora::SetOnlyShow(bool isOnlyShow) {
    ForceCheckValueIsNull();
    isCollider = !isOnlyShow;
    if (eng::Rigidbody2D* rb = rigibody.Get()) rb->SetSimulated(!isOnlyShow);
    if (eng::CircleCollider2D* c = _collider.Get()) c->SetEnabled(!isOnlyShow);
}

// Changes the picture only: collider radius and mass keep the values SetPlumora derived from the
// level. Without a skin the rectangle is still resized before the error is logged.
void Plumora::SetSize(eng::Vec2 size) {
    ForceCheckValueIsNull();
    eng::RectTransform* rect = rectTransform.Get();
    if (rect) {
        rect->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Horizontal, size.x);
        rect->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Vertical, size.y);
    }
    Skin_Plumora* face = skin.Get();
    if (!face || !rect) {
        ZelmorDebug::LogError(kNoSkin);
        return;
    }
    face->Init();
    face->SetSize({rect->GetWidth(), rect->GetHeight()});
    face->EnableFaceUpdate();
    face->ChangeToStay();
    face->node().SetLocalEulerAngles({0, 0, 0});
}

// Places a new piece where the merge ended and grows it from nothing past its full size, then back
// to 1. The body collides from the start, since SetPlumora gets isNew false. plumor_Expand_Speed
// is passed as the first step's duration, so a larger value makes the growth slower.
void Plumora::CreateNewPlumoraByAni(int level, eng::Vec3 p, std::function<void()> callback) {
    bornOfMerge_ = true;
    node().SetLocalPosition({p.x, p.y, 0});
    SetPlumora(level, false);
    if (eng::Rigidbody2D* rb = rigibody.Get()) rb->SetGravityScale(gravity);
    node().SetLocalScale({0, 0, 0});
    // The callback is kept in the piece rather than in the sequence's closure, so a restarted
    // sequence from an earlier life calls the current one.
    popInCallback_ = std::move(callback);
    popInGeneration_ = generation_;
    if (sequence.IsActive()) {
        sequence.Restart();
        return;
    }
    // Both steps are bound to this piece: once it is gone they are killed before any read, write or end
    // call, so the closures hold plain pointers (small enough for std::function's own storage).
    eng::Node* n = GetNode();
    auto getScale = [n] { return n->GetLocalScale().x; };
    auto setScale = [n](float s) { n->SetLocalScale(s); };
    sequence = eng::tween::NewSequence();
    sequence
        .Append(eng::tween::To(eng::Handle<eng::Object>(this), getScale, setScale, plumor_Expand, plumor_Expand_Speed))
        .Append(eng::tween::To(eng::Handle<eng::Object>(this), getScale, setScale, 1.0f, kPopSettleTime))
        .SetAutoKill(false)
        .OnComplete([this] {
            if (popInGeneration_ != generation_) return;
            // Taken out before the call, so it runs once, and a callback that starts another
            // pop-in can store a new one without losing it.
            auto done = std::exchange(popInCallback_, nullptr);
            if (done) done();
        });
}

// With isMerge false, the piece is being removed for another reason, and a merge it was carrying
// out is marked to finish anyway. The mark must come before RecyclePM, because OnDisable drops an
// unmarked merge if the creator disables the piece.
void Plumora::Recycle(bool isMerge) {
    if (!isMerge && merge_) merge_->keep = true;
    BeforeRecycle(isMerge);
    if (CreaterAlive()) plumoraCreater->RecyclePM(this);
    OnRecycle(isMerge);
    AfterRecycle(isMerge);
}

void Plumora::ShowOutline() { SkinOutline::Show(skinLoader.Get(), mat_Outline, tempSkin_Imgs); }

void Plumora::HideOutline() { SkinOutline::Hide(tempSkin_Imgs); }

void Plumora::ApplyOutline(float strength) { SkinOutline::SetStrength(strength, mat_Outline, tempSkin_Imgs); }

void Plumora::PlaySR_BeHitAni(std::function<void()> onEnd) {
    // Cleared at once so that the piece cannot merge away while its hit animation plays.
    isCollider = false;
    StartRoutine(HitAnimation(eng::Handle<Plumora>(this), generation_, std::move(onEnd)));
}

// Plays the hit in two phases, a scale and blink by curves and then a shake, followed by the merge
// effect and the return to the creator. The arguments are taken by value because the routine
// outlives the call. After each yield the piece must still be alive and in the same life;
// otherwise the routine ends without calling onEnd.
eng::Routine Plumora::HitAnimation(eng::Handle<Plumora> self, std::uint32_t generation, std::function<void()> onEnd) {
    auto current = [&]() -> Plumora* {
        Plumora* me = self.Get();
        return me && me->generation_ == generation ? me : nullptr;
    };
    Plumora* me = current();
    if (!me) co_return;
    me->ShowOutline();
    me->temp_Vector3 = {};
    me->temp_Float = 0;
    const auto* settings = me->lb_GadgetSettingConfig();
    const float scaleTime = settings ? settings->SRBeHitScaleTime() : 0;
    const float shakeTime = settings ? settings->SRBeHitShakeTime() : 0;
    float t = 0;
    while (t < scaleTime) {
        if (!(me = current())) co_return;
        t += eng::Time::deltaTime();
        // The last frame may overshoot: 0.55 s of a 0.5 s phase gives 1.1, held at 1 so the curves
        // end on their final value. A zero duration skips the loop, so nothing is divided by it.
        float k = std::clamp(t / scaleTime, 0.0f, 1.0f);
        float s = me->curve_Scale ? me->curve_Scale->Evaluate(k) : 1;
        if (SkinLoader* slot = me->skinLoader.Get()) slot->node().SetLocalScale({s, s, s});
        me->ApplyOutline(me->curve_MatBlink ? me->curve_MatBlink->Evaluate(k) : 0);
        co_yield nullptr;
    }
    if (!(me = current())) co_return;
    if (SkinLoader* slot = me->skinLoader.Get()) slot->node().SetLocalScale(1);
    t = 0;
    while (t < shakeTime) {
        if (!(me = current())) co_return;
        t += eng::Time::deltaTime();
        if (SkinLoader* slot = me->skinLoader.Get()) {
            eng::Vec3 scale = me->node().GetLossyScale();
            // Converts the shake to the piece's local units: at a total scale of 2 the 10 units
            // become 5, so scaling does not change the visible width. The lower bound avoids
            // dividing by zero for a piece scaled to nothing.
            float unit = kHitShakeCanvasUnits / std::max(1e-6f, std::max(std::fabs(scale.x), std::fabs(scale.y)));
            slot->node().SetLocalPosition({Utils::GetRandom(0.0f, unit), Utils::GetRandom(0.0f, unit), 0});
        }
        co_yield nullptr;
    }
    if (!(me = current())) co_return;
    me->HideOutline();
    if (SkinLoader* slot = me->skinLoader.Get()) slot->node().SetLocalPosition({0, 0, 0});
    me->PlayMergeEffect(me->cur_level, me->node().GetPosition());
    me->Recycle(false);
    if (onEnd) onEnd();
}

// Holds at most ten contacts; slots beyond the number found keep their default values, so callers
// have to tell them apart.
std::array<eng::ContactPoint2D, 10> Plumora::GetContacts() const {
    std::array<eng::ContactPoint2D, 10> out{};
    if (eng::Rigidbody2D* rb = rigibody.Get()) rb->GetContacts(out.data(), static_cast<int>(out.size()));
    return out;
}

// Runs the contact handling again for pieces that already touch, since an enter callback comes
// only when a contact begins.
void Plumora::ReplayTouchingContacts() {
    // A copy is walked because a merge can disable pieces, and OnDisable erases from the live
    // list.
    std::vector<eng::Handle<Plumora>> pieces = livePieces_;
    for (const eng::Handle<Plumora>& h : pieces) {
        Plumora* pm = h.Get();
        if (!pm || !pm->IsActiveAndEnabled()) continue;
        eng::CircleCollider2D* own = pm->_collider.Get();
        eng::Rigidbody2D* rb = pm->rigibody.Get();
        if (!own || !own->IsActiveAndEnabled() || !rb) continue;
        // Two colliders can share several contact points, so each collider is gathered once, and
        // by handle, as a replay may destroy it.
        std::vector<eng::Handle<eng::Collider2D>> touching;
        for (const eng::ContactPoint2D& cp : rb->GetContacts(64)) {
            if (!cp.collider) continue;
            bool seen = std::any_of(touching.begin(), touching.end(),
                                    [&](const eng::Handle<eng::Collider2D>& t) { return t.Get() == cp.collider; });
            if (!seen) touching.emplace_back(cp.collider);
        }
        // Being alive is not enough: a piece recycled and reused during the replay has a new
        // generation, and the contacts gathered here are not those of its new life.
        const std::uint32_t generation = pm->generation_;
        for (const auto& other : touching) {
            if (GameMediation::m_GameState() != GameState::playing) return;
            // An earlier replay may have merged either side away.
            if (!h || pm->generation_ != generation || !own->IsActiveAndEnabled()) break;
            eng::Collider2D* c = other.Get();
            if (!c || !c->IsActiveAndEnabled()) continue;
            eng::Collision2D col;
            col.collider = c;
            col.otherCollider = own;
            col.rigidbody = c->GetAttachedRigidbody();
            col.otherRigidbody = rb;
            col.node = c->GetNode();
            pm->OnContactEnter(col);
        }
    }
}

// A piece born of a merge counts as in the box at once, although its layer changes only when it
// touches something that has landed.
bool Plumora::InBox() { return bornOfMerge_ || node().GetLayer() == PMLayerName(); }

// Saves a merge in flight as its result, since the partner is already recycled: two 4s are stored
// as one 5 at the place the winner is gliding to. For a pair at the top level nothing is stored,
// because nothing would remain.
std::optional<FruitData> Plumora::SaveRecord() const {
    if (!merge_) return GetFruitData();
    if (merge_->level >= MaxLevel()) return std::nullopt;
    const eng::Node* parent = node().GetParent();
    FruitData data;
    // The merge target is local to the parent, so it is turned into a world position; without a
    // parent the two are the same.
    data.SetData(merge_->level + 1, parent ? parent->TransformPoint(merge_->p) : merge_->p);
    return data;
}
