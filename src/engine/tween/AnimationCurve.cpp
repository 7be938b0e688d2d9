/*
 * Builds, edits, samples and serialises a keyframed curve. The constructors that take keys sort
 * them by time and AddKey inserts in place, because the binary searches here depend on that order.
 * Parse turns text into a JSON value and hands it to FromJson, which checks each field before it
 * builds a curve.
 */
#include "engine/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace eng {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : keys_(keys) { Sort(); }
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) { Sort(); }

// Stable, so keys at the same time keep the order they were given in. That order matters to
// Evaluate: the first of them ends the segment on the left, the last begins the one on the right.
void AnimationCurve::Sort() {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Two keys at the same time would divide by zero, so the slope is 0 then. From (0, 0) to (2,
    // 10) it is 5.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return AnimationCurve{{t0, v0, 0, slope}, {t1, v1, slope, 0}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve{{t0, v0, 0, 0}, {t1, v1, 0, 0}};
}

int AnimationCurve::AddKey(Keyframe key) {
    auto it =
        std::upper_bound(keys_.begin(), keys_.end(), key.time, [](float t, const Keyframe& k) { return t < k.time; });
    // Inserting may move the storage, so the index is taken from the iterator that insert returns.
    it = keys_.insert(it, key);
    return static_cast<int>(it - keys_.begin());
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= KeyCount()) return;
    keys_.erase(keys_.begin() + index);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (!(time > keys_.front().time)) return keys_.front().value;  // NaN lands here too
    if (time >= keys_.back().time) return keys_.back().value;
    // First key later than time. The end checks above guarantee that it exists and has a key
    // before it: with keys at 0, 1 and 3, time 1 picks the pair 1 and 3.
    auto next =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    float dt = k1.time - k0.time;
    if (!(dt > 0)) return k1.value;
    // Must come before the blend, where an infinite tangent would turn the result into infinity or
    // NaN.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
    float s = (time - k0.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    // Hermite weights. Tangents are slopes per unit of time, so dt scales them to the 0 to 1 span
    // of s. With flat tangents and values 0 and 10, s = 0.5 makes h01 0.5 and the result 5.
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

std::optional<AnimationCurve> AnimationCurve::FromJson(const nlohmann::json& json, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<AnimationCurve> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (!json.is_array()) return fail("curve: expected an array of keys");
    std::vector<Keyframe> keys;
    keys.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        const auto& k = json[i];
        std::string at = "curve key " + std::to_string(i);
        if (!k.is_object()) return fail(at + ": expected an object");
        Keyframe key;
        struct Field {
            const char* name;
            float* out;
            bool required;
        };
        const Field fields[] = {{"time", &key.time, true},
                                {"value", &key.value, true},
                                {"inTangent", &key.inTangent, false},
                                {"outTangent", &key.outTangent, false}};
        for (const Field& f : fields) {
            auto it = k.find(f.name);
            if (it == k.end()) {
                if (f.required) return fail(at + ": missing \"" + f.name + "\"");
                continue;
            }
            if (!it->is_number()) return fail(at + ": \"" + f.name + "\" is not a number");
            double v = it->get<double>();
            // Tested as a double, since narrowing a value beyond float's range is undefined. The
            // negated form rejects NaN as well.
            if (!(std::fabs(v) <= std::numeric_limits<float>::max()))
                return fail(at + ": \"" + f.name + "\" is out of range");
            *f.out = static_cast<float>(v);
        }
        keys.push_back(key);
    }
    return AnimationCurve(std::move(keys));
}

std::optional<AnimationCurve> AnimationCurve::Parse(std::string_view text, std::string* error) {
    // The false turns parse exceptions off; bad text comes back as a discarded value instead.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        if (error) *error = "curve: not valid JSON";
        return std::nullopt;
    }
    return FromJson(json, error);
}

nlohmann::json AnimationCurve::ToJson() const {
    auto out = nlohmann::json::array();
    for (const auto& k : keys_)
        out.push_back({{"time", k.time}, {"value", k.value}, {"inTangent", k.inTangent}, {"outTangent", k.outTangent}});
    return out;
}

}  // namespace eng
