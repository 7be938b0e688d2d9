#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "level/MapPropItemCustom.h"

namespace eng {
class RectTransform;
class Rigidbody2D;
}  // namespace eng

// A floating prop that sways slowly left and right and carries a piece or another prop on a string of
// hinged links. Nothing hits it; what it carries never plays (a carried piece has no collider, a carried prop
// is not simulated) and goes back to its pool with the balloon. Parts are found by name when it is taken.
// The hook `bindTran` and the cargo's backing `bindImg` are in box units (kBoxScale canvas units each).
class Balloon : public MapPropItemCustom {
    ENG_COMPONENT(Balloon)
public:
    static constexpr float kMass = 30;
    static constexpr float kSwayForce = 0.2f;       // world units per second at the ends of a sway
    static constexpr float kSwayHalfPeriod = 1.8f;  // seconds from one end to the other
    static constexpr float kHookGap = 0.19f;        // box units between the string's end and the cargo's edge
    static constexpr float kNodeAngle = -90;
    static constexpr const char* kRopeName = "Rope";
    static constexpr const char* kChainName = "chain";
    static constexpr const char* kBindName = "bindTran";
    static constexpr const char* kBindImgName = "bindImg";
    static constexpr const char* kFixedNodeName = "bone_1";

    Balloon() = default;
    Balloon(const Balloon& other) : MapPropItemCustom(other) {}
    ~Balloon() override;

    eng::Handle<eng::Node> bindTran;
    eng::Handle<eng::RectTransform> bindImg;
    eng::Handle<eng::Node> rope;
    eng::Handle<eng::Node> chain;
    std::vector<eng::Handle<eng::Rigidbody2D>> chaniNodeRigids;
    std::map<std::string, float> chainNodePosYDict;
    eng::Handle<eng::Node> bindGo;
    // The use of the carried piece: a level clear takes the piece back to its pool first, and by the time
    // the balloon follows it may already be another piece.
    std::uint32_t bindGeneration = 0;
    eng::Tween moveTween;

    void InitCommponent() override;
    void InitMapPropInfo() override;
    void RefreshDataGame(const MapProp& mapProp) override;
    void OnDie(bool isSleepRigidbody) override;
    void Recycle() override;
    void OnForceRecycle() override;

    void GetAllChainNode();
    void InitChainNodePos();
    void PlayMoveAnim(float force);
    void SpawnBindItem();
    void CreatMapPlumora();
    void CreatMapItem();
    void SetBindGoAdapt(float size);
    void RecycleBindItem();
    void SetChainNodeEnable(bool enable);
};
