/*
 * Builds clips from JSON and computes curve values at a given time. Parse turns text into a JSON
 * value for FromJson, which fills a new clip through AddCurve and AddEvent. Both insert in time
 * order, and Evaluate and GetLength depend on that order. A rejected curve, key or event yields
 * null and a reason, not a partly filled clip.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace eng {

// Holds the first value before the first key and the last value after the last. These early
// returns also guarantee that the search below finds a key that has another before it.
float AnimationClip::Curve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Finds the first key strictly later than t. Where keys share a time, a is the last of them,
    // so the value jumps there. For keys (0, 0), (0.1, 12), (0.4, 0) and t = 0.25, a is the key at
    // 0.1, u is 0.5 and linear gives 6.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    const Key& b = *it;
    const Key& a = *(it - 1);
    float span = b.time - a.time;
    float u = span > 0 ? (t - a.time) / span : 1;
    switch (interpolation) {
        case Interpolation::Step:
            return a.value;
        case Interpolation::Smooth: {
            // Catmull-Rom tangents from the neighbouring keys.
            std::size_t i = static_cast<std::size_t>(it - keys.begin());
            // At either end of the curve the key itself stands in for the missing neighbour,
            // giving a one-sided slope.
            auto slope = [&](std::size_t k) {
                std::size_t lo = k > 0 ? k - 1 : k, hi = k + 1 < keys.size() ? k + 1 : k;
                float dt = keys[hi].time - keys[lo].time;
                return dt > 0 ? (keys[hi].value - keys[lo].value) / dt : 0.0f;
            };
            // Slopes are per second but u runs from 0 to 1, so they are scaled by the span. In the
            // example above m0 is 0 and m1 is -40 * 0.3 = -12, which makes the smooth value 7.5.
            float m0 = slope(i - 1) * span, m1 = slope(i) * span;
            float u2 = u * u, u3 = u2 * u;
            return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * m0 + (-2 * u3 + 3 * u2) * b.value +
                   (u3 - u2) * m1;
        }
        case Interpolation::Linear:
            break;
    }
    return a.value + (b.value - a.value) * u;
}

// An explicit length wins even if keys or events lie beyond it; zero or less counts as unset.
// Otherwise a last key at 0.4 and an event at 0.5 give 0.5.
float AnimationClip::GetLength() const {
    if (length_ > 0) return length_;
    float end = 0;
    for (const Curve& c : curves_)
        if (!c.keys.empty()) end = std::max(end, c.keys.back().time);
    for (const AnimationEvent& e : events_) end = std::max(end, e.time);
    return end;
}

AnimationClip::Curve& AnimationClip::AddCurve(std::string path, Property property, std::vector<Key> keys,
                                              Interpolation interpolation) {
    // Stable, so keys sharing a time keep their given order, which decides where a jump starts and
    // lands.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    curves_.push_back({std::move(path), property, interpolation, std::move(keys)});
    // The reference points into a vector, so a later AddCurve may leave it dangling.
    return curves_.back();
}

void AnimationClip::AddEvent(AnimationEvent event) {
    // Inserting after events of equal time makes them fire in the order they were added.
    auto pos = std::upper_bound(events_.begin(), events_.end(), event.time,
                                [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(pos, std::move(event));
}

bool AnimationClip::HasEvent(std::string_view name) const {
    return std::any_of(events_.begin(), events_.end(), [&](const AnimationEvent& e) { return e.name == name; });
}

std::optional<AnimationClip::Property> AnimationClip::PropertyFromName(std::string_view n) {
    static const std::pair<std::string_view, Property> kNames[] = {
        {"position.x", Property::PositionX}, {"position.y", Property::PositionY}, {"position.z", Property::PositionZ},
        {"rotation", Property::Rotation},    {"scale", Property::Scale},          {"scale.x", Property::ScaleX},
        {"scale.y", Property::ScaleY},       {"alpha", Property::Alpha},
    };
    for (auto& [name, p] : kNames)
        if (name == n) return p;
    return std::nullopt;
}

namespace {
std::shared_ptr<AnimationClip> Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return nullptr;
}

// Accepts either key form and writes out only on success.
bool ReadKey(const nlohmann::json& k, AnimationClip::Key& out) {
    if (k.is_array() && k.size() == 2 && k[0].is_number() && k[1].is_number()) {
        out = {k[0].get<float>(), k[1].get<float>()};
        return true;
    }
    if (k.is_object() && k.contains("time") && k.contains("value") && k["time"].is_number() && k["value"].is_number()) {
        out = {k["time"].get<float>(), k["value"].get<float>()};
        return true;
    }
    return false;
}
}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& j, std::string* error) {
    if (!j.is_object()) return Fail(error, "clip: not an object");
    auto clip = std::make_shared<AnimationClip>(j.value("name", std::string{}));
    // value() uses its default only for a missing field. One of the wrong type throws, and the
    // catch below turns that into a null clip.
    try {
        clip->length_ = j.value("length", 0.0f);
        clip->loop_ = j.value("loop", false);
        clip->additive_ = j.value("additive", false);
        if (j.contains("curves")) {
            if (!j["curves"].is_array()) return Fail(error, "clip " + clip->name_ + ": curves is not a list");
            for (const auto& c : j["curves"]) {
                std::string prop = c.value("property", std::string{});
                auto property = PropertyFromName(prop);
                if (!property) return Fail(error, "clip " + clip->name_ + ": unknown property \"" + prop + "\"");
                std::string interp = c.value("interpolation", std::string{"linear"});
                Interpolation mode = interp == "step"     ? Interpolation::Step
                                     : interp == "smooth" ? Interpolation::Smooth
                                                          : Interpolation::Linear;
                // The choice above maps unknown words to Linear, so they have to be rejected here.
                if (interp != "step" && interp != "smooth" && interp != "linear")
                    return Fail(error, "clip " + clip->name_ + ": unknown interpolation \"" + interp + "\"");
                std::vector<Key> keys;
                for (const auto& k : c.value("keys", nlohmann::json::array())) {
                    Key key;
                    if (!ReadKey(k, key)) return Fail(error, "clip " + clip->name_ + ": bad key in " + prop);
                    keys.push_back(key);
                }
                clip->AddCurve(c.value("path", std::string{}), *property, std::move(keys), mode);
            }
        }
        if (j.contains("events")) {
            for (const auto& e : j["events"]) {
                AnimationEvent ev;
                ev.time = e.value("time", 0.0f);
                ev.name = e.value("name", std::string{});
                ev.stringParameter = e.value("string", std::string{});
                ev.floatParameter = e.value("float", 0.0f);
                ev.intParameter = e.value("int", 0);
                if (ev.name.empty()) return Fail(error, "clip " + clip->name_ + ": event without a name");
                clip->AddEvent(std::move(ev));
            }
        }
    } catch (const nlohmann::json::exception& ex) {
        return Fail(error, "clip " + clip->name_ + ": " + ex.what());
    }
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::Parse(std::string_view text, std::string* error) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) return Fail(error, "clip: not valid JSON");
    return FromJson(j, error);
}

}  // namespace eng
