#pragma once
#include <set>
#include <vector>

#include "engine/core/Math.h"
#include "level/LevelModeItemBase.h"

namespace eng {
class Collider2D;
}

// Bullets fired from one point that fly straight out for kFlyTime seconds and hurt every map prop or level
// piece they pass (1 damage), each collider at most once per firing; then the item recycles itself. This
// class fires four bullets along the axes of its own frame (its z rotation turns the pattern); the bullet
// pictures are copies of the template's child "img_Bullet".
class LevelModeItem_Cross : public LevelModeItemBase {
    ENG_COMPONENT(LevelModeItem_Cross)
public:
    static constexpr float kFlyTime = 3;
    static constexpr float kLaneGap = 120;  // canvas units between parallel lanes

    struct Bullet {
        eng::Vec2 dir;     // in the item's frame, unit length
        eng::Vec2 offset;  // start offset in the item's frame
    };

    LevelModeItem_Cross() = default;
    LevelModeItem_Cross(const LevelModeItem_Cross& other)
        : LevelModeItemBase(other), moveSpeed(other.moveSpeed), bulletRadius(other.bulletRadius) {}

    float moveSpeed = 1500;   // canvas units per second
    float bulletRadius = 30;  // canvas units

    // The colliders hit in the current firing.
    const std::set<eng::Collider2D*>& GetHertedColliders() const { return herted_; }
    virtual std::vector<Bullet> Pattern() const;

protected:
    void OnInit() override {}
    void OnRun() override;
    void OnStop() override {}
    void OnRecycle() override;

private:
    friend struct CrossFlight;
    std::set<eng::Collider2D*> herted_;
};
