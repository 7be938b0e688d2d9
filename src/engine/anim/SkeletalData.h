#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/assets/Texture.h"
#include "engine/core/Math.h"

namespace eng {

// How the stand-in moves its sprite while an animation plays (Auto picks by the animation's name).
enum class SkeletalMotion { Auto, None, Bob, Spin, Flip, Pulse, Sway, Shake, PopIn };

// The data of a skeletal graphic as far as the stand-in needs it: a sprite, a size, named animations
// with durations and events, and the rig's named bones (setup positions), skins and slots (with the
// attachments each can show).
// JSON form: {"name": "coin", "width": 120, "height": 120,
//   "animations": [{"name": "animation", "duration": 0.8, "motion": "flip",
//                   "events": [{"time": 0.4, "name": "shine"}]}],
//   "bones": [{"name": "head", "x": 0, "y": 40}], "skins": ["default", "red"],
//   "slots": [{"name": "mouth", "attachment": "mouth1", "attachments": ["mouth1", "mouth2"]}]}
class SkeletalData {
public:
    struct Animation {
        std::string name;
        float duration = 1;
        SkeletalMotion motion = SkeletalMotion::Auto;
        std::vector<AnimationEvent> events;  // by time
    };

    explicit SkeletalData(std::string name = {}) : name_(std::move(name)) {}

    const std::string& GetName() const { return name_; }
    float width = 100;  // canvas units at scale 1
    float height = 100;
    std::shared_ptr<Sprite> sprite;

    struct Bone {
        std::string name;
        Vec2 position;  // setup position, canvas units in the graphic's space
    };
    struct Slot {
        std::string name;
        std::string attachment;  // shown in the setup pose (empty: none)
        std::vector<std::string> attachments;
    };
    std::vector<Bone> bones;
    std::vector<std::string> skins;
    std::vector<Slot> slots;

    Animation& AddAnimation(std::string name, float duration, SkeletalMotion motion = SkeletalMotion::Auto);
    const Animation* FindAnimation(std::string_view name) const;
    const std::vector<Animation>& Animations() const { return animations_; }

    // The motion an animation plays: its own, or for Auto one chosen from words in its name.
    static SkeletalMotion MotionFor(const Animation& a);
    static std::shared_ptr<SkeletalData> FromJson(const nlohmann::json& j, std::string* error = nullptr);

private:
    std::string name_;
    std::vector<Animation> animations_;
};

}  // namespace eng
