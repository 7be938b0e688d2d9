/*
 * Runs the life of a pooled map prop: set up when taken, given its level data, worn down by hits,
 * then collected, flown to its task icon and recycled. InitObjOnGet comes first, because later
 * steps read the table row and use number it stores; RefreshDataGame then sets the health and
 * fetches a held piece. OnExcute lowers the health and raises the events before the OnDamage or
 * OnDie hook. The delayed wake, kill and landing steps carry the use number and give up when
 * IsSameUse says the prop has moved on.
 */
#include "level/MapPropItemBase.h"

#include <algorithm>
#include <cmath>

#include "app/SpTools.h"
#include "app/ZelmorDebug.h"
#include "config/LevelModeTables.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "level/Cloud_Level.h"
#include "level/ILevelGameOwner.h"
#include "level/MapPropAnimManager.h"
#include "level/MapPropItemAction.h"
#include "level/MapPropLoadHelper.h"
#include "level/PMLevelDataManager.h"
#include "level/Plumora_Level.h"
#include "play/CommonParticleWarehouse.h"
#include "play/ParticleManager.h"
#include "play/PlayHooks.h"
#include "play/SimpleParticle.h"
#include "play/templates/PlayTemplates.h"

namespace {

// Shared by all props and raised on each take, so a number kept by delayed work stops matching
// once its prop is taken again.
std::uint32_t gNextUse = 0;

MapPropLoadHelper* Props() { return MapPropLoadHelper::InstanceNotAutoCreate(); }

int CurrentGameIndex(const Cloud_Level* cloud) { return cloud && cloud->owner ? cloud->owner->restartGameIndex() : 0; }

eng::Routine WakeNextFrame(eng::Handle<MapPropItemBase> prop, std::uint32_t use) {
    co_yield eng::WaitForNextFrame{};
    MapPropItemBase* p = prop.Get();
    // The prop may have gone back to the pool, or been taken again, during the frame waited.
    if (!p || !p->IsSameUse(use)) co_return;
    if (eng::Rigidbody2D* rb = p->_rigidbody2D.Get()) rb->WakeUp();
}

}  // namespace

// Only sizeOffset is carried over by this class; the row, use number, health and piece belong to
// one use and are filled in by InitObjOnGet and RefreshDataGame.
MapPropItemBase::MapPropItemBase(const MapPropItemBase& other)
    : Component(other), IBomb(other), ILock(), sizeOffset(other.sizeOffset) {}

MapPropItemBase::~MapPropItemBase() = default;

Cloud_Level* MapPropItemBase::GetCloud_Level() const {
    MapPropLoadHelper* props = Props();
    return props ? props->levelCloud.Get() : nullptr;
}

bool MapPropItemBase::IsSameUse(std::uint32_t use) const {
    MapPropLoadHelper* props = Props();
    // Each test catches another case: the number a prop taken again, IsOut one lying in the pool
    // with its number unchanged, and the game index a restart while the prop was still out.
    return use == useId_ && props && props->IsOut(this) && CurrentGameIndex(GetCloud_Level()) == gameIndex_;
}

const cfg::MapPropItemStateSkin* MapPropItemBase::StateSkin(int hp) const {
    MapPropLoadHelper* props = Props();
    const cfg::LB_MapPropItemStateSkin* skins = props ? props->LB_MapPropItemStateSkin : nullptr;
    return skins ? cfg::PropStateSkin(*skins, Kind(), hp) : nullptr;
}

void MapPropItemBase::InitObjOnGet(const cfg::MapPropItem& row) {
    // Called for its effect alone: the helper must exist before the steps below, as Props() only
    // looks it up and does not create it.
    MapPropLoadHelper::Instance();
    InitCommponent();
    // Stored before InitMapPropInfo, which reads IsFixed, Bounce and Friction from it.
    _mapPropItem = row;
    useId_ = ++gNextUse;
    collected_ = false;
    gameIndex_ = CurrentGameIndex(GetCloud_Level());
    InitMapPropInfo();
    DelayWakeUpRigidbody();
}

