/*
 * Lays links from the shared pool out in a line and hinges each one to the link before it.
 * CreateChain sizes, places and joins a link while its body is out of the simulation, and lets
 * physics have it only then. The list it fills is what the getters, DisableChainNode and
 * RecycleAllNode work on. CreateChain merely clears that list, so a chain that is still standing
 * has to go through RecycleAllNode before the next one is built.
 */
#include "level/ChainSpawner.h"

#include "app/GObjPool.h"
#include "app/SpTools.h"
#include "app/ZelmorDebug.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "level/ChainNode.h"
#include "level/MapPropLoadHelper.h"
#include "play/templates/PlayTemplates.h"

namespace {

GObjPool<ChainNode>* NodePool() { return MapPropLoadHelper::Instance()->ChainNodePool(); }

}  // namespace

void ChainSpawner::CreateChain(ChainShape chainShape, int NodeCount, bool isVertical, bool isMiddle) {
    outListNode.clear();
    GObjPool<ChainNode>* pool = NodePool();
    if (!pool) {
        ZelmorDebug::LogError("chain link template is missing");
        return;
    }
    // The end links sit in the walls; the links between must not be pushed off them.
    if (eng::Scene* scene = GetNode()->GetScene())
        scene->GetSystem<eng::PhysicsSystem>().SetLayerCollision(kLayerChainLink, kLayerWall, false);
    ChainNode* previous = nullptr;
    for (int i = 0; i < NodeCount; ++i) {
        ChainNode* link = pool->GetObj();
        // An empty pool ends the chain early; the links made so far stay joined and listed.
        if (!link) return;
        link->FindParts();
        link->node().SetActive(true);
        if (eng::Image* img = link->chainImg.Get()) img->SetColor({1, 1, 1, 1});
        outListNode.emplace_back(link);
        eng::Rigidbody2D* rb = link->rigidbody2D.Get();
        // The body stays out of the simulation until the link is sized, placed and hinged, so
        // physics cannot pull on a half-built joint.
        if (rb) rb->SetSimulated(false);
        link->node().SetParent(GetNode(), false);
        if (rb) {
            rb->SetBodyType(eng::RigidbodyType2D::Dynamic);
            rb->SetMass(kLinkMass);
            rb->SetVelocity({0, 0});
            rb->SetAngularVelocity(0);
        }
        link->node().SetLocalScale(1);
        SetChainNodeShape(link, chainShape, kLinkHeight);
        // Runs after SetChainNodeShape because the step between links includes the offset that the
        // chain look sets there.
        CatualateInterval(isVertical, isMiddle, NodeCount);
        link->node().SetLocalEulerAngles({0, 0, isVertical ? 0.0f : 90.0f});
        eng::HingeJoint2D* joint = link->hingeJoint2D.Get();
        if (i == 0) {
            link->node().SetLocalPosition({startPos.x, startPos.y, 0});
            // A link from the pool may still name a body of an earlier chain: the head hangs from the world.
            if (joint) joint->SetConnectedBody(nullptr);
        } else {
            const eng::Vec3 before = previous->node().GetLocalPosition();
            link->node().SetLocalPosition(isVertical ? eng::Vec3{before.x, before.y - interval, 0}
                                                     : eng::Vec3{before.x + interval, before.y, 0});
            if (joint) joint->SetConnectedBody(previous->rigidbody2D.Get());
        }
        if (joint) joint->SetAutoConfigureConnectedAnchor(true);
        if (rb) {
            rb->WakeUp();
            rb->SetSimulated(true);
        }
        previous = link;
    }
}

void ChainSpawner::SetChainNodeShape(ChainNode* link, ChainShape shape, float heighSize) {
    eng::Image* img = link->chainImg.Get();
    if (!img) return;
    switch (shape) {
        case ChainShape::rope:
            img->SetSprite(SpTools::GetMapPropSkinSprite("rope"));
            break;
        case ChainShape::chain:
            img->SetSprite(SpTools::GetMapPropSkinSprite("chain"));
            offset = kChainOffset;
            break;
    }
    img->SetNativeSize();
    auto* rect = link->rectTransform.Get();
    if (!rect) return;
    // The width follows the sprite's proportions: a 40 x 100 sprite at height 80 becomes 32 x 80.
    // A sprite without height gives a square. Box and hinge anchor use the same size, which puts
    // the anchor at the link's top edge, 40 above its centre.
    const eng::Vec2 native = rect->GetSizeDelta();
    const float width = native.y > 0 ? native.x / native.y * heighSize : heighSize;
    rect->SetSizeDelta({width, heighSize});
    if (eng::BoxCollider2D* box = link->collider2D.Get()) box->SetSize({width, heighSize});
    if (eng::HingeJoint2D* joint = link->hingeJoint2D.Get()) joint->SetAnchor({0, heighSize * 0.5f});
}

void ChainSpawner::CatualateInterval(bool isVertical, bool isMiddle, int NodeCount) {
    GObjPool<ChainNode>* pool = NodePool();
    ChainNode* proto = pool ? pool->GetPrototype() : nullptr;
    const auto* rect = proto ? proto->GetComponent<eng::RectTransform>() : nullptr;
    // The step is the pool prototype's height plus the offset; with a height of 80 and the chain's
    // -17 it is 63, so neighbours overlap.
    interval = (rect ? rect->GetHeight() : kLinkHeight) + offset;
    startPos = {0, 0};
    if (!isMiddle) return;
    // The halving drops the remainder. Fourteen links with a step of 63 start 441 from the origin,
    // which puts the link at index 7 on the origin, the same one GetMiddleNode returns for a full
    // chain.
    const float distance = interval * static_cast<float>(NodeCount / 2);
    if (isVertical)
        startPos.y = distance;
    else
        startPos.x = -distance;
}

ChainNode* ChainSpawner::GetHeadNode() const { return outListNode.empty() ? nullptr : outListNode.front().Get(); }

ChainNode* ChainSpawner::GetMiddleNode() const {
    return outListNode.empty() ? nullptr : outListNode[outListNode.size() / 2].Get();
}

ChainNode* ChainSpawner::GetLastNode() const { return outListNode.empty() ? nullptr : outListNode.back().Get(); }

// Links destroyed in the meantime are skipped. The others are put to sleep and hidden before the
// pool gets them back.
void ChainSpawner::RecycleAllNode() {
    GObjPool<ChainNode>* pool = MapPropLoadHelper::Instance()->ChainNodePool();
    for (const auto& h : outListNode) {
        ChainNode* link = h.Get();
        if (!link) continue;
        link->SleepRigid();
        link->node().SetActive(false);
        if (pool) pool->RecycleObj(link);
    }
}

// Freezes the chain where it hangs: the links stay visible and listed, and CreateChain turns
// simulation on again when it reuses one.
void ChainSpawner::DisableChainNode() {
    for (const auto& h : outListNode)
        if (ChainNode* link = h.Get())
            if (eng::Rigidbody2D* rb = link->rigidbody2D.Get()) rb->SetSimulated(false);
}
