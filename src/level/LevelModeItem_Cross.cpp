/*
 * Fires a pattern of bullets from the item's position and moves them in a coroutine, testing
 * circles for hits instead of using physics bodies. OnRun clears the last firing and starts
 * CrossFlight::Run, which asks the virtual Pattern for directions and offsets, so subclasses
 * change only that list. The pattern, bullets_ and trails_ run parallel by index. Stopping or
 * recycling empties those lists, so the flight checks Running(run) after each wait and each hit
 * before it indexes them again.
 */
#include "level/LevelModeItem_Cross.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/task/Task.h"
#include "level/CommonEffect.h"
#include "level/Damage.h"
#include "level/IBomb.h"
#include "level/LevelModeItem_Cross_3Mul.h"
#include "level/LevelModeItem_Cross_Double.h"
#include "play/SimpleParticle.h"

namespace {

constexpr eng::Vec2 kUp{0, 1}, kDown{0, -1}, kLeft{-1, 0}, kRight{1, 0};

// Turns counterclockwise: kUp {0, 1} by 90 degrees gives {-1, 0}, which is kLeft.
eng::Vec2 Turn(eng::Vec2 v, float degrees) {
    const float r = degrees * 3.14159265f / 180;
    return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r)};
}

eng::Vec2 Sum(eng::Vec2 a, eng::Vec2 b) { return {a.x + b.x, a.y + b.y}; }

}  // namespace

std::vector<LevelModeItem_Cross::Bullet> LevelModeItem_Cross::Pattern() const {
    return {{kUp, {0, 0}}, {kDown, {0, 0}}, {kLeft, {0, 0}}, {kRight, {0, 0}}};
}

std::vector<LevelModeItem_Cross::Bullet> LevelModeItem_Cross_Double::Pattern() const {
    std::vector<Bullet> out = LevelModeItem_Cross::Pattern();
    for (eng::Vec2 dir : {Sum(kUp, kRight), Sum(kDown, kLeft), Sum(kLeft, kUp), Sum(kRight, kDown)})
        out.push_back({dir, {0, 0}});
    return out;
}

std::vector<LevelModeItem_Cross::Bullet> LevelModeItem_Cross_3Mul::Pattern() const {
    std::vector<Bullet> out = LevelModeItem_Cross::Pattern();
    const float o = offset;
    // Vertical bullets are shifted in x and horizontal ones in y, so the side lanes run beside the
    // centre one. With o = 192 the upward bullets start at x -192, 0 and 192 from the item.
    out.insert(out.end(), {{kUp, {o, 0}},
                           {kUp, {-o, 0}},
                           {kDown, {o, 0}},
                           {kDown, {-o, 0}},
                           {kLeft, {0, o}},
                           {kLeft, {0, -o}},
                           {kRight, {0, o}},
                           {kRight, {0, -o}}});
    return out;
}

struct CrossFlight {
    static eng::Task<void> Run(eng::Handle<LevelModeItem_Cross> self) {
        LevelModeItem_Cross* item = self.Get();
        if (!item) co_return;
        // Remembered so that a flight left over from an earlier run ends itself instead of moving
        // the bullets of a newer one.
        const int run = item->runIndex();
        const std::vector<LevelModeItem_Cross::Bullet> pattern = item->Pattern();
        const eng::Vec3 origin = item->node().GetPosition();
        const float angle = item->node().GetLocalEulerAngles().z;
        const float scale = item->node().GetLossyScale().x;
        eng::Node* proto = item->node().FindChild(LevelModeItem_Cross::kBulletName);
        std::vector<eng::Vec2> starts, steps;
        for (size_t i = 0; i < pattern.size(); ++i) {
            const eng::Vec2 dir = Turn(pattern[i].dir, angle);
            starts.push_back({origin.x + pattern[i].offset.x, origin.y + pattern[i].offset.y});
            steps.push_back({dir.x * item->moveSpeed * scale, dir.y * item->moveSpeed * scale});
            const std::string name = eng::Format("{0}{1}", LevelModeItem_Cross::kBulletName, i);
            eng::Node* pic = item->node().FindChild(name);
            // Pictures stay under the item between firings and are found again by their numbered
            // name; only missing ones are cloned.
            if (!pic && proto) {
                pic = eng::Node::Instantiate(proto, &item->node());
                pic->SetName(name);
            }
            if (pic) {
                pic->SetActive(true);
                pic->SetPosition({starts[i].x, starts[i].y, origin.z});
                // Uses the direction before turning, because the parent item's own rotation is
                // added to a local angle. kUp gives 90.
                pic->SetLocalRotationZ(std::atan2(pattern[i].dir.y, pattern[i].dir.x) * 180 / 3.14159265f);
            }
            // Pushed even when there is no picture, to keep the indices in step with the pattern.
            item->bullets_.emplace_back(pic);
            item->trails_.emplace_back(PlaceCommonEffect(
                LevelModeItem_Cross::kFireEffect, {starts[i].x, starts[i].y, origin.z}, item->node().GetParent()));
        }
        // Stepped once a frame over the whole firing: the bullets' circles stand in for trigger contacts.
        for (float t = 0;; t += eng::Time::deltaTime()) {
            item = self.Get();
            if (!item || !item->Running(run)) co_return;
            // The first pass has t = 0, so colliders at the start point are tested before the
            // bullets move.
            if (t >= LevelModeItem_Cross::kFlyTime) break;
            for (size_t i = 0; i < pattern.size(); ++i) {
                const eng::Vec2 at{starts[i].x + steps[i].x * t, starts[i].y + steps[i].y * t};
                if (eng::Node* pic = item->bullets_[i].Get()) pic->SetPosition({at.x, at.y, origin.z});
                if (SimpleParticle* trail = item->trails_[i].Get(); trail && trail->node().ActiveInHierarchy())
                    trail->node().SetPosition({at.x, at.y, origin.z});
                for (eng::Collider2D* c :
                     eng::PhysicsWorld::Of(item->node()).OverlapCircleAll(at, item->bulletRadius)) {
                    // The set is shared by all bullets, so a collider touched by two of them is
                    // hurt once.
                    if (!c || !c->IsEnabled() || !item->hertedColliders_.insert(c).second) continue;
                    if (IBomb* target = c->node().GetComponent<IBomb>()) target->Hurt(Damage::one());
                    // Hurt may end this run or destroy the item, so both are checked again before
                    // the next index into bullets_.
                    item = self.Get();
                    if (!item || !item->Running(run)) co_return;
                }
            }
            co_await eng::NextFrame();
        }
        item->Recycle();
    }
};

std::vector<eng::Node*> LevelModeItem_Cross::Bullets() const {
    std::vector<eng::Node*> out;
    for (const auto& h : bullets_)
        if (h) out.push_back(h.Get());
    return out;
}

void LevelModeItem_Cross::OnRun() {
    hertedColliders_.clear();
    // Must come before the flight starts, since Run appends to the lists and then reads them from
    // index 0.
    PutBulletsAway();
    PlaceCommonEffect(kBlastEffect, node().GetPosition(), node().GetParent());
    CrossFlight::Run(eng::Handle<LevelModeItem_Cross>(this)).Forget();
}

void LevelModeItem_Cross::PutBulletsAway() {
    // Pictures are hidden, not destroyed, so the next firing can reuse them. Trails are only let
    // go of here.
    for (const auto& h : bullets_)
        if (eng::Node* pic = h.Get()) pic->SetActive(false);
    bullets_.clear();
    trails_.clear();
}

void LevelModeItem_Cross::OnStop() { PutBulletsAway(); }

void LevelModeItem_Cross::OnRecycle() { PutBulletsAway(); }
