/*
 * Flies a copter on a curved path to a randomly chosen map prop and triggers the prop on landing.
 * One of the SetData forms comes first and hangs the carried pieces under the holders. OnRun then
 * picks and locks a target and starts CopterFlight::Run, which moves the copter and recycles it at
 * the end. Update works only in the two-piece form, where it circles the holders around the
 * copter. The locks let later copters see how many are already bound for a prop.
 */
#include "level/LevelModeItem_Copter.h"

#include <cmath>
#include <vector>

#include "app/ZelmorDebug.h"
#include "config/AnimationCurConfig.h"
#include "config/ConfigController.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/task/Task.h"
#include "level/CommonEffect.h"
#include "level/ItemCurves.h"
#include "level/MapPropItemBase.h"
#include "level/MapPropLoadHelper.h"
#include "play/Plumora.h"
#include "play/SimpleBezier.h"

namespace {

// Returns the display pieces still carried under a holder to their pool.
void ReleaseCarried(eng::Node* holder) {
    if (!holder) return;
    // Gathered before anything is recycled, since a recycle may take a piece out of the holder and
    // shift the child indices.
    std::vector<eng::Handle<Plumora>> carried;
    for (int i = 0; i < holder->ChildCount(); ++i)
        if (Plumora* pm = holder->GetChild(i)->GetComponent<Plumora>()) carried.emplace_back(pm);
    for (const auto& h : carried)
        if (Plumora* pm = h.Get()) {
            // Reset first, so the piece does not go back still set to display only.
            pm->SetOnlyShow(false);
            pm->Recycle(false);
        }
}

float Squared(float x) { return x * x; }

// Turns the share of time flown into progress along the path. With the fallback, half the time
// gives 0.5 * 0.5 = 0.25, so the copter starts slowly and speeds up.
float Rise(float x) {
    const ConfigController* config = ConfigController::Instance();
    const AnimationCurConfig* curves = config ? config->GetAnimationCurConfig() : nullptr;
    return curves ? EvaluateCurve(curves->acceleration_Steep, x, Squared) : Squared(x);
}

}  // namespace

struct CopterFlight {
    static eng::Task<void> Run(eng::Handle<LevelModeItem_Copter> self, eng::Handle<MapPropItemBase> target) {
        LevelModeItem_Copter* copter = self.Get();
        MapPropItemBase* aim = target.Get();
        if (!copter || !aim) co_return;
        const int run = copter->runIndex();
        copter->node().SetAsLastSibling();
        ZelmorDebug::LogWarning("执行飞行动画");
        const eng::Vec3 p0 = copter->node().GetPosition();
        // Read once: the copter flies to where the target stood at the start, even if it moves or
        // vanishes on the way.
        const eng::Vec3 end = aim->node().GetPosition();
        const eng::Vec3 span{end.x - p0.x, end.y - p0.y, end.z - p0.z};
        // The cross product is at right angles to the span, which puts p1 beside the midpoint and
        // bends the path. A span of (10, 0, 0) with dir (0, 0, 1) gives (0, -10, 0), a bulge
        // downward that grows with the distance.
        const eng::Vec3 side = eng::Vec3::Cross(span, copter->dir);
        const eng::Vec3 p1{p0.x + span.x * 0.5f + side.x * LevelModeItem_Copter::kBulge,
                           p0.y + span.y * 0.5f + side.y * LevelModeItem_Copter::kBulge, 0};
        const float duration = copter->flyTime;
        // Unscaled time keeps the flight at its length when the time scale changes.
        const double start = eng::Time::unscaledTime();
        while (true) {
            copter = self.Get();
            if (!copter) co_return;
            const float elapsed = static_cast<float>(eng::Time::unscaledTime() - start);
            // Both a finished flight and a stopped run leave the loop here; the check after the
            // loop tells them apart.
            if (!copter->Running(run) || elapsed > duration) break;
            copter->x = elapsed / duration;
            copter->y = Rise(copter->x);
            copter->node().SetPosition(SimpleBezier::Beziers({p0, p1, end}, copter->y));
            co_await eng::NextFrame();
        }
        // Recycled in flight (a level reset): the recycle returned the carried pieces, and the target and the
        // landing belong to an attempt that is over.
        if (!copter->Running(run)) co_return;
        // The last step in the loop may fall short of the end, so the copter is set on it exactly
        // before the place is reported.
        copter->node().SetPosition(end);
        const eng::Vec3 landed = copter->node().GetPosition();
        eng::Handle<eng::Node> layer(copter->node().GetParent());
        // Moved out before the call: the callback may recycle the copter, which clears onFinish
        // while it would still be running.
        if (auto done = std::move(copter->onFinish)) done(landed);
        PlaceCommonEffect(LevelModeItem_Copter::kLandEffect, landed, layer.Get());
        copter = self.Get();
        if (!copter) co_return;
        // A target that is gone or inactive is not triggered, though onFinish and the landing
        // effect have already run.
        if (MapPropItemBase* t = target.Get(); t && t->node().ActiveInHierarchy()) t->OnExcute(nullptr);
        copter = self.Get();
        if (!copter) co_return;
        // OnRecycle makes the same call, which covers a copter recycled before it lands.
        if (MapPropItemBase* t = copter->ilock.Get()) t->RemoveLock(copter->GetNode());
        copter->Recycle();
    }
};

