/*
 * Hangs a lock on the middle link of a chain fixed at both ends and counts down events until the
 * obstacle recycles itself. InitCommponent finds the child parts that InitMapPropInfo needs to
 * build the chain. RefreshDataGame then takes the level data, draws the target and subscribes
 * either to prop deaths or to merges. Each matching event passes through ComplteCheckUnlock, and
 * both ways of recycling take the lock off the chain and drop the subscriptions.
 */
#include "level/LockRope.h"

#include "app/SpTools.h"
#include "app/ZelmorDebug.h"
#include "config/LevelModeTables.h"
#include "config/cfg/TableClasses.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Node.h"
#include "level/ChainNode.h"
#include "level/ChainSpawner.h"
#include "level/Cloud_Level.h"
#include "level/MapPropItemAction.h"
#include "level/MapPropLoadHelper.h"
#include "play/SkinLoader.h"
#include "player/PlayerSave_PlayerDataManager.h"

LockRope::~LockRope() = default;

void LockRope::InitCommponent() {
    // Each part is searched for only while its handle is empty, so repeated calls keep what is
    // already bound.
    if (!chainSpawner)
        if (eng::Node* n = node().DeepFind(kSpawnerName)) chainSpawner = n->GetComponent<ChainSpawner>();
    if (!lockImgTran) lockImgTran = node().DeepFind(kLockName);
    if (!mapImg)
        if (eng::Node* n = node().DeepFind(kMapImgName)) mapImg = n->GetComponent<eng::Image>();
    if (!pmImg)
        if (eng::Node* n = node().DeepFind(kPmImgName)) pmImg = n->GetComponent<SkinLoader>();
    if (!unlockTxt)
        if (eng::Node* n = node().DeepFind(kUnlockTxtName)) unlockTxt = n->GetComponent<eng::Text>();
}

void LockRope::InitMapPropInfo() {
    MapPropItemCustom::InitMapPropInfo();
    ChainSpawner* spawner = chainSpawner.Get();
    if (!spawner) return;
    spawner->CreateChain(ChainShape::chain, kLinks, false, true);
    // Kinematic bodies are not moved by gravity or contacts, so the two end links hold the chain
    // up.
    for (ChainNode* end : {spawner->GetHeadNode(), spawner->GetLastNode()})
        if (end && end->rigidbody2D) end->rigidbody2D->SetBodyType(eng::RigidbodyType2D::Kinematic);
    const eng::Vec3 at = spawner->node().GetLocalPosition();
    spawner->node().SetLocalPosition({kSpawnerX, at.y, at.z});
    // Integer division picks the centre link: nine links would give index 4. If fewer links were
    // made than that index needs, the spawner's own middle node is used.
    ChainNode* middle = spawner->outListNode.size() > static_cast<std::size_t>(kLinks / 2)
                            ? spawner->outListNode[kLinks / 2].Get()
                            : spawner->GetMiddleNode();
    if (eng::Node* lock = lockImgTran.Get(); lock && middle) {
        // As a child of the link the lock swings with the chain. The parent change keeps the old
        // local values, so rotation and position are set afresh afterwards.
        lock->SetParent(middle->GetNode(), false);
        lock->SetRotationZ(0);
        lock->SetLocalPosition(kLockOffset);
    }
}

void LockRope::RefreshDataGame(const MapProp& mapProp) {
    mapPropEditorData = mapProp;
    // From here on the rope data is present, so the count below can be read even for a prop saved
    // without any.
    if (!mapPropEditorData.lockRopeMapData) mapPropEditorData.lockRopeMapData = LockRopeMapData{};
    // Set before RefrehShape, which ends by writing this count into the text.
    unlockCount = mapPropEditorData.lockRopeMapData->targetUnlockCount;
    RefrehShape(mapPropEditorData);
    RegisterUnlockEvent();
}

void LockRope::RefrehShape(const MapProp& mapProp) {
    const LockRopeMapData& data = mapProp.lockRopeMapData ? *mapProp.lockRopeMapData : LockRopeMapData{};
    MapPropLoadHelper* props = MapPropLoadHelper::Instance();
    if (data.targetTranType == TargetTranType::MapProp) {
        ShowMapImg(false);
        const cfg::MapPropItem* row =
            props->_LB_MapPropItem ? props->_LB_MapPropItem->GetById(data.targetPropId) : nullptr;
        const cfg::MapPropItemStateSkin* skin =
            row && props->LB_MapPropItemStateSkin
                ? cfg::PropStateSkin(*props->LB_MapPropItemStateSkin, row->MapPropType, 1)
                : nullptr;
        // A target that cannot be drawn leaves the picture empty; the rope still works.
        if (!skin) ZelmorDebug::LogError(eng::Format("lock rope target prop {0} has no picture", data.targetPropId));
        if (eng::Image* img = mapImg.Get()) {
            img->SetSprite(skin ? SpTools::GetMapPropSkinSprite(skin->SpriteName) : nullptr);
            img->preserveAspect = true;
        }
    } else {
        ShowMapImg(true);
        const std::optional<int> level = props->PlumoraLevelOfSkin(data.targetPropId);
        // The target's skin id is mapped to a piece level, and the picture then uses the skin the
        // player has now for that level, which may differ from the one in the level data.
        const cfg::SkinData* skin =
            level ? PlayerSave_PlayerDataManager::Instance()->GetPlumoraNowSkinSave(*level) : nullptr;
        if (SkinLoader* loader = pmImg.Get(); loader && skin)
            loader->SetData(skin->SkinType);
        else if (!skin)
            ZelmorDebug::LogError(eng::Format("lock rope target piece {0} has no picture", data.targetPropId));
    }
    SetUnlockTxt();
}

