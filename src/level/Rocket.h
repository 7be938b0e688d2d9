#pragma once
#include <functional>
#include <vector>

#include "level/MapPropItemBase.h"

// When its health runs out it launches itself at another prop of the level: it reserves one target that has
// health to spare, flies there on a curve in kFlySeconds turning its nose toward it, and deals it one hit.
class Rocket : public MapPropItemBase {
    ENG_COMPONENT(Rocket)
public:
    static constexpr float kFlySeconds = 0.9f;
    static constexpr const char* kLaunchEffect = "smoke_porps1 (star)";

    Rocket() = default;
    Rocket(const Rocket& other) : MapPropItemBase(other) {}

    std::vector<eng::Handle<eng::Node>> targetTranList;
    std::function<void(eng::Node*)> onArriveTargetCall;
    eng::Handle<MapPropItemBase> ilock;

    void OnDie(bool isSleepRigidbody) override;
    void CheckTarget2();
    void FlyTargetAnim(eng::Node* target, std::function<void()> onCompelte);
};