void MapPropItemBase::InitCommponent() {
    _collider = GetComponent<eng::Collider2D>();
    eng::Node* shape = node().FindChild(kShapeImgName);
    shapeImage = shape ? shape->GetComponent<eng::Image>() : nullptr;
    eng::Node* holder = node().FindChild(kTargetPMName);
    targetPM = holder ? holder->GetComponent<eng::RectTransform>() : nullptr;
    selfRecttransform = GetComponent<eng::RectTransform>();
}

void MapPropItemBase::InitMapPropInfo() {
    node().SetLocalScale(1);
    node().SetLocalEulerAngles({0, 0, 0});
    mapPropItemState = MapPropItemState::Idle;
    targetPlumora_Level = nullptr;
    sizeOffset = 0;
    damage.reset();
    // A flight or a shake of an earlier use may have left the picture shrunk or turned.
    if (eng::Image* img = shapeImage.Get()) {
        // Stopped before the resets, or a tween still running would write its own scale or angle
        // over them.
        eng::tween::KillTweensOf(img->GetNode());
        img->node().SetLocalScale(1);
        img->node().SetLocalEulerAngles({0, 0, 0});
    }
    node().SetTag(kTag);
    node().SetLayer(kLayerPMCollider);

    // A movable prop gets a body on its first use and keeps it. A fixed prop needs none; one it
    // already has is made static.
    if (!_mapPropItem.IsFixed) {
        if (!_rigidbody2D) _rigidbody2D = GetNode()->GetOrAddComponent<eng::Rigidbody2D>();
        eng::Rigidbody2D* rb = _rigidbody2D.Get();
        rb->SetSleepMode(eng::RigidbodySleepMode2D::StartAsleep);
        rb->SetBodyType(eng::RigidbodyType2D::Dynamic);
        rb->SetMass(kMass);
    } else if (eng::Rigidbody2D* rb = GetComponent<eng::Rigidbody2D>()) {
        _rigidbody2D = rb;
        rb->SetBodyType(eng::RigidbodyType2D::Static);
    }

    if (eng::Collider2D* c = _collider.Get()) {
        // Either value above the threshold is enough to need a material; both are then written,
        // the small one too.
        if (_mapPropItem.Bounce > kMaterialThreshold || _mapPropItem.Friction > kMaterialThreshold) {
            // Each prop keeps its own row's values; props of one kind no longer overwrite each other.
            const auto& kindMaterial = MapPropLoadHelper::Instance()->GetPhysicsMat(Kind());
            // Created once per prop and reused, taking just its name from the kind's material. The
            // values are set again on each use because the row may differ.
            if (!ownMaterial_) ownMaterial_ = eng::PhysicsMaterial2D::Create(kindMaterial->GetName(), 0, 0);
            ownMaterial_->SetFriction(_mapPropItem.Friction);
            ownMaterial_->SetBounciness(_mapPropItem.Bounce);
            c->SetSharedMaterial(ownMaterial_);
        } else {
            // Clears a material left from an earlier use with a bouncier or rougher row.
            c->SetSharedMaterial(nullptr);
        }
    }
}

void MapPropItemBase::DelayWakeUpRigidbody() {
    // Undoes SleepRigidbody, which switched the collider off when the prop last died or flew away.
    if (eng::Collider2D* c = _collider.Get()) c->SetEnabled(true);
    // Kept asleep for the rest of this frame, so the body does not move before WakeNextFrame wakes
    // it.
    if (eng::Rigidbody2D* rb = _rigidbody2D.Get()) rb->Sleep();
    MapPropLoadHelper::Instance()->Run(WakeNextFrame(eng::Handle<MapPropItemBase>(this), useId_));
}

void MapPropItemBase::RefreshDataGame(const MapProp& mapProp) {
    mapPropEditorData = mapProp;
    // A negative Hp means the row's maximum: -1 with MaxHp 3 gives 3. An Hp of 0 is kept as it is,
    // and OnExcute then ignores hits on the prop.
    currentHp = mapProp.Hp >= 0 ? mapProp.Hp : _mapPropItem.MaxHp;
    // A prop that holds a piece is drawn at the end of InitMapPropItemPM instead, since the
    // picture's size also depends on the piece.
    if (mapProp.targetTranType != TargetTranType::MapProp_Plumora) RefeshShape();
    InitMapPropItemPM();
}

