#pragma once
#include <cstdint>
#include <functional>

#include "level/MapPropItemBase.h"
#include "play/GoldCoinAnim.h"

namespace eng {
class SkeletalAnimation;
}

// Worth one gold: spins when it breaks and flies to its target icon.
class GoldCoin : public MapPropItemBase {
    ENG_COMPONENT(GoldCoin)
public:
    static constexpr const char* kSpinAnimation = "animation";

    GoldCoin() = default;
    GoldCoin(const GoldCoin& other) = default;

    eng::Handle<eng::SkeletalAnimation> ostrelGraphic;

    void InitCommponent() override;
    void OnDie(bool isSleepRigidbody) override;
    void Recycle() override;
    void PlayRotateTorvel();
    void StopSpin();
    static void AddGold();
    // The ending when the level has no gold-coin target: the coin flies to the level window's gold counter
    // and pays there (a row that is not collected just goes back).
    void FlyGoldAnim(eng::RectTransform* goldIcon);
    // The level window's gold counter icon while the window is shown, else null.
    static eng::RectTransform* GoldCounterIcon();
};

// Pays on every hit: each hit credits the gold-coin target with 1 to 5 and bursts coins toward its icon;
// the first coin to land grants as much gold. Gone after the burst of its last hit.
class GoldPack : public MapPropItemBase {
    ENG_COMPONENT(GoldPack)
public:
    static constexpr int kCoinsPerBurst = 10;
    static constexpr float kBurstDelay = 0.2f;  // seconds from the hit to the burst
    static constexpr float kSpinLead = 0.15f;   // seconds a coin spins before it flies
    static constexpr float kSpread = 0.6f;      // world units either side of the pack
    static constexpr float kCoinScale = 0.5f;
    static constexpr int kMinGold = 1, kMaxGold = 5;
    static constexpr const char* kCoinSprite = "prop_goldcoin_1";

    GoldPack() = default;
    GoldPack(const GoldPack& other) = default;

    void OnDamage() override;
    void OnDie(bool isSleepRigidbody) override;
    void CreatGoldCoin(eng::RectTransform* target, float withRange, float heightRange);
    // The coin shower's pool: idle coins under the dropper's animation parent (made on demand).
    static GoldCoinAnim* TakeCoin(eng::Node* parent);
    static void ReturnCoin(GoldCoinAnim* coin);

private:
    void BurstLanded(std::uint32_t use, int gold);
};
