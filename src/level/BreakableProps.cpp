/*
 * Carries out what three breakable props do beyond their base class: a bomb hurts its surroundings
 * after a delay, a box sounds on contact, and an ice block returns the piece it still encloses. A
 * dying bomb shows its effect at once and starts a routine on MapPropLoadHelper. If the same use
 * is still current after the wait, the colliders in range are collected first and then hurt one by
 * one through IBomb.
 */
#include "level/BreakableProps.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Node.h"
#include "level/Cloud_Level.h"
#include "level/Damage.h"
#include "level/IBomb.h"
#include "level/MapPropLoadHelper.h"
#include "level/Plumora_Level.h"
#include "play/PlayHooks.h"

namespace {

eng::Routine BlastLater(eng::Handle<Bomb> bomb, std::uint32_t use, std::function<void()> blast) {
    co_yield eng::WaitForSeconds{Bomb::kBlastDelay};
    Bomb* b = bomb.Get();
    // Cleared with the level or taken again meanwhile: that blast belongs to a finished use.
    if (!b || !b->IsSameUse(use)) co_return;
    blast();
}

}  // namespace

void Bomb::OnDie(bool /*isSleepRigidbody*/) {
    MapPropItemBase::OnDie(false);
    CheckRoundCollider();
}

void Bomb::CheckRoundCollider() {
    PlaceEffect(kBlastEffect, kEffectScale * bombRadius);
    eng::Handle<Bomb> self(this);
    // UseId() is read at the death, so BlastLater can tell this use from a later one. The callback
    // uses self without a null check because BlastLater has just resolved the same handle.
    MapPropLoadHelper::Instance()->Run(BlastLater(self, UseId(), [self] {
        Bomb* me = self.Get();
        const eng::Vec3 at = me->node().GetPosition();
        std::vector<eng::Handle<eng::Collider2D>> hits;
        // A bombRadius of 1 queries 1 × 192 = 192 canvas units.
        for (eng::Collider2D* c :
             eng::PhysicsWorld::Of(me->node()).OverlapCircleAll({at.x, at.y}, me->bombRadius * kLevelWorldUnit))
            hits.emplace_back(c);
        // A hit may recycle or move other colliders; each is looked at only while it still lives.
        for (auto& h : hits)
            if (eng::Collider2D* c = h.Get()) me->OnRoundItemBomb(c);
        me->SleepRigidbody();
        me->FlyUpTaskAnim();
    }));
}

void Bomb::OnRoundItemBomb(eng::Collider2D* itemRoundBomb) {
    if (!itemRoundBomb || itemRoundBomb == _collider.Get() || !itemRoundBomb->IsEnabled()) return;
    eng::Node* n = itemRoundBomb->GetNode();
    IBomb* target = n ? n->GetComponent<IBomb>() : nullptr;
    if (!target) return;
    Damage& d = Damage::GetTempDamage();
    d.trans_DamageSource = GetNode();
    d.damage = 1;
    d.impactForce = kImpactForce;
    target->Hurt(d);
}

void BounceWoodenBox::OnCollisionEnterCall(const eng::Collision2D& /*collision*/) {
    PlayHooks::PlaySound2D(kTouchSound, 1, false);
}

void IceBlock_PM::Recycle() {
    eng::Handle<Plumora_Level> held = targetPlumora_Level;
    // Both values are read before the base Recycle can change them. Health above 0 means the ice
    // was not broken, so the piece goes back to its pool with the block.
    const bool keepsPiece = currentHp > 0 && held;
    MapPropItemBase::Recycle();
    if (!keepsPiece) return;
    Cloud_Level* cloud = GetCloud_Level();
    if (cloud && cloud->GetObjPool()) cloud->GetObjPool()->RecycleObj(held.Get());
    targetPlumora_Level = nullptr;
}