void MapPropItemBase::InitMapPropItemPM() {
    if (mapPropEditorData.targetTranType != TargetTranType::MapProp_Plumora) return;
    Cloud_Level* cloud = GetCloud_Level();
    const std::optional<int> level = MapPropLoadHelper::Instance()->PlumoraLevelOfSkin(mapPropEditorData.pmMapPropId);
    auto* pm =
        level && cloud && cloud->GetObjPool() ? dynamic_cast<Plumora_Level*>(cloud->GetObjPool()->GetObj()) : nullptr;
    if (pm) {
        targetPlumora_Level = pm;
        eng::Node* holder = targetPM ? targetPM->GetNode() : GetNode();
        pm->node().SetParent(holder, false);
        pm->RefreshPM(cloud);
        cloud->SetPMOnMergeAction(pm);
        pm->SetPlumora(*level, true);
        // Frozen only after it is set up like a normal piece. The kinematic body and the cleared
        // isCollider keep it riding along unmerged until DieMapPropItemPM reverses both.
        pm->DisabelPlumora();
        if (eng::Rigidbody2D* rb = pm->rigibody.Get()) rb->SetBodyType(eng::RigidbodyType2D::Kinematic);
        pm->isCollider = false;
        // The holder is in canvas units, pieces in box units: held, the piece keeps its size in the box.
        const float holderScale = holder->GetLossyScale().x;
        const float boxScale = cloud->tans_PlumoraParent ? cloud->tans_PlumoraParent->GetLossyScale().x : 1;
        // Cancels the holder's scale: with a holder at 0.5 and a box at 1 the local scale is 2,
        // and 0.5 * 2 = 1 is the box's size again. A holder scale of 0 would divide by zero, so 1
        // is used.
        pm->node().SetLocalScale(holderScale > 0 ? boxScale / holderScale : 1);
        pm->node().SetLocalPosition({0, 0, 0});
        pm->node().SetLocalEulerAngles({0, 0, 0});
        if (eng::CircleCollider2D* c = pm->_collider.Get()) c->SetEnabled(false);
        // An id with no row in the buff table adds no buff.
        const auto* buffs = TabrelConfigController::Instance()->GetLB_BuffConfig();
        if (buffs && buffs->GetOrDefault(mapPropEditorData.pmMapPropBuffId))
            pm->AddBuff(mapPropEditorData.pmMapPropBuffId);
    }
    // Reached without a piece as well, so the prop is drawn even when the skin id has no level or
    // the pool gives nothing.
    RefeshShape();
}

void MapPropItemBase::DieMapPropItemPM() {
    if (mapPropEditorData.targetTranType != TargetTranType::MapProp_Plumora) return;
    Plumora_Level* pm = targetPlumora_Level.Get();
    Cloud_Level* cloud = GetCloud_Level();
    if (!pm) return;
    // Keeps the world placement, so the freed piece starts from where it was seen inside the prop.
    if (cloud && cloud->tans_PlumoraParent) pm->node().SetParent(cloud->tans_PlumoraParent.Get(), true);
    // Under the box's own parent a local scale of 1 is the normal size; the factor set for the
    // holder no longer applies.
    pm->node().SetLocalScale(1);
    if (eng::Rigidbody2D* rb = pm->rigibody.Get()) rb->SetBodyType(eng::RigidbodyType2D::Dynamic);
    pm->isCollider = true;
    pm->EnablePlumora({0, 0});
}

