#pragma once
#include <cstdint>

#include "level/MapPropItemBase.h"

namespace eng {
class Collider2D;
}

// Canvas units in one world unit of the level box (the camera shows ten over the 1920-unit canvas height).
inline constexpr float kLevelWorldUnit = 1920.0f / 10.0f;

// Blasts everything with a hit path around it when its health runs out.
class Bomb : public MapPropItemBase {
    ENG_COMPONENT(Bomb)
public:
    static constexpr float kBlastDelay = 0.7f;  // seconds between the death and the blast
    static constexpr float kEffectScale = 2.3f;
    static constexpr float kImpactForce = 100;
    static constexpr const char* kBlastEffect = "3连爆炸";

    Bomb() = default;
    Bomb(const Bomb& other) = default;

    float bombRadius = 1;  // world units

    void OnDie(bool isSleepRigidbody) override;
    void OnRoundItemBomb(eng::Collider2D* itemRoundBomb);

private:
    void CheckRoundCollider();
};

// Bounces pieces off (its row's bounciness) and sounds at every touch.
class BounceWoodenBox : public MapPropItemBase {
    ENG_COMPONENT(BounceWoodenBox)
public:
    static constexpr const char* kTouchSound = "pmTouchBounceWoodenBox";

    BounceWoodenBox() = default;
    BounceWoodenBox(const BounceWoodenBox& other) = default;

    void OnDie(bool /*isSleepRigidbody*/) override { DieAndFly(); }
    void OnCollisionEnterCall(const eng::Collision2D& collision) override;
};

class IceBlock : public MapPropItemBase {
    ENG_COMPONENT(IceBlock)
public:
    IceBlock() = default;
    IceBlock(const IceBlock& other) = default;

    void OnDie(bool /*isSleepRigidbody*/) override { DieAndFly(); }
};

// Ice around a piece, drawn wider than the piece; breaking it frees the piece into the box.
class IceBlock_PM : public MapPropItemBase {
    ENG_COMPONENT(IceBlock_PM)
public:
    static constexpr float kPieceMargin = 40;

    IceBlock_PM() = default;
    IceBlock_PM(const IceBlock_PM& other) = default;

    void OnDie(bool /*isSleepRigidbody*/) override { DieAndFly(); }
    void Recycle() override;
    void SetMapPropPmlOffsetSize() override { sizeOffset = kPieceMargin; }
};
