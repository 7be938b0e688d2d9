#include "level/LevelModeItem_Cross.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/task/Task.h"
#include "level/Damage.h"
#include "level/IBomb.h"
#include "level/LevelModeItem_Cross_3Mul.h"
#include "level/LevelModeItem_Cross_Double.h"

namespace {

constexpr const char* kBulletName = "img_Bullet";

eng::Vec2 Turn(eng::Vec2 v, float degrees) {
    const float r = degrees * 3.14159265f / 180;
    return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r)};
}

}  // namespace

std::vector<LevelModeItem_Cross::Bullet> LevelModeItem_Cross::Pattern() const {
    return {{{1, 0}, {0, 0}}, {{-1, 0}, {0, 0}}, {{0, 1}, {0, 0}}, {{0, -1}, {0, 0}}};
}

std::vector<LevelModeItem_Cross::Bullet> LevelModeItem_Cross_Double::Pattern() const {
    std::vector<Bullet> out = LevelModeItem_Cross::Pattern();
    const float d = std::sqrt(0.5f);
    for (eng::Vec2 dir : {eng::Vec2{d, d}, eng::Vec2{-d, d}, eng::Vec2{d, -d}, eng::Vec2{-d, -d}}) out.push_back({dir, {0, 0}});
    return out;
}

std::vector<LevelModeItem_Cross::Bullet> LevelModeItem_Cross_3Mul::Pattern() const {
    std::vector<Bullet> out;
    for (const Bullet& axis : LevelModeItem_Cross::Pattern()) {
        const eng::Vec2 side{-axis.dir.y, axis.dir.x};
        for (int lane = -1; lane <= 1; ++lane) out.push_back({axis.dir, {side.x * kLaneGap * lane, side.y * kLaneGap * lane}});
    }
    return out;
}

struct CrossFlight {
    static eng::Task<void> Run(eng::Handle<LevelModeItem_Cross> self) {
        LevelModeItem_Cross* item = self.Get();
        if (!item) co_return;
        item->herted_.clear();
        const std::vector<LevelModeItem_Cross::Bullet> bullets = item->Pattern();
        const eng::Vec3 origin = item->node().GetPosition();
        const float angle = item->node().GetLocalEulerAngles().z;
        eng::Node* proto = item->node().FindChild(kBulletName);
        std::vector<eng::Handle<eng::Node>> pictures;
        for (size_t i = 0; i < bullets.size(); ++i) {
            const std::string name = eng::Format("{0}{1}", kBulletName, i);
            eng::Node* pic = item->node().FindChild(name);
            if (!pic && proto) {
                pic = eng::Node::Instantiate(proto, &item->node());
                pic->SetName(name);
            }
            if (pic) pic->SetActive(true);
            pictures.emplace_back(pic);
        }
        for (float t = 0; t < LevelModeItem_Cross::kFlyTime; t += eng::Time::deltaTime()) {
            item = self.Get();
            if (!item || !item->isRun()) co_return;
            for (size_t i = 0; i < bullets.size(); ++i) {
                const eng::Vec2 dir = Turn(bullets[i].dir, angle);
                const eng::Vec2 off = Turn(bullets[i].offset, angle);
                const eng::Vec2 at{origin.x + off.x + dir.x * item->moveSpeed * t, origin.y + off.y + dir.y * item->moveSpeed * t};
                if (eng::Node* pic = pictures[i].Get()) pic->SetPosition({at.x, at.y, 0});
                for (eng::Collider2D* c : eng::PhysicsWorld::Of(item->node()).OverlapCircleAll(at, item->bulletRadius)) {
                    if (!c || !c->IsEnabled() || !item->herted_.insert(c).second) continue;
                    if (IBomb* target = c->node().GetComponent<IBomb>()) {
                        Damage& d = Damage::GetTempDamage();
                        d.SetValue(1, 0, item->GetNode());
                        target->Hurt(d);
                    }
                    item = self.Get();
                    if (!item) co_return;
                }
            }
            co_await eng::NextFrame();
        }
        if (LevelModeItem_Cross* done = self.Get(); done && done->isRun()) done->Recycle();
    }
};

void LevelModeItem_Cross::OnRun() { CrossFlight::Run(eng::Handle<LevelModeItem_Cross>(this)).Forget(); }

void LevelModeItem_Cross::OnRecycle() {
    herted_.clear();
    for (int i = 0; i < node().ChildCount(); ++i)
        if (eng::Node* child = node().GetChild(i); child->GetName().rfind(kBulletName, 0) == 0) child->SetActive(false);
}