void MapPropItemBase::RefeshShape() {
    if (!shapeImage) return;
    // The row's size is the fallback. A state skin replaces it only with a size of 1 or more: a
    // row size of 100 stays with a skin size of 0 and becomes 120 with 120, sizeOffset added in
    // both cases.
    SetShapImageSizeAdaptPlumora(_mapPropItem.PlumoraSize);
    const cfg::MapPropItemStateSkin* skin = StateSkin(currentHp);
    if (!skin) return;
    shapeImage->SetSprite(SpTools::GetMapPropSkinSprite(skin->SpriteName));
    if (skin->PlumoraSize >= 1) SetShapImageSizeAdaptPlumora(skin->PlumoraSize);
}

void MapPropItemBase::SetShapImageSizeAdaptPlumora(float size) {
    // Comes before the sum, so that a sizeOffset changed by this call counts at once.
    if (targetPlumora_Level) SetMapPropPmlOffsetSize();
    SetShapImgSize(sizeOffset + size);
}

void MapPropItemBase::SetShapImgSize(float w) {
    if (std::isnan(w)) {
        ZelmorDebug::LogError("ShapImgSize为NAN");
        return;
    }
    eng::Image* img = shapeImage.Get();
    auto* rect = img ? img->GetComponent<eng::RectTransform>() : nullptr;
    if (!rect) return;
    // Read before the width changes, or the old proportions would be lost. A 200x100 picture set
    // to width 100 has ratio 0.5 and becomes 100x50; one without width becomes square.
    const float ratio = rect->GetWidth() > 0 ? rect->GetHeight() / rect->GetWidth() : 1;
    rect->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Horizontal, w);
    rect->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Vertical, w * ratio);
    eng::Collider2D* c = _collider.Get();
    // The collider follows the picture: a box takes the full rect, a circle half the shorter side,
    // 25 for 100x50. Other collider types keep their shape.
    if (auto* box = dynamic_cast<eng::BoxCollider2D*>(c)) {
        box->SetSize({rect->GetWidth(), rect->GetHeight()});
        box->SetOffset({0, 0});
    } else if (auto* circle = dynamic_cast<eng::CircleCollider2D*>(c)) {
        circle->SetRadius(std::min(rect->GetWidth(), rect->GetHeight()) / 2);
        circle->SetOffset({0, 0});
    }
}

void MapPropItemBase::ShakeMapPropItem() {
    eng::Image* img = shapeImage.Get();
    if (!img) return;
    eng::Handle<eng::Node> n(img->GetNode());
    eng::tween::Scale(n, kShakeScale, kShakeHalfTime).OnComplete([n] {
        if (n) eng::tween::Scale(n, 1.0f, kShakeHalfTime);
    });
    // Runs beside the scale tween. The node is set as its target so that KillTweensOf in
    // InitMapPropInfo can find and stop it when the prop is reused.
    eng::tween::Value(0, 1, kShakeTime,
                      [n](float t) {
                          if (n) n->SetLocalEulerAngles({0, 0, kShakeDegrees * std::sin(kShakeRadPerUnit * t)});
                      })
        .SetEase(eng::Ease::Linear)
        .SetTarget(eng::Handle<eng::Object>(n.Get()))
        .OnComplete([n] {
            // Levels the picture whatever angle the sine ended on.
            if (n) n->SetLocalEulerAngles({0, 0, 0});
        });
}

void MapPropItemBase::PlayDamageAudio() const {
    if (!_mapPropItem.DamageAudioName.empty()) PlayHooks::PlaySound2D(_mapPropItem.DamageAudioName, 1, false);
}

void MapPropItemBase::PlayDieAudio() const {
    if (!_mapPropItem.DieAudioName.empty()) PlayHooks::PlaySound2D(_mapPropItem.DieAudioName, 1, false);
}

void MapPropItemBase::PlaceEffect(const std::string& name, float scale) const {
    ParticleManager* effects = ParticleManager::InstanceNotAutoCreate();
    CommonParticleWarehouse* warehouse = effects ? effects->commonParticleWarehouse.get() : nullptr;
    SimpleParticle* effect = warehouse ? warehouse->GetParticle(name) : nullptr;
    // A missing manager, warehouse or effect just means no effect is shown; the hit goes on.
    if (!effect) return;
    effect->node().SetPosition(node().GetPosition());
    effect->node().SetLocalScale(scale);
}

