/*
 * Runs a balloon that sways sideways and carries either a piece from the level's pool or a map
 * prop on a hook at the end of its string. Setup collects the string's bodies and their resting
 * heights, resets them and starts an endless velocity tween. RefreshDataGame stores the record and
 * hangs the cargo once, with its physics switched off. On recycling, the cargo goes back first,
 * and a generation number keeps a piece that has since been reused from being recycled by mistake.
 */
#include "level/Balloon.h"

#include "app/ZelmorDebug.h"
#include "config/PlumoraSizeConfig.h"
#include "config/cfg/TableClasses.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "level/Cloud_Level.h"
#include "level/MapPropLoadHelper.h"
#include "level/Plumora_Level.h"

Balloon::~Balloon() = default;

// Searches by name for references that are still empty and leaves set ones alone. The chain has to
// be found before GetAllChainNode, which does nothing without it.
void Balloon::InitCommponent() {
    if (!shapeImage)
        if (eng::Node* n = node().FindChild(kShapeImgName)) shapeImage = n->GetComponent<eng::Image>();
    _rigidbody2D = GetComponent<eng::Rigidbody2D>();
    if (eng::Node* shape = shapeImage ? shapeImage->GetNode() : nullptr) {
        rope = shape->FindChild(kRopeName);
        chain = shape->FindChild(kChainName);
    }
    if (!bindTran) bindTran = node().DeepFind(kBindName);
    if (!bindImg)
        if (eng::Node* n = node().DeepFind(kBindImgName)) bindImg = n->GetComponent<eng::RectTransform>();
    GetAllChainNode();
}

// Fills the list once; later calls return early, so no body is listed twice. Heights are stored by
// node name, so links need distinct names, or the last one read sets the height for all its
// namesakes.
void Balloon::GetAllChainNode() {
    if (!chaniNodeRigids.empty() || !chain) return;
    std::vector<eng::Rigidbody2D*> bodies = chain->GetComponentsInChildren<eng::Rigidbody2D>(true);
    for (eng::Rigidbody2D* rb : bodies) {
        chaniNodeRigids.emplace_back(rb);
        chainNodePosYDict[rb->node().GetName()] = rb->node().GetLocalPosition().y;
    }
}

// The base setup runs first, so the body settings here have the last word. A kinematic body
// ignores gravity and forces and moves by the velocity that the sway tween writes.
void Balloon::InitMapPropInfo() {
    MapPropItemCustom::InitMapPropInfo();
    if (eng::Rigidbody2D* rb = _rigidbody2D.Get()) {
        rb->SetMass(kMass);
        rb->SetGravityScale(0);
        rb->SetVelocity({0, 0});
        rb->SetBodyType(eng::RigidbodyType2D::Kinematic);
    }
    InitChainNodePos();
    PlayMoveAnim(kSwayForce);
}

// Puts the string back to its resting pose, so a reused balloon does not begin with the bends and
// speeds of its last use. A link without a stored height goes to 0.
void Balloon::InitChainNodePos() {
    for (const auto& h : chaniNodeRigids) {
        eng::Rigidbody2D* rb = h.Get();
        if (!rb) continue;
        auto it = chainNodePosYDict.find(rb->node().GetName());
        rb->node().SetLocalPosition({0, it != chainNodePosYDict.end() ? it->second : 0, 0});
        rb->node().SetLocalEulerAngles({0, 0, kNodeAngle});
        rb->SetVelocity({0, 0});
        rb->SetAngularVelocity(0);
    }
}