eng::Node* LevelModeItem_Copter::Holder(bool b) {
    return node().FindChild(b ? "skinLoader_LevelB_Parent" : "skinLoader_LevelA_Parent");
}

// One-piece form: only the first holder is shown, resting on the copter, and Update leaves it
// alone.
void LevelModeItem_Copter::SetData(eng::Node* flyTrans, std::function<void(eng::Vec3)> finish) {
    isAnimationRound = false;
    eng::Node* a = Holder(false);
    if (a) {
        a->SetActive(true);
        a->SetLocalPosition({0, 0, 0});
    }
    if (eng::Node* b = Holder(true)) b->SetActive(false);
    if (flyTrans && a) {
        flyTrans->SetParent(a, false);
        flyTrans->SetLocalPosition({0, 0, 0});
    }
    onFinish = std::move(finish);
    // The flight and the circling both divide by flyTime, so 0 or less becomes 1 second.
    if (flyTime <= 0) flyTime = 1;
}

// Two-piece form: the holders start at the given world places, and Update eases them from there
// into the circling.
void LevelModeItem_Copter::SetData(eng::Node* flyTransA, eng::Vec3 aWorldPos, eng::Node* flyTransB, eng::Vec3 bWorldPos,
                                   std::function<void(eng::Vec3)> finish) {
    eng::Node* a = Holder(false);
    eng::Node* b = Holder(true);
    if (a) a->SetPosition(aWorldPos);
    if (b) b->SetPosition(bWorldPos);
    onFinish = std::move(finish);
    for (auto [holder, carried] : {std::pair{a, flyTransA}, std::pair{b, flyTransB}}) {
        if (!holder) continue;
        holder->SetActive(true);
        if (carried) {
            carried->SetParent(holder, false);
            carried->SetLocalPosition({0, 0, 0});
        }
    }
    if (flyTime <= 0) flyTime = 1;
    // A reused copter still has the timer of its last flight, so the circling is started over.
    flyTimer = 0;
    isAnimationRound = true;
}

void LevelModeItem_Copter::OnRun() {
    MapPropLoadHelper* props = MapPropLoadHelper::InstanceNotAutoCreate();
    std::vector<MapPropItemBase*> candidates;
    if (props)
        for (const auto& h : props->outMapPropList)
            if (MapPropItemBase* p = h.Get(); p && p->IsActBuffTarget()) candidates.push_back(p);
    if (candidates.empty()) {
        ZelmorDebug::LogWarning("飞镖没有飞向目标");
        Recycle();
        return;
    }
    // Drops props with at least as many locks as hit points: with 2 hit points, one lock still
    // leaves the prop open and two rule it out.
    std::erase_if(candidates,
                  [](MapPropItemBase* p) { return static_cast<int>(p->GetAllLock().size()) >= p->CurrentHp(); });
    if (candidates.empty()) {
        Recycle();
        return;
    }
    MapPropItemBase* target = candidates[eng::Random::Range(0, static_cast<int>(candidates.size()))];
    // Kept together with the lock, because the landing and OnRecycle find the prop to unlock
    // through ilock.
    ilock = target;
    target->AddLock(GetNode());
    CopterFlight::Run(eng::Handle<LevelModeItem_Copter>(this), eng::Handle<MapPropItemBase>(target)).Forget();
    PlaceCommonEffect(kStartEffect, node().GetPosition(), node().GetParent());
}

void LevelModeItem_Copter::Update() {
    if (!isAnimationRound) return;
    // The timer stops growing once it reaches flyTime, so the angle then holds still.
    if (flyTimer < flyTime) flyTimer += eng::Time::deltaTime();
    eng::Node* a = Holder(false);
    eng::Node* b = Holder(true);
    if (!a || !b) return;
    // Each round is half a turn: with round = 2 and half the time gone, the angle is 0.5 * 3.14 *
    // 2 = 3.14.
    const float angle = flyTimer / flyTime * 3.14f * static_cast<float>(round);
    const eng::Vec3 centre = node().GetPosition();
    auto ease = [](eng::Node* n, eng::Vec3 target) {
        const eng::Vec3 old = n->GetPosition();
        // Each call covers 15 percent of the way left: from x = 100 toward 0 the holder moves to
        // 85. Its z is kept.
        n->SetPosition({target.x + (old.x - target.x) * 0.85f, target.y + (old.y - target.y) * 0.85f, old.z});
    };
    // The two aims mirror each other about the centre, so the holders change sides whenever the
    // sine changes sign.
    ease(a, {centre.x + std::sin(angle) * roundR, centre.y, 0});
    ease(b, {centre.x - std::sin(angle) * roundR, centre.y, 0});
    // The piece farther back is drawn behind.
    if (std::sin(angle + 1.57f) > 0)
        a->SetAsFirstSibling();
    else if (std::sin(angle + 1.57f) < 0)
        b->SetAsFirstSibling();
}

void LevelModeItem_Copter::OnRecycle() {
    isAnimationRound = false;
    if (MapPropItemBase* t = ilock.Get()) t->RemoveLock(GetNode());
    // A copter that never landed must not keep its carried pieces parked under it.
    ReleaseCarried(Holder(false));
    ReleaseCarried(Holder(true));
    // If the copter never landed, the callback is dropped here without being called.
    onFinish = nullptr;
}