void MapPropItemBase::OnExcute(Plumora_Level* /*piece*/) {
    // A prop already at 0 or below takes no more hits, so one death raises its events once.
    if (currentHp < 1) return;
    // Looked up before the health drops, so the effect belongs to the state that was hit and not
    // to the next one.
    if (const cfg::MapPropItemStateSkin* skin = StateSkin(currentHp); skin && !skin->OnExcuteParticle.empty())
        PlaceEffect(skin->OnExcuteParticle, kHitEffectScale);
    // Without recorded damage a hit takes 1. Health may go below 0: 2 less 3 gives -1, which
    // counts as dead like 0.
    currentHp -= damage ? damage->damage : 1;
    // Cleared so that the next hit without damage takes 1 again instead of repeating this amount.
    damage.reset();
    if (currentHp <= 0) {
        MapPropItemAction::OnMapPropItemDie(this);
        MapPropItemAction::OnMapPropItemTypeDie(Kind());
        OnDie(true);
    } else {
        MapPropItemAction::OnMapPropItemDamage(this);
        OnDamage();
    }
}

void MapPropItemBase::Hurt(const Damage& d) {
    // Handed over through the member because OnExcute takes no damage argument; an override of
    // OnExcute thus receives weapon hits too, with a null piece.
    damage = Damage(d.damage, d.impactForce, d.trans_DamageSource.Get());
    OnExcute(nullptr);
}

void MapPropItemBase::OnDamage() {
    ShakeMapPropItem();
    // The health is already lowered here, so this picks the skin of the new state.
    RefeshShape();
    PlayDamageAudio();
}

void MapPropItemBase::OnDie(bool isSleepRigidbody) {
    PlayDieAudio();
    ShakeMapPropItem();
    if (isSleepRigidbody) SleepRigidbody();
    // Frees the held piece but neither collects nor recycles the prop; DieAndFly adds that through
    // FlyUpTaskAnim.
    DieMapPropItemPM();
}

void MapPropItemBase::DieAndFly() {
    // Named with its class, so an OnDie override can call DieAndFly without being called back by
    // it.
    MapPropItemBase::OnDie(true);
    FlyUpTaskAnim();
}

void MapPropItemBase::SleepRigidbody() {
    if (eng::Rigidbody2D* rb = _rigidbody2D.Get()) rb->Sleep();
    if (eng::Collider2D* c = _collider.Get()) c->SetEnabled(false);
}

void MapPropItemBase::Kill() {
    // Killed is collected, whatever the shrink and the flight show afterwards.
    Collect();
    eng::Handle<MapPropItemBase> self(this);
    // Copied now and compared when the shrink ends: by then the prop may be recycled and serving
    // another use.
    const std::uint32_t use = useId_;
    eng::tween::Scale(eng::Handle<eng::Node>(GetNode()), kKillScale, kKillShrinkTime).OnComplete([self, use] {
        if (MapPropItemBase* me = self.Get(); me && me->IsSameUse(use)) me->FlyUpTaskAnim();
    });
}

bool MapPropItemBase::IsActBuffTarget() const {
    return !_mapPropItem.IsNoCollect && mapPropItemState == MapPropItemState::Idle;
}

eng::RectTransform* MapPropItemBase::GetCompleteTaskItem(cfg::MapPropType kind) {
    // None stands for the prop's own kind.
    if (kind == cfg::MapPropType::None) kind = Kind();
    MapPropLoadHelper* props = Props();
    const cfg::MapPropItem* row =
        props && props->_LB_MapPropItem ? props->_LB_MapPropItem->GetByMapPropType(kind) : nullptr;
    Cloud_Level* cloud = GetCloud_Level();
    return row && cloud ? cloud->GetCompleteTaskItem(row->Id, TargetTranType::MapProp, -1) : nullptr;
}

void MapPropItemBase::CompleteTask() {
    if (Cloud_Level* cloud = GetCloud_Level())
        cloud->CheckCompleteTask(_mapPropItem.Id, TargetTranType::MapProp, mapPropEditorData.targetCompleteNum, -1);
}

