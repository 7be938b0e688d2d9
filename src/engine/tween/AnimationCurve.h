#pragma once
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eng {

// One key of a designer curve: the value at a time and the slopes on either side of it.
// An infinite tangent holds the left key's value until the next key (a step).
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    constexpr bool operator==(const Keyframe&) const = default;
};

// Designer curve: keys sorted by time, cubic Hermite between neighbours, clamped to the end keys'
// values outside them. Serves as an ease (tweens read it over its key range) and as a plain function.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Straight line between two keys (tangents = slope).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat tangents at both keys: a smooth start and stop.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    // Reads an array of {"time", "value", "inTangent", "outTangent"} objects (tangents default to 0,
    // keys need not be sorted). Null on malformed input, with the reason in *error.
    static std::optional<AnimationCurve> FromJson(const nlohmann::json& json, std::string* error = nullptr);
    static std::optional<AnimationCurve> Parse(std::string_view jsonText, std::string* error = nullptr);
    nlohmann::json ToJson() const;

    float Evaluate(float time) const;

    // Inserted in time order after any key of the same time; returns its index.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }
    void RemoveKey(int index);
    int KeyCount() const { return static_cast<int>(keys_.size()); }
    const Keyframe& GetKey(int index) const { return keys_.at(static_cast<std::size_t>(index)); }
    const std::vector<Keyframe>& Keys() const { return keys_; }
    bool Empty() const { return keys_.empty(); }
    // Time of the first and last key (0 without keys).
    float StartTime() const { return keys_.empty() ? 0 : keys_.front().time; }
    float EndTime() const { return keys_.empty() ? 0 : keys_.back().time; }

    bool operator==(const AnimationCurve&) const = default;

private:
    void Sort();
    std::vector<Keyframe> keys_;
};

}  // namespace eng
