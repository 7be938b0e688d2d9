#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace eng {
class SkeletalAnimation;
}

// A bone test of the skin editor: the named bone of the object's animated figure circles its setup place
// (sin t, cos t) x mul, t the real time since start-up; the T key gives the figure a random skin of its data
// and puts its slots back to the setup pose.
class TorvelBoneCtr : public eng::Component {
    ENG_COMPONENT(TorvelBoneCtr)
public:
    TorvelBoneCtr() { WantUpdate(); }
    TorvelBoneCtr(const TorvelBoneCtr& other) : Component(other), mul(other.mul), ctrName(other.ctrName) {
        WantUpdate();
    }

    float mul = 1;
    std::string ctrName;

    void Start() override;
    void Update() override;

protected:
    // What the T key does to the figure.
    virtual void OnKey(eng::SkeletalAnimation& figure);

    eng::Handle<eng::SkeletalAnimation> skeletonAnimation;
    bool hasBone = false;
    eng::Vec2 startPos;  // the bone's position at start
};

// The same wobble; the T key shows the attachment "mouth2" in the figure's slot 3.
class TorvelBoneSoltCtr : public TorvelBoneCtr {
    ENG_COMPONENT(TorvelBoneSoltCtr)
public:
    static constexpr int kSlot = 3;
    static constexpr const char* kAttachment = "mouth2";

    TorvelBoneSoltCtr() = default;
    TorvelBoneSoltCtr(const TorvelBoneSoltCtr& other) = default;

protected:
    void OnKey(eng::SkeletalAnimation& figure) override;
};
