/*
 * Scales a host's node along a curve, one sample per frame, from a routine that runs on the host.
 * Play rewinds the timer and starts Run, which reads the curve and advances that timer; the curve
 * is chosen beforehand from the configuration or from built-in keys.
 */
#include "player/ScalePopAnim.h"

#include <algorithm>
#include <cstring>

#include "config/ConfigController.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"

std::shared_ptr<const eng::AnimationCurve> ScalePopAnim::MakeCurve(const std::vector<CurveKey>& keys) {
    if (keys.empty())
        return std::make_shared<eng::AnimationCurve>(
            eng::AnimationCurve{{0, 0, 0, 2.5f}, {0.6f, 1.15f, 0, 0}, {1, 1, 0, 0}});
    std::vector<eng::Keyframe> frames;
    for (const CurveKey& k : keys) frames.push_back({k.time, k.value, k.inTangent, k.outTangent});
    return std::make_shared<eng::AnimationCurve>(std::move(frames));
}

std::shared_ptr<const eng::AnimationCurve> ScalePopAnim::DesignerCurve(const char* name) {
    static const std::vector<CurveKey> none;
    const ConfigController* config = ConfigController::Instance();
    const AnimationCurConfig* curves = config ? config->GetAnimationCurConfig() : nullptr;
    if (std::strcmp(name, "acceleration") == 0) {
        if (curves && !curves->acceleration.empty()) return MakeCurve(curves->acceleration);
        return std::make_shared<eng::AnimationCurve>(eng::AnimationCurve::Linear(0, 0, 1, 1));
    }
    // The empty list makes MakeCurve return its built-in pop. Below, a name other than
    // "overshoot_Bigger" gets the plain overshoot curve.
    if (!curves) return MakeCurve(none);
    return MakeCurve(std::strcmp(name, "overshoot_Bigger") == 0 ? curves->overshoot_Bigger : curves->overshoot);
}

bool ScalePopAnim::Play(eng::Component& host) {
    if (!host.GetNode() || !host.GetNode()->ActiveInHierarchy()) return false;
    // Must come before the restart: two routines would both advance the one timer and cut the pop
    // short.
    host.StopAllRoutines();
    ++plays;
    timer = 0;
    host.StartRoutine(Run(this, &host));
    return true;
}

// The routine lives on the host, which owns this animation, so both pointers outlive it.
eng::Routine ScalePopAnim::Run(ScalePopAnim* self, eng::Component* host) {
    while (self->timer < self->scaleAniTime) {
        float v = self->curve ? self->curve->Evaluate(self->timer / self->scaleAniTime) : 1.0f;
        host->GetNode()->SetLocalScale(std::max(v, self->minScale));
        self->timer += eng::Time::deltaTime();
        co_yield nullptr;
    }
    // The loop ends short of the curve's end: with 0.5 s and 0.2 s frames it samples 0, 0.4 and
    // 0.8. This draws the final value.
    host->GetNode()->SetLocalScale(std::max(self->curve ? self->curve->Evaluate(1) : 1.0f, self->minScale));
}
