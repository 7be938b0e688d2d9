#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationEvent.h"

namespace eng {

// Keyframed local position / rotation / scale / alpha of a node and of nodes below it (by path), with
// named events at times. Shared between animators. Values are absolute, or with `additive` relative to
// the pose when the state began (position and rotation add, scale and alpha multiply).
//
// JSON form:
//   {"name": "Shake", "length": 0.4, "loop": false, "additive": true,
//    "curves": [{"path": "", "property": "position.x", "interpolation": "linear",
//                "keys": [[0, 0], [0.1, 12], {"time": 0.4, "value": 0}]}],
//    "events": [{"time": 0.4, "name": "End", "string": "", "float": 0, "int": 0}]}
// Properties: "position.x", "position.y", "position.z", "rotation" (degrees), "scale" (x and y),
// "scale.x", "scale.y", "alpha". Interpolations: "linear" (default), "step", "smooth".
// Without "length" the clip lasts until its last key or event.
class AnimationClip {
public:
    enum class Property { PositionX, PositionY, PositionZ, Rotation, Scale, ScaleX, ScaleY, Alpha };
    enum class Interpolation { Linear, Step, Smooth };
    struct Key {
        float time = 0;
        float value = 0;
    };
    struct Curve {
        std::string path;  // "" = the animator's node; "a/b" = a descendant
        Property property = Property::PositionX;
        Interpolation interpolation = Interpolation::Linear;
        std::vector<Key> keys;  // by time
        float Evaluate(float t) const;
    };

    AnimationClip() = default;
    explicit AnimationClip(std::string name, float length = 0, bool loop = false)
        : name_(std::move(name)), length_(length), loop_(loop) {}

    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    float GetLength() const;
    void SetLength(float seconds) { length_ = seconds; }
    bool IsLooping() const { return loop_; }
    void SetLooping(bool loop) { loop_ = loop; }
    bool IsAdditive() const { return additive_; }
    void SetAdditive(bool additive) { additive_ = additive; }

    Curve& AddCurve(std::string path, Property property, std::vector<Key> keys,
                    Interpolation interpolation = Interpolation::Linear);
    // Kept in time order.
    void AddEvent(AnimationEvent event);
    bool HasEvent(std::string_view name) const;
    const std::vector<Curve>& Curves() const { return curves_; }
    const std::vector<AnimationEvent>& Events() const { return events_; }

    static std::optional<Property> PropertyFromName(std::string_view name);
    // Null (and a reason in *error) for a malformed clip.
    static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& j, std::string* error = nullptr);
    static std::shared_ptr<AnimationClip> Parse(std::string_view jsonText, std::string* error = nullptr);

private:
    std::string name_;
    float length_ = 0;
    bool loop_ = false;
    bool additive_ = false;
    std::vector<Curve> curves_;
    std::vector<AnimationEvent> events_;
};

}  // namespace eng
