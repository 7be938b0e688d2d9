#pragma once
#include <memory>

#include "app/GObjPool_WithPopList.h"
#include "engine/assets/Texture.h"
#include "engine/core/Handle.h"
#include "engine/core/InlineFunction.h"
#include "engine/core/Math.h"
#include "engine/task/Task.h"
#include "engine/tween/AnimationCurve.h"
#include "player/StraightLineMember.h"

// What a flight calls back: small closures stay in place, so a flight's many copies of one allocate nothing.
using FlightCallback = eng::InlineFunction<void()>;

// The pool and flight engine behind one kind of flying icon: a stream of icons sent over the first half of
// the time, each flying half the time along the acceleration curve from a scattered start to the end.
class StraightLineContainer {
public:
    static constexpr int kPrepared = 10;
    // Icons of a few overlapping flights: the list of those in the air has room for them from the start.
    static constexpr int kFlyingReady = 32;
    // Start scatter, world units (0.2) in canvas units.
    static constexpr float kScatter = 0.2f * 192.0f;

    eng::Handle<eng::Node> parent;
    std::unique_ptr<GObjPool_WithPopList<StraightLineMember>> tokenPool;
    eng::Handle<eng::Node> parent_tokenPool;
    std::shared_ptr<const eng::AnimationCurve> acceleration;

    void InitSet(eng::Node* parent, StraightLineMember* member);
    // `num` icons; no count rule here. Nothing at all for num <= 0.
    void DoTokenFlightAni(int num, float time, eng::Vec3 start, eng::Vec3 end, eng::Node* cusParent,
                          std::shared_ptr<eng::Sprite> sprite, FlightCallback onEnd_Single, FlightCallback onEnd_All);

    // ((whole ms of time) / 2) / num, 0 for num <= 0.
    static int SpawnIntervalMs(float time, int num);

private:
    eng::Task<void> Stream(int num, float time, eng::Vec3 start, eng::Vec3 end, eng::Handle<eng::Node> cusParent,
                           std::shared_ptr<eng::Sprite> sprite, FlightCallback onEnd_Single, FlightCallback onEnd_All);
    eng::Task<void> FlyOne(float timeMove, eng::Vec3 start, eng::Vec3 end, eng::Handle<eng::Node> cusParent,
                           std::shared_ptr<eng::Sprite> sprite, FlightCallback onArrive, FlightCallback onAllArrived);
};