// True shows the piece picture in pmImg and hides the prop picture in mapImg; false does the
// reverse.
void LockRope::ShowMapImg(bool isShow) {
    if (SkinLoader* loader = pmImg.Get()) loader->node().SetActive(isShow);
    if (eng::Image* img = mapImg.Get()) img->node().SetActive(!isShow);
}

void LockRope::SetUnlockTxt() {
    if (eng::Text* t = unlockTxt.Get()) t->SetText(std::to_string(unlockCount));
}

void LockRope::RegisterUnlockEvent() {
    // RefreshDataGame may run again on a live rope, and a second subscription would count each
    // event twice.
    if (isRegisterEvent) return;
    isRegisterEvent = true;
    propDie_ = {};
    merge_ = {};
    const TargetTranType kind =
        mapPropEditorData.lockRopeMapData ? mapPropEditorData.lockRopeMapData->targetTranType : TargetTranType::Plumora;
    // The callbacks hold a handle, so an event that arrives after the rope is destroyed does
    // nothing.
    eng::Handle<LockRope> self(this);
    if (kind == TargetTranType::MapProp || kind == TargetTranType::MapProp_Plumora) {
        propDie_ = MapPropItemAction::OnMapPropItemTypeDie.Subscribe([self](cfg::MapPropType type) {
            if (LockRope* me = self.Get()) me->ArchiveMapItemUnlock(type);
        });
    } else if (Cloud_Level* cloud = GetCloud_Level()) {
        merge_ = cloud->onMerge.Subscribe([self](int level, eng::Vec3 pos) {
            if (LockRope* me = self.Get()) me->ArchivePmUnlock(level, pos);
        });
    }
}

void LockRope::UnRegisterUnlockEvent() {
    // Resetting the flag lets the next RefreshDataGame subscribe again when the rope is reused.
    isRegisterEvent = false;
    propDie_ = {};
    merge_ = {};
}

void LockRope::ArchiveMapItemUnlock(cfg::MapPropType mapPropType) {
    const int id = mapPropEditorData.lockRopeMapData ? mapPropEditorData.lockRopeMapData->targetPropId : 0;
    MapPropLoadHelper* props = MapPropLoadHelper::Instance();
    const cfg::MapPropItem* row = props->_LB_MapPropItem ? props->_LB_MapPropItem->GetById(id) : nullptr;
    if (!row) {
        ZelmorDebug::LogError(eng::Format("锁链障碍物失败{0}", id));
        return;
    }
    // Compares types, not ids, so the death of any prop of the target's type counts.
    if (row->MapPropType == mapPropType) ComplteCheckUnlock();
}

void LockRope::ArchivePmUnlock(int level, eng::Vec3 /*pos*/) {
    const int id = mapPropEditorData.lockRopeMapData ? mapPropEditorData.lockRopeMapData->targetPropId : 0;
    MapPropLoadHelper* props = MapPropLoadHelper::Instance();
    const cfg::SkinData* skin =
        props->Tabrel_PlumoraSkinConfig ? props->Tabrel_PlumoraSkinConfig->GetOrDefault(id) : nullptr;
    if (!skin) {
        ZelmorDebug::LogError(eng::Format("锁链水果失败{0}", id));
        return;
    }
    const auto* relation = props->TabrelPlumora_Skin_Level_RelationshipConfig
                               ? props->TabrelPlumora_Skin_Level_RelationshipConfig->GetBySkinType(skin->SkinType)
                               : nullptr;
    // The reported level is compared one step up: a target of level 5 is counted when the event
    // says 4.
    if (relation && relation->Level == level + 1) ComplteCheckUnlock();
}

// With two left, the first match shows 1; the second brings the count to 0 and recycles the rope.
void LockRope::ComplteCheckUnlock() {
    --unlockCount;
    if (unlockCount <= 0) Recycle();
    SetUnlockTxt();
}

void LockRope::Recycle() {
    // The chain is taken apart first, so the lock is back under this node before the base class
    // recycles it.
    RecycleCahinNode();
    MapPropItemCustom::Recycle();
    UnRegisterUnlockEvent();
}

void LockRope::OnForceRecycle() {
    RecycleCahinNode();
    MapPropItemCustom::OnForceRecycle();
    UnRegisterUnlockEvent();
}

void LockRope::RecycleCahinNode() {
    // The lock has to leave the middle link before the links are recycled, or it would go away
    // with that link. InitMapPropInfo hangs it on a new chain later.
    if (eng::Node* lock = lockImgTran.Get()) lock->SetParent(GetNode(), false);
    if (ChainSpawner* spawner = chainSpawner.Get()) spawner->RecycleAllNode();
}