// Sweeps the speed, not the position, from -force to force and back. With force 1 and a half
// period of 2 seconds the balloon drifts 0.5 left in the first second, returns in the next, then
// does the same to the right, so it stays around its start.
void Balloon::PlayMoveAnim(float force) {
    // Two running tweens would both write the velocity.
    moveTween.Kill();
    eng::Handle<Balloon> self(this);
    moveTween = eng::tween::Value(force, -force, kSwayHalfPeriod,
                                  [self](float v) {
                                      Balloon* me = self.Get();
                                      if (eng::Rigidbody2D* rb = me ? me->_rigidbody2D.Get() : nullptr)
                                          rb->SetVelocity({-v, 0});
                                  })
                    .SetEase(eng::Ease::Linear)
                    .SetLoops(-1, eng::LoopType::Yoyo)
                    .SetTarget(eng::Handle<eng::Object>(GetNode()));
}

void Balloon::RefreshDataGame(const MapProp& mapProp) {
    mapPropEditorData = mapProp;
    // Guarantees that the optional holds a value, since the spawn functions dereference it without
    // a check.
    if (!mapPropEditorData.balloonMapData) mapPropEditorData.balloonMapData = BalloonMapData{};
    SpawnBindItem();
}

void Balloon::SpawnBindItem() {
    // A balloon that already carries something keeps it, so refreshing the data again does not
    // spawn a second cargo.
    if (bindGo) return;
    ZelmorDebug::LogWarning("生成绑定的东西");
    switch (mapPropEditorData.balloonMapData->targetTranType) {
        case TargetTranType::Plumora:
        case TargetTranType::Plumora_Buff:
            CreatMapPlumora();
            break;
        case TargetTranType::MapProp:
        case TargetTranType::MapProp_Plumora:
            CreatMapItem();
            break;
        case TargetTranType::None:
            break;
    }
}

void Balloon::CreatMapPlumora() {
    Cloud_Level* cloud = GetCloud_Level();
    const std::optional<int> level =
        MapPropLoadHelper::Instance()->PlumoraLevelOfSkin(mapPropEditorData.balloonMapData->targetId);
    eng::Node* hook = bindTran.Get();
    // Checked before the pool is asked, so nothing is taken out when the skin has no level or
    // there is no hook to hang it on.
    if (!level || !cloud || !cloud->GetObjPool() || !hook) return;
    auto* pm = dynamic_cast<Plumora_Level*>(cloud->GetObjPool()->GetObj());
    if (!pm) return;
    bindGo = pm->GetNode();
    targetPlumora_Level = pm;
    pm->RefreshPM(cloud);
    // Read after RefreshPM, so that it marks this use of the piece; RecycleBindItem compares
    // against it.
    bindGeneration = pm->Generation();
    cloud->SetPMOnMergeAction(pm);
    pm->SetPlumora(*level, true);
    pm->DisabelPlumora();
    // While carried, the piece is kinematic, has its collider off and follows the hook as its
    // child.
    if (eng::Rigidbody2D* rb = pm->rigibody.Get()) rb->SetBodyType(eng::RigidbodyType2D::Kinematic);
    pm->isCollider = false;
    pm->node().SetLocalScale(1);
    pm->node().SetParent(hook, false);
    pm->node().SetLocalPosition({0, 0, 0});
    // The string's links point their x axis down it; the cargo stands upright below them.
    pm->node().SetLocalEulerAngles({0, 0, -kNodeAngle});
    if (eng::CircleCollider2D* c = pm->_collider.Get()) c->SetEnabled(false);
    const PlumoraSizeConfig* sizes = MapPropLoadHelper::Instance()->plumoraLevelSizeConfig;
    const PlumoraSizeData* size = sizes ? sizes->Find(*level) : nullptr;
    // Without a size entry the size counts as 0 and the hook sits at the bare gap.
    SetBindGoAdapt((size ? size->size : 0) * pm->node().GetLocalScale().x);
}

