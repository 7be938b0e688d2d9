#pragma once
#include "engine/physics/Joint2D.h"

namespace eng {

// Keeps the anchors at `distance` (canvas units): a rigid rod, or with maxDistanceOnly a rope that only
// stops them from moving further apart.
class DistanceJoint2D final : public Joint2D {
    ENG_COMPONENT(DistanceJoint2D)
public:
    // The connected anchor defaults to the connected body's origin, not to where the anchor is.
    DistanceJoint2D() { SetAutoConfigureConnectedAnchorDefault(false); }

    float GetDistance() const { return distance_; }
    void SetDistance(float canvasUnits);
    // On (the default): the distance is taken from the anchors when the joint is built.
    bool GetAutoConfigureDistance() const { return autoConfigureDistance_; }
    void SetAutoConfigureDistance(bool on);
    bool GetMaxDistanceOnly() const { return maxDistanceOnly_; }
    void SetMaxDistanceOnly(bool rope);

protected:
    b2Joint* CreateJoint(const physics_detail::JointBuild& build) override;

private:
    float distance_ = 100;
    bool autoConfigureDistance_ = true;
    bool maxDistanceOnly_ = false;
};

}  // namespace eng
