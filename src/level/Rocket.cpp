/*
 * A rocket whose health has run out reserves a random eligible prop, flies to it and hits it on
 * landing, or recycles itself at once when no prop qualifies. Death starts the target search,
 * which places a lock on the chosen prop and hands the flight a landing callback. That callback
 * hits the prop and takes the lock off again. Because the flight lasts several frames, the
 * callbacks hold handles and use ids and check them on arrival.
 */
#include "level/Rocket.h"

#include <cmath>

#include "app/ZelmorDebug.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "level/MapPropAnimManager.h"
#include "level/MapPropLoadHelper.h"

void Rocket::OnDie(bool /*isSleepRigidbody*/) {
    MapPropItemBase::OnDie(true);
    CheckTarget2();
}

void Rocket::CheckTarget2() {
    targetTranList.clear();
    std::vector<MapPropItemBase*> candidates;
    for (MapPropItemBase* prop : MapPropLoadHelper::Instance()->OutProps())
        if (prop->IsActBuffTarget()) candidates.push_back(prop);
    if (candidates.empty()) {
        ZelmorDebug::LogWarning("飞镖没有飞向目标");
        Recycle();
        return;
    }
    // No more rockets head for a prop than it has health left; a dead prop (this rocket too) never passes.
    std::erase_if(candidates,
                  [](MapPropItemBase* p) { return static_cast<int>(p->GetAllLock().size()) >= p->CurrentHp(); });
    if (candidates.empty()) {
        Recycle();
        return;
    }
    // Only props with fewer locks than health remain: with 2 health, a prop holding 1 lock stays
    // and one holding 2 is dropped.
    MapPropItemBase* target =
        candidates[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(candidates.size())))];
    ilock = target;
    // The lock goes on at launch, so a rocket choosing during this flight already counts this one.
    target->AddLock(GetNode());
    eng::Handle<MapPropItemBase> aimed(target);
    eng::Handle<eng::Node> self(GetNode());
    const std::uint32_t targetUse = target->UseId();
    FlyTargetAnim(target->GetNode(), [aimed, self, targetUse] {
        MapPropItemBase* t = aimed.Get();
        if (!t) return;
        // Gone meanwhile, or taken again for a later level: that prop is not the one aimed at.
        if (t->node().ActiveInHierarchy() && t->IsSameUse(targetUse)) t->OnExcute(nullptr);
        t->RemoveLock(self.Get());
    });
    PlaceEffect(kLaunchEffect, 1);
}

void Rocket::FlyTargetAnim(eng::Node* target, std::function<void()> onCompelte) {
    const eng::Vec3 end = target->GetPosition();
    node().SetAsLastSibling();
    eng::Handle<Rocket> self(this);
    eng::Handle<eng::Node> aimed(target);
    const std::uint32_t use = UseId();
    auto turn = [self, end] {
        Rocket* me = self.Get();
        if (!me) return;
        const eng::Vec3 at = me->node().GetPosition();
        const float dx = end.x - at.x, dy = end.y - at.y;
        // Minus 90 makes an upright nose zero rotation: a target straight above gives 90 - 90 = 0,
        // one to the right 0 - 90 = -90. Almost at the end point the direction means nothing, so
        // the last angle stays.
        if (dx * dx + dy * dy > 1e-6f) me->node().SetRotationZ(std::atan2(dy, dx) * 57.2957795f - 90);
    };
    auto landed = [self, use, aimed, onCompelte = std::move(onCompelte)] {
        Rocket* me = self.Get();
        // A level set up again meanwhile has taken the rocket back already.
        if (me && me->IsSameUse(use)) me->Recycle();
        // Runs even if the rocket is gone or reused, since the target's hit and lock release
        // depend on it.
        if (onCompelte) onCompelte();
        if (me && me->onArriveTargetCall) me->onArriveTargetCall(aimed.Get());
    };
    MapPropAnimManager::Instance()->FlyUpAnim(GetNode(), end, {0, 0, 1}, std::move(landed), std::move(turn),
                                              kFlySeconds);
}