void Balloon::CreatMapItem() {
    MapPropLoadHelper* props = MapPropLoadHelper::Instance();
    const int id = mapPropEditorData.balloonMapData->targetId;
    eng::Node* hook = bindTran.Get();
    if (!hook) return;
    eng::Node* obj = props->GetObj(id);
    auto* prop = obj ? obj->GetComponent<MapPropItemBase>() : nullptr;
    if (!prop) return;
    bindGo = obj;
    if (Cloud_Level* cloud = GetCloud_Level()) cloud->SetMapPropLayer(prop);
    obj->SetParent(hook, false);
    // Props are drawn in canvas units; the hook is in box units.
    const float hookScale = hook->GetLossyScale().x;
    // Cancels the hook's world scale: at 0.01 the prop gets a local scale of 100 and ends up at 1
    // in the world. A scale of 0 or less falls back to 1, which also avoids dividing by zero.
    obj->SetLocalScale(hookScale > 0 ? 1 / hookScale : 1);
    obj->SetLocalPosition({0, 0, 0});
    obj->SetLocalEulerAngles({0, 0, -kNodeAngle});
    // Taken out of the simulation, so the prop moves purely with its parent.
    if (eng::Rigidbody2D* rb = prop->_rigidbody2D.Get()) rb->SetSimulated(false);
    prop->mapPropItemState = MapPropItemState::Noninteractive;
    MapProp record;
    record.Hp = 1;
    record.targetTranType = mapPropEditorData.balloonMapData->targetTranType;
    if (record.targetTranType == TargetTranType::MapProp_Plumora) {
        // Such a record names no piece skin: carry the prop alone.
        ZelmorDebug::LogError(eng::Format("气球{0}携带的道具没有水果", id));
        record.targetTranType = TargetTranType::MapProp;
    }
    prop->RefreshDataGame(record);
}

// Moves the hook by half the cargo's size plus the gap, so the cargo's upper edge and not its
// centre meets the string; a size of 2 gives 1 + kHookGap. The offset is along x because the links
// point that axis down. The image is matched through world position, so it need not share the
// hook's parent.
void Balloon::SetBindGoAdapt(float size) {
    eng::Node* hook = bindTran.Get();
    if (!hook) return;
    hook->SetLocalPosition({0.5f * size + kHookGap, 0, 0});
    if (eng::RectTransform* img = bindImg.Get()) {
        img->SetSizeDelta({size, size});
        img->node().SetPosition(hook->GetPosition());
    }
}

// Deliberately empty: a death call leaves the balloon and its cargo as they are.
void Balloon::OnDie(bool /*isSleepRigidbody*/) {}

void Balloon::Recycle() {
    // The cargo first: hiding the balloon would end the carried piece's use before it is handed back.
    RecycleBindItem();
    MapPropItemCustom::Recycle();
    moveTween.Kill();
}

// Hands back the cargo and stops the sway like Recycle, but does not call the base class's
// Recycle.
void Balloon::OnForceRecycle() {
    RecycleBindItem();
    moveTween.Kill();
}

// Clears the references before handing anything back, so a second call, or one made during the
// hand-back, finds nothing to do.
void Balloon::RecycleBindItem() {
    eng::Node* go = bindGo.Get();
    bindGo = nullptr;
    targetPlumora_Level = nullptr;
    if (!go) return;
    if (auto* pm = go->GetComponent<Plumora_Level>()) {
        // A different generation means the piece has already been returned and taken out again, so
        // it now belongs to someone else and is left alone.
        if (pm->Generation() == bindGeneration) pm->Recycle(false);
    } else if (auto* prop = go->GetComponent<MapPropItemBase>()) {
        // Off the hook first, so that it goes back to its own pool and not with the balloon.
        if (MapPropLoadHelper* props = MapPropLoadHelper::Instance(); props->IsOut(prop))
            prop->Recycle();
        else
            go->SetParent(MapPropLoadHelper::Instance()->GetNode(), false);
    }
}

// Switches the physics of the string's links, apart from the one named kFixedNodeName, which keeps
// its state as the anchor.
void Balloon::SetChainNodeEnable(bool enable) {
    for (const auto& h : chaniNodeRigids)
        if (eng::Rigidbody2D* rb = h.Get(); rb && rb->node().GetName() != kFixedNodeName) rb->SetSimulated(enable);
}
