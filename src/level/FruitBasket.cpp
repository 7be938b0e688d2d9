/*
 * Plays out the breaking of a basket: it is counted at once, then throws its pieces one at a time
 * and finally flies to its target icon. OnDie starts a routine that calls CreatPM for each piece
 * and FlyUpTaskAnim at the end. Because the routine outlives the call, it holds the basket by
 * handle and compares its use number after every wait. What is thrown comes from the map record's
 * basket data.
 */
#include "level/FruitBasket.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "level/Cloud_Level.h"
#include "level/MapPropLoadHelper.h"
#include "level/Plumora_Level.h"

namespace {

eng::Routine OnDieCreatpm(eng::Handle<FruitBasket> basket, std::uint32_t use, int count) {
    const float half = count * 0.5f;
    for (int i = 0; i < count; ++i) {
        FruitBasket* b = basket.Get();
        // Cleared with the level meanwhile: no more pieces for the next attempt.
        if (!b || !b->IsSameUse(use)) co_return;
        // With count 3, half is 1.5 and the offsets are -1, 0 and 1, so CreatPM aims at (-0.5,
        // 1.5), (0, 1.5) and (0.5, 1.5) before normalising. A larger count makes half, and so the
        // upward share, larger.
        b->CreatPM(i - static_cast<int>(std::floor(half)), half);
        co_yield eng::WaitForSeconds{FruitBasket::kThrowInterval};
    }
    co_yield eng::WaitForSeconds{FruitBasket::kLeaveDelay};
    if (FruitBasket* b = basket.Get(); b && b->IsSameUse(use)) b->FlyUpTaskAnim();
}

}  // namespace

void FruitBasket::InitCommponent() {
    MapPropItemBase::InitCommponent();
    // May stay null when the child is absent; CreatPM then throws from the basket's own position.
    spawnPMTran = node().FindChild(kSpawnName);
}

void FruitBasket::RefreshDataGame(const MapProp& mapProp) {
    MapPropItemBase::RefreshDataGame(mapProp);
    if (!mapPropEditorData.fruitBasketMapData) mapPropEditorData.fruitBasketMapData = FruitBasketMapData{};
}

void FruitBasket::OnDie(bool isSleepRigidbody) {
    MapPropItemBase::OnDie(isSleepRigidbody);
    // The basket counts when it breaks; its throws and flight come after.
    Collect();
    const int count = mapPropEditorData.fruitBasketMapData ? mapPropEditorData.fruitBasketMapData->dropCount : 1;
    MapPropLoadHelper::Instance()->Run(OnDieCreatpm(eng::Handle<FruitBasket>(this), UseId(), count));
}

void FruitBasket::CreatPM(int offset, float hight) {
    Cloud_Level* cloud = GetCloud_Level();
    const FruitBasketMapData data = mapPropEditorData.fruitBasketMapData.value_or(FruitBasketMapData{});
    auto* pm = cloud && cloud->GetObjPool() ? dynamic_cast<Plumora_Level*>(cloud->GetObjPool()->GetObj()) : nullptr;
    if (!pm) return;
    if (cloud->tans_PlumoraParent) pm->node().SetParent(cloud->tans_PlumoraParent.Get(), false);
    pm->RefreshPM(cloud);
    cloud->SetPMOnMergeAction(pm);
    pm->SetPlumora(data.dropPMLevel, true);
    const float speed = static_cast<float>(eng::Random::Range(kMinSpeed, kMaxSpeed + 1));
    pm->node().SetPosition(spawnPMTran ? spawnPMTran->GetPosition() : node().GetPosition());
    eng::Vec2 dir{offset * 0.5f, hight};
    const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
    dir = len > 1e-5f ? eng::Vec2{dir.x / len, dir.y / len} : eng::Vec2{0, 0};
    pm->EnablePlumora({dir.x * speed, dir.y * speed});
    pm->node().SetLocalScale(0);
    // The piece starts at scale 0 and must not merge while it grows, so this stays false until the
    // tween completes.
    pm->isCollider = false;
    eng::Handle<Plumora_Level> piece(pm);
    eng::tween::Scale(eng::Handle<eng::Node>(pm->GetNode()), 1.0f, kGrowTime).OnComplete([piece] {
        Plumora_Level* p = piece.Get();
        if (!p) return;
        p->isCollider = true;
        if (eng::CircleCollider2D* c = p->_collider.Get()) {
            // Neighbours may already be touching when isCollider turns true, so the collider is
            // switched off and on to let those contacts begin again.
            c->SetEnabled(false);
            c->SetEnabled(true);
        }
    });
    if (data.targetTranType == TargetTranType::Plumora_Buff) pm->AddBuff(data.buffId);
}
