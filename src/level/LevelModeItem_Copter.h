#pragma once
#include <functional>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "level/LevelModeItemBase.h"

class MapPropItemBase;

// A copter that carries one or two display pieces to a random map prop that buffs may aim at and still has
// health beyond its reservations, reserves it, flies there on a curve bulging toward `dir`, hits it once and
// recycles itself. Without a target it recycles at once. Carried pieces still under it when it recycles
// without landing (no target, a level reset) are made normal and go back to their pool; a copter recycled in
// flight neither lands nor hits. Children: "skinLoader_LevelA_Parent" and
// "skinLoader_LevelB_Parent" (the holders of the carried pieces).
class LevelModeItem_Copter : public LevelModeItemBase {
    ENG_COMPONENT(LevelModeItem_Copter)
public:
    static constexpr float kBulge = 0.2f;
    static constexpr const char* kStartEffect = "smoke_porps1 (star)";
    static constexpr const char* kLandEffect = "smoke_porps1 (落地)";

    LevelModeItem_Copter() { WantUpdate(); }
    LevelModeItem_Copter(const LevelModeItem_Copter& other)
        : LevelModeItemBase(other), flyTime(other.flyTime), round(other.round), roundR(other.roundR) {}

    float flyTime = 1.2f;  // seconds of unscaled time; 1 when set to 0 or less
    eng::Vec3 dir{0, 0, 1};
    int round = 2;              // half-turns of the circling per flight
    float roundR = 0.8f * 192;  // canvas units (0.8 world units) the two carried pieces circle at
    float x = 0;                // flight progress of the current frame
    float y = 0;                // eased progress
    bool isAnimationRound = false;
    float flyTimer = 0;
    eng::Handle<MapPropItemBase> ilock;
    std::function<void(eng::Vec3)> onFinish;

    void SetData(eng::Node* flyTrans, std::function<void(eng::Vec3)> onFinish);
    void SetData(eng::Node* flyTransA, eng::Vec3 aWorldPos, eng::Node* flyTransB, eng::Vec3 bWorldPos,
                 std::function<void(eng::Vec3)> onFinish);

    void Update() override;

protected:
    void OnInit() override {}
    void OnRun() override;
    void OnStop() override {}
    void OnRecycle() override;

private:
    friend struct CopterFlight;
    eng::Node* Holder(bool b);
};
