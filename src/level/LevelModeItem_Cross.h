#pragma once
#include <set>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "level/LevelModeItemBase.h"

namespace eng {
class Collider2D;
class Node;
}  // namespace eng
class SimpleParticle;

// Bullets fired from one point that fly straight out for kFlyTime seconds and hurt every map prop or level
// piece they pass (1 damage, no push), each collider at most once per firing; then the item recycles
// itself. Directions act in the item's own frame (its z rotation turns them); lane offsets are world
// (canvas) offsets. Diagonal directions are plain sums of two axes, so those bullets fly sqrt(2) faster.
// This class fires four bullets along the axes; the bullet pictures are copies of the template's child
// "img_Bullet", each trailed by the shared effect kFireEffect.
class LevelModeItem_Cross : public LevelModeItemBase {
    ENG_COMPONENT(LevelModeItem_Cross)
public:
    static constexpr float kFlyTime = 3;
    static constexpr const char* kBulletName = "img_Bullet";
    static constexpr const char* kBlastEffect = "fx_cross_blast";
    static constexpr const char* kFireEffect = "fx_fire_cross";

    struct Bullet {
        eng::Vec2 dir;     // in the item's frame
        eng::Vec2 offset;  // start offset, canvas units along the world axes
    };

    LevelModeItem_Cross() = default;
    LevelModeItem_Cross(const LevelModeItem_Cross& other)
        : LevelModeItemBase(other), moveSpeed(other.moveSpeed), bulletRadius(other.bulletRadius) {}

    float moveSpeed = 800;    // canvas units per second along an axis
    float bulletRadius = 30;  // canvas units

    // The colliders hit in the current firing.
    const std::set<eng::Collider2D*>& GetHertedColliders() const { return hertedColliders_; }
    virtual std::vector<Bullet> Pattern() const;
    // The bullet pictures of the current firing, in pattern order (none between firings).
    std::vector<eng::Node*> Bullets() const;

protected:
    void OnInit() override {}
    void OnRun() override;
    void OnStop() override;
    void OnRecycle() override;

private:
    friend struct CrossFlight;
    std::set<eng::Collider2D*> hertedColliders_;
    std::vector<eng::Handle<eng::Node>> bullets_;
    std::vector<eng::Handle<SimpleParticle>> trails_;
    void PutBulletsAway();
};
