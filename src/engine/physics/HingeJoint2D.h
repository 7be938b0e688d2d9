#pragma once
#include "engine/physics/Joint2D.h"

namespace eng {

// Lets the two bodies turn about one shared point (Box2D's revolute joint).
class HingeJoint2D final : public Joint2D {
    ENG_COMPONENT(HingeJoint2D)
public:
    HingeJoint2D() = default;

    bool GetUseLimits() const { return useLimits_; }
    // Angles in degrees, relative to the bodies' angle difference when the joint is built.
    void SetLimits(bool use, float lowerDegrees = 0, float upperDegrees = 0);
    float GetLowerAngle() const { return lower_; }
    float GetUpperAngle() const { return upper_; }

    bool GetUseMotor() const { return useMotor_; }
    // Speed in degrees per second, torque in world units.
    void SetMotor(bool use, float speedDegreesPerSecond = 0, float maxTorque = 0);

    float GetJointAngle() const;  // degrees
    float GetJointSpeed() const;  // degrees per second

protected:
    b2Joint* CreateJoint(const physics_detail::JointBuild& build) override;

private:
    bool useLimits_ = false;
    float lower_ = 0, upper_ = 0;
    bool useMotor_ = false;
    float motorSpeed_ = 0, maxMotorTorque_ = 0;
};

}  // namespace eng
