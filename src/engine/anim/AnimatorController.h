#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace eng {

// Named states per layer, each playing one clip; shared between animators.
// A non-looping state may name a `next` state that follows when its clip ends.
//
// JSON form: {"name": "Box", "layers": [{"name": "Base", "default": "Idle",
//   "states": [{"name": "Idle", "clip": "Box_Idle"}, {"name": "Shake", "clip": {...inline clip...},
//               "speed": 1, "next": "Idle"}]}]}
// A clip given by name is looked up through the resolver.
class AnimatorController {
public:
    struct State {
        std::string name;
        int nameHash = 0;
        std::shared_ptr<AnimationClip> clip;
        float speed = 1;
        std::string next;
    };
    struct Layer {
        std::string name;
        std::string defaultState;
        std::vector<State> states;
    };
    using ClipResolver = std::function<std::shared_ptr<AnimationClip>(std::string_view name)>;

    explicit AnimatorController(std::string name = {}) : name_(std::move(name)) {}

    const std::string& GetName() const { return name_; }
    int AddLayer(std::string name);
    // Adds to layer 0 when the controller has no layers yet.
    State& AddState(int layer, std::string name, std::shared_ptr<AnimationClip> clip);
    void SetDefaultState(int layer, std::string name);

    int LayerCount() const { return static_cast<int>(layers_.size()); }
    const Layer& GetLayer(int index) const { return layers_.at(static_cast<std::size_t>(index)); }
    // Index of the state in its layer, or -1.
    int FindState(int layer, std::string_view name) const;
    // Every clip, each once, in layer and state order.
    std::vector<std::shared_ptr<AnimationClip>> Clips() const;

    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& j, const ClipResolver& resolver = {},
                                                        std::string* error = nullptr);
    static std::shared_ptr<AnimatorController> Parse(std::string_view jsonText, const ClipResolver& resolver = {},
                                                     std::string* error = nullptr);

private:
    std::string name_;
    std::vector<Layer> layers_;
};

}  // namespace eng