void MapPropItemBase::Collect() {
    if (collected_ || _mapPropItem.IsNoCollect) return;
    // Set before the credits, so a repeated call credits nothing: Kill collects at once, and
    // FlyUpTaskAnim collects again after the shrink. InitObjOnGet clears it for the next use.
    collected_ = true;
    Cloud_Level* cloud = GetCloud_Level();
    // The reward count first: the credit of the last reward prop is the one that passes a reward level.
    if (cloud && _mapPropItem.IsRewardItem && Plumora_Level::LevelData().levelMode == LevelMode::Reward)
        cloud->CheckCompleteRewardMapItem(Kind());
    CompleteTask();
}

void MapPropItemBase::FlyUpTaskAnim(std::function<void()> complete) {
    if (_mapPropItem.IsNoCollect) {
        Recycle();
        return;
    }
    Collect();
    eng::RectTransform* icon = GetCompleteTaskItem(cfg::MapPropType::None);
    // With no icon to fly to, the prop is already credited and leaves at once.
    if (!icon) {
        // Runs before Recycle, while the prop is still out of the pool.
        if (complete) complete();
        Recycle();
        return;
    }
    FlyToIcon(icon, std::move(complete));
}

void MapPropItemBase::FlyToIcon(eng::RectTransform* icon, std::function<void()> complete) {
    // Leaving Idle makes IsActBuffTarget refuse the prop from here on.
    mapPropItemState = MapPropItemState::FlyAnim;
    // Keeps the flying prop from pushing pieces on its way.
    SleepRigidbody();
    // Only the picture shrinks to the icon; the flight moves the prop's own node.
    if (eng::Image* img = shapeImage.Get()) AdaptScaleWithTarget(img->GetComponent<eng::RectTransform>(), icon, 1);
    eng::Handle<MapPropItemBase> self(this);
    const std::uint32_t use = useId_;
    auto arrive = [self, use, complete = std::move(complete)] {
        MapPropItemBase* me = self.Get();
        // Landed after the level was cleared or set up again: the prop is no longer this use.
        if (!me || !me->IsSameUse(use)) return;
        if (complete) complete();
        me->Recycle();
    };
    // With z as the cross direction, the bend stays in the plane of the screen.
    MapPropAnimManager::Instance()->FlyUpAnim(GetNode(), icon->node().GetPosition(), {0, 0, 1}, std::move(arrive),
                                              nullptr, kFlySpeed);
}

void MapPropItemBase::AdaptScaleWithTarget(eng::RectTransform* self, eng::RectTransform* target, float animSpeed) {
    MapPropAnimManager::AdaptScaleWithTarget(self, target, animSpeed);
}

void MapPropItemBase::Recycle() {
    MapPropLoadHelper* props = MapPropLoadHelper::Instance();
    node().SetActive(false);
    props->RecycleObj(this);
}

void MapPropItemBase::OnCollisionEnter2D(const eng::Collision2D& collision) {
    // A prop with enough friction slows whatever body touches it: a Friction of 4 above the
    // threshold sets drag 4 and angular drag 2.
    if (_mapPropItem.Friction > kStickyThreshold)
        if (eng::Rigidbody2D* other = collision.rigidbody) {
            other->SetAngularDrag(_mapPropItem.Friction * 0.5f);
            other->SetDrag(_mapPropItem.Friction);
        }
    // Called for each contact, with or without the drag above.
    OnCollisionEnterCall(collision);
}

void MapPropItemBase::OnCollisionExit2D(const eng::Collision2D& collision) {
    if (_mapPropItem.Friction > kStickyThreshold)
        if (eng::Rigidbody2D* other = collision.rigidbody) {
            // The leaving body gets fixed values, not those it had before the contact.
            other->SetAngularDrag(kLeaveAngularDrag);
            other->SetDrag(0);
        }
}

void MapPropItemBase::OnCollisionEnterCall(const eng::Collision2D& /*collision*/) {}
