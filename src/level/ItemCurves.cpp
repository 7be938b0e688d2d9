/*
 * Builds a new engine curve from the keys on every call and evaluates it once, so nothing is
 * cached between calls.
 */
#include "level/ItemCurves.h"

#include "config/AnimationCurConfig.h"
#include "engine/tween/AnimationCurve.h"

float EvaluateCurve(const std::vector<CurveKey>& keys, float t, float (*fallback)(float)) {
    if (keys.empty()) return fallback(t);
    std::vector<eng::Keyframe> frames;
    frames.reserve(keys.size());
    for (const CurveKey& k : keys) frames.push_back({k.time, k.value, k.inTangent, k.outTangent});
    return eng::AnimationCurve(std::move(frames)).Evaluate(t);
}
